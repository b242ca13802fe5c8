#include "engine/physics.hpp"

#include <algorithm>
#include <vector>

#include "engine/box_collider.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/safe_call.hpp"

namespace engine {

namespace {
// Without a camera the view is the default one at the origin.
constexpr float kDefaultOrthographicSize = 5;

struct Box {
    BoxCollider* collider;
    Vec3 min, max;
};

std::vector<Box> liveColliders(const Scene& scene) {
    std::vector<Box> out;
    for (const auto& o : scene.objects()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            auto* box = dynamic_cast<BoxCollider*>(c.get());
            if (!box || !box->enabled()) continue;
            Box b{box, {}, {}};
            box->worldBounds(b.min, b.max);
            out.push_back(b);
        }
    }
    return out;
}

bool overlaps(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y &&
           a.min.z < b.max.z && b.min.z < a.max.z;
}

void reportEnter(GameObject& self, GameObject& other) {
    const auto& components = self.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.enabled()) continue;
        safeCall(c, "onTriggerEnter", [&c, &other] { c.onTriggerEnter(other); });
    }
}
}  // namespace

Camera* Physics::mainCamera() const {
    Camera* first = nullptr;
    for (const auto& o : engine_.scene().objects()) {
        if (!o->activeInHierarchy()) continue;
        auto* camera = o->getComponent<Camera>();
        if (!camera || !camera->enabled()) continue;
        if (o->compareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

float Physics::pixelsPerUnit() const {
    const Camera* camera = mainCamera();
    float size = camera ? camera->orthographicSize : kDefaultOrthographicSize;
    if (size <= 0) size = kDefaultOrthographicSize;
    return engine_.config().designHeight * 0.5f / size;
}

Vec3 Physics::screenToWorld(Vec3 screen) const {
    const Camera* camera = mainCamera();
    Vec3 eye = camera ? camera->transform().position() : Vec3{0, 0, -10};
    const float ppu = pixelsPerUnit();
    const auto& config = engine_.config();
    return {eye.x + (screen.x - config.designWidth * 0.5f) / ppu,
            eye.y + (screen.y - config.designHeight * 0.5f) / ppu, eye.z + screen.z};
}

Vec3 Physics::worldToScreen(Vec3 world) const {
    const Camera* camera = mainCamera();
    Vec3 eye = camera ? camera->transform().position() : Vec3{0, 0, -10};
    const float ppu = pixelsPerUnit();
    const auto& config = engine_.config();
    return {(world.x - eye.x) * ppu + config.designWidth * 0.5f,
            (world.y - eye.y) * ppu + config.designHeight * 0.5f, world.z - eye.z};
}

std::optional<RaycastHit> Physics::raycastFromCamera(Vec2 screenPoint) const {
    const Vec3 origin = screenToWorld({screenPoint.x, screenPoint.y, 0});
    std::optional<RaycastHit> best;
    for (const Box& b : liveColliders(engine_.scene())) {
        if (origin.x < b.min.x || origin.x > b.max.x || origin.y < b.min.y || origin.y > b.max.y) {
            continue;
        }
        if (b.max.z < origin.z) continue;  // behind the camera
        const float distance = std::max(b.min.z - origin.z, 0.0f);
        if (best && best->distance <= distance) continue;
        best = RaycastHit{&b.collider->gameObject(),
                          b.collider,
                          {origin.x, origin.y, origin.z + distance},
                          distance};
    }
    return best;
}

void Physics::step() {
    const std::vector<Box> boxes = liveColliders(engine_.scene());
    std::set<std::pair<BoxCollider*, BoxCollider*>> now;
    std::vector<std::pair<ObjectRef, ObjectRef>> entered;
    // Only pairs with a trigger count: a trigger meets every later box, a plain box
    // only the later triggers. Pairs come out in creation order either way.
    std::vector<std::size_t> triggers;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].collider->isTrigger) triggers.push_back(i);
    }
    auto consider = [&](const Box& a, const Box& b) {
        if (&a.collider->gameObject() == &b.collider->gameObject()) return;
        if (!overlaps(a, b)) return;
        auto key = std::minmax(a.collider, b.collider);
        now.insert(key);
        if (!overlapping_.count(key)) {
            entered.emplace_back(a.collider->gameObject().ref(), b.collider->gameObject().ref());
        }
    };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].collider->isTrigger) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) consider(boxes[i], boxes[j]);
        } else {
            auto later = std::upper_bound(triggers.begin(), triggers.end(), i);
            for (; later != triggers.end(); ++later) consider(boxes[i], boxes[*later]);
        }
    }
    overlapping_ = std::move(now);
    for (auto& [a, b] : entered) {
        if (a && b) reportEnter(*a, *b);
        if (a && b) reportEnter(*b, *a);
    }

    const Input& input = engine_.input();
    const Vec3 mouse = input.mousePosition();
    if (input.mouseButtonDown(0)) {
        auto hit = raycastFromCamera({mouse.x, mouse.y});
        pressed_ = hit ? hit->object->ref() : ObjectRef();
    }
    if (input.mouseButtonUp(0)) {
        ObjectRef pressed = std::exchange(pressed_, ObjectRef());
        auto hit = raycastFromCamera({mouse.x, mouse.y});
        if (pressed && hit && hit->object == pressed.get()) {
            const auto& components = pressed->components();
            for (std::size_t i = 0; i < components.size(); ++i) {
                Component& c = *components[i];
                if (!c.enabled()) continue;
                safeCall(c, "onMouseUpAsButton", [&c] { c.onMouseUpAsButton(); });
            }
        }
    }
}

void Physics::forget(GameObject& object) {
    std::erase_if(overlapping_, [&object](const auto& pair) {
        return &pair.first->gameObject() == &object || &pair.second->gameObject() == &object;
    });
    if (pressed_.get() == &object) pressed_ = ObjectRef();
}

}  // namespace engine
