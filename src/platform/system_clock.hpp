// The real wall clock, in whole UTC seconds, for windowed play.
#pragma once

#include "engine/clock.hpp"

namespace platform {

class SystemClock final : public engine::Clock {
public:
    std::int64_t nowUnixSeconds() const override;
};

}  // namespace platform
