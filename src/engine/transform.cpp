#include "engine/transform.hpp"

#include <algorithm>
#include <cassert>

#include "engine/game_object.hpp"

namespace engine {

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(Vec3 euler) {
    localRotation_ = euler;
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

Mat4 Transform::localMatrix() const {
    return Mat4::trs(localPosition_, localRotation_, localScale_);
}

void Transform::recompute() const {
    if (parent_) {
        world_ = parent_->localToWorld() * localMatrix();
        const Vec3 p = parent_->lossyScale();
        worldScale_ = {localScale_.x * p.x, localScale_.y * p.y, localScale_.z * p.z};
    } else {
        world_ = localMatrix();
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

void Transform::markDirty() {
    if (dirty_) return;
    dirty_ = true;
    for (Transform* child : children_) child->markDirty();
}

void Transform::setPosition(Vec3 world) {
    setLocalPosition(parent_ ? parent_->localToWorld().inverseAffine().transformPoint(world)
                             : world);
}

void Transform::setParent(Transform* parent) {
    if (parent == parent_) return;
    for (const Transform* p = parent; p; p = p->parent_) {
        assert(p != this && "an object cannot be its own ancestor");
    }
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    markDirty();
    owner_.refreshActiveInHierarchy();
}

}  // namespace engine
