// The wall clock the game reads (return prizes); scripts and tests move it.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Whole seconds since 1970-01-01 00:00:00 UTC.
    virtual std::int64_t nowUnixSeconds() const = 0;
};

}  // namespace engine
