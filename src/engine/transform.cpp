#include "engine/transform.hpp"

#include <algorithm>
#include <cassert>

namespace engine {

Mat4 Transform::localMatrix() const {
    return Mat4::trs(localPosition_, localRotation_, localScale_);
}

Mat4 Transform::localToWorld() const {
    return parent_ ? parent_->localToWorld() * localMatrix() : localMatrix();
}

Vec3 Transform::position() const {
    return localToWorld().translation();
}

void Transform::setPosition(Vec3 world) {
    localPosition_ =
        parent_ ? parent_->localToWorld().inverseAffine().transformPoint(world) : world;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) {
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    }
    return s;
}

void Transform::setParent(Transform* parent) {
    if (parent == parent_) return;
    for (const Transform* p = parent; p; p = p->parent_) {
        assert(p != this && "an object cannot be its own ancestor");
    }
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
}

}  // namespace engine
