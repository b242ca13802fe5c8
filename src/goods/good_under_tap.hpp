// Which good a tap collects. A good's hit area is larger than its picture
// (a finger's width on a phone), so the areas of goods lying close together
// overlap: a tap inside several belongs to the good in front, and among goods
// lying at one depth (as all on the field do) to the one whose middle is
// nearest, the one a player means. Chosen once per frame, before any good acts on the
// tap (a collected good's area goes away at once), so one tap takes one good.
// A tap inside no good's area is left to the field (planting there).
#pragma once

#include <cstdint>

#include "engine/refs.hpp"
#include "shared/tap_pattern.hpp"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class GoodUnderTap {
public:
    // The good this frame's released tap collects (the object whose collider
    // took it, tagged "Product"), or null when the tap did not land on goods.
    const engine::GameObject* chosen(engine::Component& asking, TapPointer pointer);

private:
    bool taken_ = false;
    std::uint64_t frame_ = 0;
    engine::ObjectRef chosen_;
};

}  // namespace game
