// Money, energy and counts stop at the limits of their type instead of
// wrapping: a prize added to a bank near the top leaves it at the top.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

// a + b held to the range of int.
constexpr int saturatingAdd(int a, int b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// a - b held to the range of int.
constexpr int saturatingSub(int a, int b) {
    const std::int64_t difference = std::int64_t{a} - b;
    return static_cast<int>(std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace engine
