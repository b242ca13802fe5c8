// Ray casts from the main camera, screen/world conversion and the overlap
// (trigger) and mouse-up-over-collider reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/broad_phase.hpp"
#include "engine/math.hpp"
#include "engine/pair_list.hpp"
#include "engine/refs.hpp"

namespace engine {

class Engine;
class BoxCollider;
class Camera;
class Component;

struct RaycastHit {
    GameObject* object = nullptr;
    BoxCollider* collider = nullptr;
    Vec3 point;
    float distance = 0;
};

class Physics {
public:
    explicit Physics(Engine& engine) : engine_(engine) {}

    // The nearest enabled collider of an active object on the ray from the main
    // camera through a screen point (design pixels), with no distance limit.
    std::optional<RaycastHit> raycastFromCamera(Vec2 screenPoint) const;
    // Screen point (design pixels) plus a depth in front of the camera -> world.
    Vec3 screenToWorld(Vec3 screenPointAndDepth) const;
    // World -> screen point in design pixels (z is the depth from the camera).
    Vec3 worldToScreen(Vec3 world) const;
    Camera* mainCamera() const;
    // Design pixels per world unit through the main camera.
    float pixelsPerUnit() const;

    // Engine phase: raises onTriggerEnter for pairs that began to overlap and
    // onMouseUpAsButton for a release over the collider that was pressed.
    void step();
    // Overlapping pairs found at the last step (only those something listens to).
    std::size_t overlappingPairs() const { return pairs_.size(); }

    // Engine bookkeeping: colliders and cameras as they are attached, and the
    // objects that went away.
    void add(Component& component);
    void forget(const std::unordered_set<GameObject*>& gone);

private:
    // Enabled colliders of active objects that can make a pair (something
    // listens to them or they listen), in creation order, with world boxes.
    void gatherLive();

    Engine& engine_;
    struct Collider {
        BoxCollider* box;
        std::uint32_t slot;  // its name in the pair list while it lives
        // Its layer and the layers it listens to as bits, once read.
        std::uint64_t layer = 0, listens = 0;
        bool layersRead = false;
    };
    // Layer names as the broad phase's bits, numbered as first met.
    std::uint64_t layerBit(const std::string& name);
    void readLayers(Collider& collider);
    // Both in creation order: by object, then by component.
    std::vector<Collider> colliders_;
    std::vector<Camera*> cameras_;
    // Slots of colliders gone since the last step are reused only after the
    // next, so no new collider inherits a pair of the one before.
    std::vector<std::uint32_t> freeSlots_, releasedSlots_;
    std::uint32_t slotCount_ = 0;
    std::unordered_map<std::string, std::uint64_t> layerBits_;
    PairList overlapping_;
    BroadPhase broad_;
    // Reused from frame to frame.
    std::vector<BoxCollider*> live_;
    std::vector<BroadPhase::Box> boxes_;
    std::vector<std::uint32_t> slots_;  // of the live colliders
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs_, entered_;
    ObjectRef pressed_;
};

}  // namespace engine
