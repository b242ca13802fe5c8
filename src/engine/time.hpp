// Frame time and clocks. Scaled time stops when the time scale is 0, which is
// how the game pauses; unscaled time always runs.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled frame time of this frame: unscaled frame time (capped at
    // maximumDeltaTime) times the time scale.
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Scaled game clock since the engine started.
    float time() const { return time_; }
    float unscaledTime() const { return unscaledTime_; }
    // Scaled time since the active scene finished loading, summed from zero at
    // the load so that a level's timers read the same whenever it was opened
    // (a difference of two large engine clocks would round differently).
    float timeSinceLevelLoad() const { return levelTime_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float dt) { maximumDeltaTime_ = dt; }

    std::uint64_t frameCount() const { return frameCount_; }

    // Driven by the engine at the start of each frame.
    void advance(float unscaledDt);
    void markLevelLoaded() { levelTime_ = 0; }

private:
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    float time_ = 0, unscaledTime_ = 0, levelTime_ = 0;
    float timeScale_ = 1, fixedDeltaTime_ = 0.02f, maximumDeltaTime_ = 1.0f / 3.0f;
    std::uint64_t frameCount_ = 0;
};

}  // namespace engine
