/*
 * Keeps colliders and cameras in creation order, converts between screen and world, and reports
 * overlaps and clicks to components. Each step() gathers the boxes that can matter, finds their
 * overlapping pairs, and calls onTriggerEnter for those that are new. It then handles the pointer,
 * so a click is tested after the trigger callbacks have run. Layer names become bits in a 64-bit
 * mask, which makes the test of who listens to whom a single AND.
 */
#include "engine/physics.hpp"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/box_collider.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/safe_call.hpp"

namespace engine {

namespace {
// Without a camera the view is the default one at the origin.
constexpr float kDefaultOrthographicSize = 5;

// Walks by index and reads the size on each pass, because a callback may add components and an
// iterator would not survive the list growing.
void reportEnter(GameObject& self, GameObject& other) {
    const auto& components = self.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.enabled()) continue;
        safeCall(c, "onTriggerEnter", [&c, &other] { c.onTriggerEnter(other); });
    }
}

// Object id decides first; sequence only separates components of the same object.
bool createdBefore(const Component* a, const Component* b) {
    const std::uint64_t oa = a->gameObject().id(), ob = b->gameObject().id();
    if (oa != ob) return oa < ob;
    return a->sequence() < b->sequence();
}

// Expects the list to be sorted already. An item equal to others goes after them.
template <class T, class Key>
void insertInOrder(std::vector<T>& list, T item, Key key) {
    auto at = std::upper_bound(list.begin(), list.end(), item, [&key](const T& a, const T& b) {
        return createdBefore(key(a), key(b));
    });
    list.insert(at, item);
}

}  // namespace

void Physics::add(Component& component) {
    if (auto* box = dynamic_cast<BoxCollider*>(&component)) {
        // Freed slots are used again before the count grows, which keeps the arrays indexed by
        // slot small.
        std::uint32_t slot = slotCount_;
        if (freeSlots_.empty()) {
            ++slotCount_;
        } else {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        }
        insertInOrder(colliders_, Collider{box, slot}, [](const Collider& c) { return c.box; });
    } else if (auto* camera = dynamic_cast<Camera*>(&component)) {
        insertInOrder(cameras_, camera, [](Camera* c) { return c; });
    }
}

// Has to run while the gone objects still exist, since it asks each component for its object.
void Physics::forget(const std::unordered_set<GameObject*>& gone) {
    auto isGone = [&gone](const Component* c) { return gone.count(&c->gameObject()) > 0; };
    std::erase_if(colliders_, [&](const Collider& c) {
        if (!isGone(c.box)) return false;
        // The slot is not free yet. If slot 4 overlapped slot 2 last step and a new collider took
        // slot 4 at once, its own overlap with slot 2 would look old and go unreported. step()
        // frees it after the pair update.
        releasedSlots_.push_back(c.slot);
        return true;
    });
    std::erase_if(cameras_, isGone);
    if (gone.count(pressed_.get()) > 0) pressed_ = ObjectRef();
}

// Gives each name a bit in the order names are first asked for: the first 63 get bits 0 to 62, and
// all later ones share bit 63.
std::uint64_t Physics::layerBit(const std::string& name) {
    constexpr std::size_t kBits = 64;
    if (auto it = layerBits_.find(name); it != layerBits_.end()) return it->second;
    // Past the last bit, layers share it: they may hear more than they asked for.
    const std::size_t n = std::min(layerBits_.size(), kBits - 1);
    if (layerBits_.size() == kBits - 1) {
        engine_.log().warning("more than " + std::to_string(kBits) + " collider layers: layer \"" +
                              name + "\" and later share one");
    }
    return layerBits_.emplace(name, std::uint64_t{1} << n).first->second;
}

// gatherLive() calls this only while layersRead is false, so the string lookups are not repeated
// each step. A box that is no trigger listens to nothing, whatever its listensTo holds.
void Physics::readLayers(Collider& collider) {
    const BoxCollider& box = *collider.box;
    collider.layer = layerBit(box.layer);
    collider.listens = 0;
    if (box.isTrigger) {
        for (const std::string& name : box.listensTo) {
            collider.listens |=
                name == BoxCollider::kEveryLayer ? ~std::uint64_t{0} : layerBit(name);
        }
    }
    collider.layersRead = true;
}

void Physics::gatherLive() {
    live_.clear();
    boxes_.clear();
    slots_.clear();
    std::uint64_t heard = 0;
    // This pass has to finish before the next begins, since a collider can be skipped only when
    // the listeners of all colliders are known. Disabled listeners count too, which at worst keeps
    // a box that makes no pair.
    for (Collider& collider : colliders_) {
        if (!collider.layersRead) readLayers(collider);
        heard |= collider.listens;
    }
    for (Collider& collider : colliders_) {
        // Listening to nothing and heard by no one (goods on the field): it
        // can make no pair, so its box is not even worked out.
        if (collider.listens == 0 && (collider.layer & heard) == 0) continue;
        BoxCollider* box = collider.box;
        const GameObject& o = box->gameObject();
        if (!box->enabled() || !o.activeInHierarchy()) continue;
        BroadPhase::Box b{{}, {}, o.id(), collider.layer, collider.listens};
        box->worldBounds(b.min, b.max);
        // live_, boxes_ and slots_ grow together: one index means the same collider in all three,
        // and the pairs found later are such indexes.
        live_.push_back(box);
        boxes_.push_back(b);
        slots_.push_back(collider.slot);
    }
}

// An active camera tagged MainCamera wins; failing that, the earliest created one that is active
// and enabled. Null when there is none.
Camera* Physics::mainCamera() const {
    Camera* first = nullptr;
    for (Camera* camera : cameras_) {
        const GameObject& o = camera->gameObject();
        if (!o.activeInHierarchy()) continue;
        // An object's first camera speaks for it.
        if (o.getComponent<Camera>() != camera || !camera->enabled()) continue;
        if (o.compareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

// orthographicSize is half the view's height in world units: a design height of 720 and size 5
// give 360 / 5 = 72 pixels per unit. A size of zero or less falls back to the default, which also
// avoids dividing by zero.
float Physics::pixelsPerUnit() const {
    const Camera* camera = mainCamera();
    float size = camera ? camera->orthographicSize : kDefaultOrthographicSize;
    if (size <= 0) size = kDefaultOrthographicSize;
    return engine_.config().designHeight * 0.5f / size;
}

// The middle of the design screen maps to the camera's x and y, and screen.z is the depth in front
// of it. With a 1280 by 720 design and no camera, (1000, 360, 0) gives (5, 0, -10). Only the
// camera's position counts, not its rotation.
Vec3 Physics::screenToWorld(Vec3 screen) const {
    const Camera* camera = mainCamera();
    Vec3 eye = camera ? camera->transform().position() : Vec3{0, 0, -10};
    const float ppu = pixelsPerUnit();
    const auto& config = engine_.config();
    return {eye.x + (screen.x - config.designWidth * 0.5f) / ppu,
            eye.y + (screen.y - config.designHeight * 0.5f) / ppu, eye.z + screen.z};
}

// Exact reverse of screenToWorld(); the resulting z is the depth from the camera.
Vec3 Physics::worldToScreen(Vec3 world) const {
    const Camera* camera = mainCamera();
    Vec3 eye = camera ? camera->transform().position() : Vec3{0, 0, -10};
    const float ppu = pixelsPerUnit();
    const auto& config = engine_.config();
    return {(world.x - eye.x) * ppu + config.designWidth * 0.5f,
            (world.y - eye.y) * ppu + config.designHeight * 0.5f, world.z - eye.z};
}

// The ray runs along +z, so a hit is a rectangle test in x and y, edges included, and the nearest
// box wins. It goes through colliders_ rather than live_, because live_ leaves out boxes that no
// trigger cares about but that can still be clicked.
std::optional<RaycastHit> Physics::raycastFromCamera(Vec2 screenPoint) const {
    const Vec3 origin = screenToWorld({screenPoint.x, screenPoint.y, 0});
    std::optional<RaycastHit> best;
    for (const Collider& collider : colliders_) {
        BoxCollider* box = collider.box;
        const GameObject& o = box->gameObject();
        if (!box->enabled() || !o.activeInHierarchy()) continue;
        Vec3 min, max;
        box->worldBounds(min, max);
        if (origin.x < min.x || origin.x > max.x || origin.y < min.y || origin.y > max.y) {
            continue;
        }
        if (max.z < origin.z) continue;  // behind the camera
        // A box that reaches around the camera counts as distance 0.
        const float distance = std::max(min.z - origin.z, 0.0f);
        // On equal distances the earlier created collider stays the hit.
        if (best && best->distance <= distance) continue;
        best = RaycastHit{
            &box->gameObject(), box, {origin.x, origin.y, origin.z + distance}, distance};
    }
    return best;
}

void Physics::step() {
    gatherLive();
    broad_.findPairs(boxes_, pairs_);
    // Reports go out in creation order of the pairs, as a scan of every pair would.
    overlapping_.update(slots_, slotCount_, pairs_, entered_);
    // The pair update has now replaced last step's pairs, so slots released before it can be
    // handed out again.
    freeSlots_.insert(freeSlots_.end(), releasedSlots_.begin(), releasedSlots_.end());
    releasedSlots_.clear();
    // Callbacks may destroy objects or change the collider lists, so the pairs are turned into
    // object references before the first one runs.
    std::vector<std::pair<ObjectRef, ObjectRef>> entered;
    entered.reserve(entered_.size());
    for (const auto& [i, j] : entered_) {
        entered.emplace_back(live_[i]->gameObject().ref(), live_[j]->gameObject().ref());
    }
    for (auto& [a, b] : entered) {
        if (a && b) reportEnter(*a, *b);
        // Checked again because the first report may have destroyed either object.
        if (a && b) reportEnter(*b, *a);
    }

    const Input& input = engine_.input();
    const Vec3 mouse = input.mousePosition();
    // The press is handled before the release, so a tap that starts and ends within one frame
    // still counts as a click.
    if (input.mouseButtonDown(0)) {
        auto hit = raycastFromCamera({mouse.x, mouse.y});
        pressed_ = hit ? hit->object->ref() : ObjectRef();
    }
    if (input.mouseButtonUp(0)) {
        // pressed_ is emptied whether or not the click succeeds, so one press can lead to one
        // click at most. The click counts only if the release hits the object that was pressed.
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

}  // namespace engine
