/*
 * Keeps an object's world matrix and scale as a cache over its local values. Setters only mark the
 * subtree stale; the first read of a world value recomputes it, bringing stale ancestors up to
 * date on the way.
 */
#include "engine/transform.hpp"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/game_object.hpp"

namespace engine {

namespace {
// Bit for bit: a value set again unchanged (a picture placed where it lies)
// leaves the world matrices of the whole subtree as they are.
bool same(Vec3 a, Vec3 b) {
    // By bits, 0 and -0 differ, while a NaN equals an identical NaN.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

void Transform::setLocalPosition(Vec3 p) {
    if (same(p, localPosition_)) return;
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(Vec3 euler) {
    if (same(euler, localRotation_)) return;
    localRotation_ = euler;
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    if (same(s, localScale_)) return;
    localScale_ = s;
    markDirty();
}

const Mat4& Transform::worldToLocal() const {
    refresh();
    if (!inverseKept_) {
        inverse_ = world_.inverseAffine();
        inverseKept_ = true;
    }
    return inverse_;
}

Mat4 Transform::localMatrix() const {
    return Mat4::trs(localPosition_, localRotation_, localScale_);
}

void Transform::recompute() const {
    if (parent_) {
        world_ = parent_->localToWorld() * localMatrix();
        // Lets the parent's next markDirty() reach this child; without it these world values would
        // stay stale.
        parent_->childCurrent_ = true;
        const Vec3 p = parent_->lossyScale();
        worldScale_ = {localScale_.x * p.x, localScale_.y * p.y, localScale_.z * p.z};
    } else {
        world_ = localMatrix();
        worldScale_ = localScale_;
    }
    inverseKept_ = false;
    dirty_ = false;
}

void Transform::markDirty() {
    if (dirty_) return;
    dirty_ = true;
    ++changes_;
    // False means every child is already dirty, so the walk down can stop here.
    if (!childCurrent_) return;
    childCurrent_ = false;
    for (Transform* child : children_) child->markDirty();
}

void Transform::setPosition(Vec3 world) {
    // Under an unrotated parent at x 10 with scale 2, world x 14 becomes local x 2.
    setLocalPosition(parent_ ? parent_->worldToLocal().transformPoint(world) : world);
}

void Transform::setParent(Transform* parent) {
    if (parent == parent_) return;
    for (const Transform* p = parent; p; p = p->parent_) {
        assert(p != this && "an object cannot be its own ancestor");
    }
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // The local values are unchanged, but the world values now derive from another parent.
    markDirty();
    owner_.refreshActiveInHierarchy();
}

}  // namespace engine
