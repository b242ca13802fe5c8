// References the scene data holds: handles to objects that know when their
// object is gone, typed component handles, and names of templates, sound clips
// and textures that the asset folder resolves.
#pragma once

#include <memory>
#include <string>

namespace engine {

class GameObject;

namespace detail {
struct ObjectLife {
    GameObject* object = nullptr;  // cleared when the object is destroyed
    // Marked for destruction at the frame's end: kept here as well, so that
    // what holds a handle can tell without reading the object.
    bool going = false;
};
}  // namespace detail

// A handle to a scene object; empty once the object has been destroyed.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(std::shared_ptr<detail::ObjectLife> life) : life_(std::move(life)) {}

    GameObject* get() const { return life_ ? life_->object : nullptr; }
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }
    // Gone, or marked to go at the frame's end (GameObject::isDestroyed()).
    bool goneOrGoing() const { return !life_ || !life_->object || life_->going; }

private:
    std::shared_ptr<detail::ObjectLife> life_;
};

// A handle to the component of type T on a referenced object. In scene files it
// is written like an object reference; get() is null when the object is gone
// or carries no such component.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    explicit ComponentRef(ObjectRef object) : object_(std::move(object)) {}

    T* get() const;  // defined in game_object.hpp
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    const ObjectRef& object() const { return object_; }
    ObjectRef& object() { return object_; }

private:
    ObjectRef object_;
};

// The name of an object template: assets/templates/<name>.json, or one of the
// scene file's own "templates".
struct TemplateRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

// The name of a sound clip: assets/sounds/<name>.wav.
struct ClipRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const ClipRef&, const ClipRef&) = default;
};

}  // namespace engine
