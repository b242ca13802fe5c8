// A wall clock moved by hand, so tests and scripts can let hours pass at once.
#pragma once

#include <cstdint>

#include "engine/clock.hpp"

namespace platform {

class ManualClock final : public engine::Clock {
public:
    ManualClock();  // starts at the real time
    explicit ManualClock(std::int64_t unixSeconds) : now_(unixSeconds) {}

    std::int64_t nowUnixSeconds() const override { return now_; }
    void set(std::int64_t unixSeconds) { now_ = unixSeconds; }
    void advance(std::int64_t seconds) { now_ += seconds; }

private:
    std::int64_t now_;
};

}  // namespace platform
