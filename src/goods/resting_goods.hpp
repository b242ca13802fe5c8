// Where the goods on the field rest, in cells of a grid, for a good choosing
// a spot clear of the others. Taken afresh from the scene for each build
// (scene load or template copy) and kept up to date as the goods of that build
// choose their spots, so a scene of thousands of goods loads without each one
// looking through all the others.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math.hpp"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

class RestingGoods {
public:
    // The distance from `spot` to the nearest other good if it is below
    // `enough` (at most a cell), else some distance not below it.
    float roomAt(engine::Engine& engine, const engine::GameObject& self, engine::Vec3 spot,
                 float enough);
    // `good` now rests at `there`.
    void rests(const engine::GameObject& good, engine::Vec3 there);

    static constexpr float kCell = 0.6f;

private:
    void refresh(engine::Engine& engine);
    static std::uint64_t cellOf(float x, float y);

    struct Good {
        const engine::GameObject* object;
        engine::Vec3 there;
    };
    std::uint64_t build_ = 0, frame_ = 0;
    bool taken_ = false;
    std::vector<Good> goods_;
    std::unordered_map<const engine::GameObject*, std::uint32_t> index_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
};

}  // namespace game
