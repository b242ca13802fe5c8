// The kinds of mission objective a level may set, as scene files name them.
#pragma once

#include <array>
#include <cstdint>

#include "engine/fields.hpp"

namespace game {

// What a mission counts. Milk comes before meat here, while the product ids
// put meat (4) before milk (5): they are matched by meaning, not by number.
enum class missions : std::int32_t {
    MoneyRequired = 0,    // the in-level money
    EggsRequired = 1,     // stored eggs
    BreadRequired = 2,    // stored bread
    CakeRequired = 3,     // stored cakes
    MilkRequired = 4,     // stored milk
    MeatRequired = 5,     // stored meat
    ChickenRequired = 6,  // objects tagged "Chicken"
    CowRequired = 7,      // objects tagged "Cow"
    BurgerRequired = 8,   // stored burgers
};

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::missions> {
    static constexpr std::array names{"MoneyRequired",   "EggsRequired", "BreadRequired",
                                      "CakeRequired",    "MilkRequired", "MeatRequired",
                                      "ChickenRequired", "CowRequired",  "BurgerRequired"};
};

}  // namespace engine
