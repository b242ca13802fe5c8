// A grass patch the animals eat: plays its growing sheet once, then shows how
// much is left (five stages of the same sheet) and removes itself when eaten
// down. Animals lower `health` by 40 per meal.
#pragma once

#include <array>

#include "engine/component.hpp"
#include "engine/fields.hpp"

namespace game {

class GrassController final : public engine::Component {
public:
    static void describe(engine::Fields<GrassController>& f) {
        f.field("health", &GrassController::health)
            .field("startTime", &GrassController::startTime)
            .field("index", &GrassController::index);
    }

    float health = 100;

    static constexpr int tileX = 4;
    static constexpr int tileY = 4;
    static constexpr int animSpeed = 16;  // frames per second

    float startTime = 0;
    int index = 0;
    engine::Vec2 size{0.25f, 0.25f};
    int uIndex = 0, vIndex = 0;
    engine::Vec2 offset{0, 0};
    // Texture offsets of the health stages, emptiest first: frame 0, then the
    // right-hand column (frames 3, 7, 11, 15) from the top down.
    std::array<engine::Vec2, 5> materialOffset{};

    void awake() override;
    void start() override;
    void update() override;

private:
    engine::Routine animate();
};

}  // namespace game
