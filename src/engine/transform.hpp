// Where an object is: local position, Euler rotation (degrees) and scale
// relative to its parent, and the world values derived from them.
// Note for scene designers: a 180 degree turn about y (the game's templates use
// it) mirrors x and also depth, so a child at local z +0.01 ends up in front.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.hpp"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Vec3 localRotation() const { return localRotation_; }  // Euler degrees
    void setLocalRotation(Vec3 euler);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    // World position; setting it keeps the parent and solves for the local one.
    Vec3 position() const { return localToWorld().translation(); }
    void setPosition(Vec3 world);
    // World scale, ignoring rotation (the product of the local scales).
    Vec3 lossyScale() const {
        refresh();
        return worldScale_;
    }

    Mat4 localMatrix() const;
    const Mat4& localToWorld() const {
        refresh();
        return world_;
    }
    // Its inverse, kept as long as the world matrix.
    const Mat4& worldToLocal() const;

    Transform* parent() const { return parent_; }
    // Re-parents keeping the local values (as the scene loader builds trees).
    void setParent(Transform* parent);
    const std::vector<Transform*>& children() const { return children_; }

    GameObject& gameObject() const { return owner_; }

    // Grows each time the world values stop being current (this transform or
    // an ancestor changed). Read after reading a world value: while it stays
    // the same, so do the world values, and work done from them need not be
    // done again.
    std::uint32_t changes() const { return changes_; }

private:
    // The world values are kept until this transform or an ancestor changes. A
    // clean transform has clean ancestors, so marking stops at a dirty one.
    void markDirty();
    void refresh() const {
        if (dirty_) recompute();
    }
    void recompute() const;

    // What a frame reads of every object (is it current, its world scale and
    // position) first and together, in as few cache lines as they fit; the
    // rest after.
    GameObject& owner_;
    std::uint32_t changes_ = 0;
    mutable bool dirty_ = true;
    mutable bool inverseKept_ = false;
    // A child has worked out its world values since this was last marked: a
    // mark must go down to the children. While none has, they are all still
    // marked, and marking skips them (an animal walking leaves its pictures
    // untouched until something reads them).
    mutable bool childCurrent_ = false;
    mutable Vec3 worldScale_{1, 1, 1};
    mutable Mat4 world_;
    Vec3 localPosition_{0, 0, 0}, localRotation_{0, 0, 0}, localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 inverse_;
};

}  // namespace engine
