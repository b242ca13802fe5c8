/*
 * Keeps an object's cached state in step with its name, tag, parents and components. Activity is
 * stored per object and pushed down the subtree, and setActive runs hooks only after every flag
 * below it has been recomputed. Hooks run through safeCall, and objects still loading get neither
 * awake nor enable hooks from here.
 */
#include "engine/game_object.hpp"

#include <utility>

#include "engine/engine.hpp"
#include "engine/safe_call.hpp"

namespace engine {

GameObject::GameObject(Engine& engine, std::uint64_t id, std::string name)
    : engine_(engine),
      id_(id),
      transform_(*this),
      name_(std::move(name)),
      life_(std::allocate_shared<detail::ObjectLife>(detail::PoolAllocator<detail::ObjectLife>())) {
    life_->object = this;
}

GameObject::~GameObject() {
    // The life record is shared with refs from ref(), so its pointer is cleared before the
    // hierarchy is taken apart.
    life_->object = nullptr;
    auto children = transform_.children();
    for (Transform* child : children) child->setParent(nullptr);
    transform_.setParent(nullptr);
}

void GameObject::setName(std::string name) {
    if (name == name_) return;
    // The new name is in place before the scene is told, and the old one is passed along.
    std::string old = std::exchange(name_, std::move(name));
    engine_.scene().renamed(*this, old);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::exchange(tag_, std::move(tag));
    engine_.scene().retagged(*this, old);
}

void GameObject::refreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    // Reads the parent's cached value, so parents must be refreshed before their children.
    const bool now = active_ && (!parent || parent->gameObject().activeInHierarchy_);
    activeInHierarchy_ = now;
    for (Transform* child : transform_.children()) child->gameObject().refreshActiveInHierarchy();
}

namespace {
void collect(GameObject& object, std::vector<std::pair<GameObject*, bool>>& out) {
    out.emplace_back(&object, object.activeInHierarchy());
    for (Transform* child : object.transform().children()) collect(child->gameObject(), out);
}
}  // namespace

void GameObject::setActive(bool active) {
    if (active == active_) return;
    // The old values must be captured before the flag changes: a child that is itself inactive
    // stays false on both sides and gets no hook.
    std::vector<std::pair<GameObject*, bool>> subtree;
    collect(*this, subtree);
    active_ = active;
    refreshActiveInHierarchy();
    for (auto& [object, was] : subtree) object->notifyActiveChanged(was);
}

void GameObject::notifyActiveChanged(bool wasActiveInHierarchy) {
    bool now = activeInHierarchy();
    // Recorded ahead of the loading check, so objects shown while loading get a frame too.
    if (now && !wasActiveInHierarchy) shownFrame_ = engine_.time().frameCount();
    if (loading || now == wasActiveInHierarchy) return;
    // Index loop: a hook may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Refers to the component itself, which stays put if an addition makes the vector
        // reallocate.
        Component& c = *components_[i];
        if (!c.enabled()) continue;
        if (now) {
            safeCall(c, "onEnable", [&c] { c.onEnable(); });
        } else {
            safeCall(c, "onDisable", [&c] { c.onDisable(); });
        }
    }
}

Component& GameObject::addComponentInstance(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.attach(engine_, *this, engine_.nextSequence());
    if (c.typeName().empty()) {
        if (const ComponentType* type = engine_.registry().findByType(typeid(c))) {
            c.setTypeName(type->name);
        }
    }
    components_.push_back(std::move(component));
    // Kept answers include nulls, which would hide the new component.
    found_.clear();
    engine_.registerComponent(c);
    if (!loading) {
        safeCall(c, "awake", [&c] { c.awake(); });
        // Checked after awake(), which may have disabled the component or its object.
        if (c.enabled() && activeInHierarchy()) safeCall(c, "onEnable", [&c] { c.onEnable(); });
    }
    return c;
}

}  // namespace engine
