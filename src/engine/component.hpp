// The base of every behaviour attached to a scene object. The engine calls the
// hooks below; each says when. Components reach the engine's services through
// the accessors, never through globals.
#pragma once

#include <cstdint>
#include <string>

#include "engine/block_pool.hpp"
#include "engine/math.hpp"
#include "engine/refs.hpp"
#include "engine/routine.hpp"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Time;
class Input;
class Log;
class Random;
class Scene;
class SceneManager;
class Physics;
class Audio;
class ProfileStore;
class Clock;
class Device;
class Strings;

class Component {
public:
    virtual ~Component() = default;

    static void* operator new(std::size_t size) { return detail::poolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        detail::poolFree(block, size);
    }

    // Once, when its object is created: for a loaded scene, after every object
    // and component of the scene exists and every field is set; for a template
    // copy, inside instantiate(). Inactive objects are created too.
    virtual void awake() {}
    // Once, before its first update(): in the first frame in which it is
    // enabled and its object is active in the hierarchy.
    virtual void start() {}
    // Every frame while enabled and its object is active in the hierarchy.
    virtual void update() {}
    // When the enabled flag changes (and after awake() for an enabled one).
    virtual void onEnable() {}
    virtual void onDisable() {}
    // The first frame another enabled box collider overlaps one of this
    // object's, where at least one of the two is a trigger.
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    // Mouse button 0 (or a finger) went down and came up over this object's
    // nearest collider.
    virtual void onMouseUpAsButton() {}
    // After a scene has finished loading, on every live component.
    virtual void onSceneLoaded() {}
    // The window lost or regained focus, or the app went to or came back from
    // the background; at the start of the next frame, on every live component.
    virtual void onApplicationFocus(bool /*hasFocus*/) {}
    // The player chose another language (Engine::setLanguage), after every
    // label with a key shows the new text: a component that wrote a label's
    // text itself writes it again.
    virtual void onLanguageChanged() {}
    // Just before the object goes away (end of the frame of its destruction).
    virtual void onDestroy() {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Whether start() has run (never for the built-in components, which have none).
    bool started() const { return started_; }

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const { return *engine_; }
    Time& time() const;
    Input& input() const;
    Log& log() const;
    Random& random() const;
    Scene& scene() const;
    SceneManager& scenes() const;
    Physics& physics() const;
    Audio& audio() const;
    ProfileStore& profile() const;
    Clock& clock() const;
    Device& device() const;
    const Strings& strings() const;

    template <class T>
    T* getComponent() const;

    // Runs the routine's first step now; later steps run once a frame after
    // every component's update(). It ends with this component's object.
    void startRoutine(Routine routine);

    // Copies a template at a world position and Euler rotation (degrees).
    GameObject& instantiate(const TemplateRef& tmpl, Vec3 position, Vec3 rotation = {});
    // Destroys at the end of this frame, or after `delay` seconds of scaled time.
    void destroy(GameObject& object, float delay = 0);

    // Set by the engine when the component is attached.
    void attach(Engine& engine, GameObject& object, std::uint64_t sequence);
    std::uint64_t sequence() const { return sequence_; }
    const std::string& typeName() const { return typeName_; }
    void setTypeName(std::string name) { typeName_ = std::move(name); }
    void markStarted() { started_ = true; }
    // Its type's execution order, read from the registry once, when registered.
    int executionOrder() const { return executionOrder_; }
    void setExecutionOrder(int order) { executionOrder_ = order; }

private:
    Engine* engine_ = nullptr;
    GameObject* object_ = nullptr;
    std::uint64_t sequence_ = 0;
    std::string typeName_;
    int executionOrder_ = 0;
    bool enabled_ = true;
    bool started_ = false;
};

}  // namespace engine
