// A scene object: name, tag, active flag, transform and the components it owns.
// The scene owns every object; everything else holds an ObjectRef.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/component.hpp"
#include "engine/refs.hpp"
#include "engine/transform.hpp"

namespace engine {

class Engine;

namespace detail {
// One address per type: the key of what is kept per type (an object's
// getComponent answers, a scene's state values).
template <class T>
inline constexpr char typeKey = 0;
}  // namespace detail

class GameObject {
public:
    GameObject(Engine& engine, std::uint64_t id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    static void* operator new(std::size_t size) { return detail::poolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        detail::poolFree(block, size);
    }

    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Components of an object that becomes inactive get onDisable(), and
    // onEnable() again when it becomes active.
    void setActive(bool active);
    // The number of the frame in which the object last became active in the
    // hierarchy, 0 if it never changed (taps read it: see FrameTaps).
    std::uint64_t shownFrame() const { return shownFrame_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // The first component of type T (or derived from it), or null. Each type's
    // answer is kept until a component is added, so the search (a dynamic_cast
    // per component) runs once per object and type.
    template <class T>
    T* getComponent() const {
        const void* key = &detail::typeKey<T>;
        for (const Found& f : found_) {
            if (f.key == key) return static_cast<T*>(f.component);
        }
        T* t = searchComponent<T>();
        found_.push_back({key, t});
        return t;
    }
    template <class T>
    T* getComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Adds a component now; the engine calls awake() at once unless the object
    // is still being loaded (then the loader calls it with the others).
    template <class T>
    T& addComponent() {
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        addComponentInstance(std::move(owned));
        return ref;
    }
    Component& addComponentInstance(std::unique_ptr<Component> component);

    ObjectRef ref() const { return ObjectRef(life_); }
    bool isDestroyed() const { return destroyPending_; }
    // Objects marked so survive scene loads (roots only).
    bool survivesLoad() const { return survivesLoad_; }
    void setSurvivesLoad(bool on) { survivesLoad_ = on; }

    Engine& engine() const { return engine_; }

    // Engine bookkeeping.
    void markDestroyPending() {
        destroyPending_ = true;
        life_->going = true;
    }
    void notifyActiveChanged(bool wasActiveInHierarchy);
    // Recomputes the kept activity of this object and its subtree (after a
    // change of active flag or parent).
    void refreshActiveInHierarchy();
    bool loading = false;

private:
    template <class T>
    T* searchComponent() const {
        for (const auto& c : components_) {
            if constexpr (std::is_final_v<T>) {
                // Nothing derives from T: its exact type is enough, and cheaper.
                const Component& component = *c;
                if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    struct Found {
        const void* key;
        void* component;  // a T*, null when the object has none
    };

    // The flags every frame reads next to the transform's hot values.
    Engine& engine_;
    std::uint64_t id_;
    bool active_ = true;
    bool activeInHierarchy_ = true;  // active_ and every ancestor's
    bool destroyPending_ = false;
    bool survivesLoad_ = false;
    Transform transform_;
    std::uint64_t shownFrame_ = 0;
    std::string name_, tag_ = "Untagged";
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Found, detail::PoolAllocator<Found>> found_;
    std::shared_ptr<detail::ObjectLife> life_;
};

template <class T>
T* ComponentRef<T>::get() const {
    GameObject* o = object_.get();
    return o ? o->getComponent<T>() : nullptr;
}

template <class T>
T* Component::getComponent() const {
    return gameObject().getComponent<T>();
}

template <class T>
T* GameObject::getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
        if (auto* t = child->gameObject().getComponentInChildren<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
