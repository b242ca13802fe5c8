// The moment a prize arrives (the hourly prize, a watched video, a purchase):
// its icon flies from the middle of the screen into the energy or coin counter,
// which swells as the prize sound plays. Grants reload the scene, so the
// request waits in this object, which lives in the start-up scene and survives
// every load (tag "RewardMoment"), and plays once a scene with the counter is up.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/refs.hpp"
#include "engine/routine.hpp"

namespace engine {
class Scene;
}

namespace game {

enum class RewardKind { Energy, Coins };

class RewardMoment final : public engine::Component {
public:
    static void describe(engine::Fields<RewardMoment>& f) {
        f.field("prizeSfx", &RewardMoment::prizeSfx)
            .field("flightSeconds", &RewardMoment::flightSeconds);
    }

    static constexpr const char* kTag = "RewardMoment";
    static constexpr const char* kIconName = "RewardIcon";

    engine::ClipRef prizeSfx;
    float flightSeconds = 0.8f;

    // Asks the run's reward moment (if the scene has one) to show a prize.
    static void request(engine::Scene& scene, RewardKind kind);

    void awake() override;  // survives scene loads
    // The grant reloads the scene: what was asked for plays in the new one.
    void onSceneLoaded() override;
    void update() override;

private:
    engine::Routine fly(RewardKind kind, engine::ObjectRef counter);
    std::vector<RewardKind> pending_;  // asked for, waiting for the reload
    std::vector<RewardKind> ready_;    // to play once the counter is there
};

}  // namespace game
