// An axis-aligned box, centre and size in the object's local units scaled by
// its world scale (rotation ignored). Its enabled flag (the component's) decides
// whether rays and overlaps see it. A trigger box reports overlaps with boxes
// of the layers it listens to (all of them unless told otherwise); the layer
// names are read when the box first takes part in a physics step.
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"

namespace engine {

class BoxCollider final : public Component {
public:
    static void describe(Fields<BoxCollider>& f) {
        f.field("center", &BoxCollider::center)
            .field("size", &BoxCollider::size, nonNegative)
            .field("isTrigger", &BoxCollider::isTrigger)
            .field("layer", &BoxCollider::layer)
            .field("listensTo", &BoxCollider::listensTo);
    }
    // Names every layer in `listensTo`.
    static constexpr const char* kEveryLayer = "Everything";

    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 0.2f};
    bool isTrigger = false;
    std::string layer = "Default";
    std::vector<std::string> listensTo{kEveryLayer};  // only a trigger listens

    // World-space box, min and max corners.
    void worldBounds(Vec3& min, Vec3& max) const;
};

}  // namespace engine
