// Ray casts from the main camera, screen/world conversion and the overlap
// (trigger) and mouse-up-over-collider reports.
#pragma once

#include <optional>
#include <set>
#include <utility>

#include "engine/math.hpp"
#include "engine/refs.hpp"

namespace engine {

class Engine;
class BoxCollider;
class Camera;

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
    void forget(GameObject& object);

private:
    Engine& engine_;
    std::set<std::pair<BoxCollider*, BoxCollider*>> overlapping_;
    ObjectRef pressed_;
};

}  // namespace engine
