// The moment a prize arrives (the hourly prize, a watched video, a purchase):
// its icon flies from the middle of the screen into the energy or coin counter,
// which swells as the prize sound plays. Grants reload the scene, so the
// request waits in this object, which lives in the start-up scene and survives
// every load (tag "RewardMoment"), and plays from the next frame on, in the
// scene then up (the same one where a grant only updates the labels), once it
// shows the counter.
#pragma once

#include <cstdint>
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
    void update() override;

private:
    struct Request {
        RewardKind kind;
        std::uint64_t frame;  // when it was asked for
    };
    engine::Routine fly(RewardKind kind, engine::ObjectRef counter);
    std::vector<Request> pending_;
};

}  // namespace game
