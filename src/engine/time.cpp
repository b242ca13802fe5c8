/*
 * Advances the clocks by one capped step: with default settings, a 1 s stall adds only 1/3 s.
 */
#include "engine/time.hpp"

#include <algorithm>

namespace engine {

void Time::advance(float unscaledDt) {
    float capped = std::clamp(unscaledDt, 0.0f, maximumDeltaTime_);
    unscaledDeltaTime_ = capped;
    deltaTime_ = capped * timeScale_;
    unscaledTime_ += capped;
    time_ += deltaTime_;
    levelTime_ += deltaTime_;
    ++frameCount_;
}

}  // namespace engine
