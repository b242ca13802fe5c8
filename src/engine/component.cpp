/*
 * Joins a component to the engine that runs it. attach() stores the engine and object pointers,
 * and the accessors and the spawning, routine and destroying calls pass straight through them.
 * None of these check the pointers, so they need attach() to have run first. setEnabled() is the
 * one call here with logic of its own.
 */
#include "engine/component.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/safe_call.hpp"

namespace engine {

// The flag changes before the hook runs, so the hook already reads the new value. Setting the same
// value again calls nothing. While the object is unattached, loading or inactive in the hierarchy,
// only the flag is recorded.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!object_ || object_->loading || !object_->activeInHierarchy()) return;
    if (on) {
        safeCall(*this, "onEnable", [this] { onEnable(); });
    } else {
        safeCall(*this, "onDisable", [this] { onDisable(); });
    }
}

Transform& Component::transform() const {
    return object_->transform();
}
Time& Component::time() const {
    return engine_->time();
}
Input& Component::input() const {
    return engine_->input();
}
Log& Component::log() const {
    return engine_->log();
}
Random& Component::random() const {
    return engine_->random();
}
Scene& Component::scene() const {
    return engine_->scene();
}
SceneManager& Component::scenes() const {
    return engine_->scenes();
}
Physics& Component::physics() const {
    return engine_->physics();
}
Audio& Component::audio() const {
    return engine_->audio();
}
ProfileStore& Component::profile() const {
    return engine_->profile();
}
Clock& Component::clock() const {
    return engine_->clock();
}
Device& Component::device() const {
    return engine_->device();
}

const Strings& Component::strings() const {
    return engine_->strings();
}

void Component::startRoutine(Routine routine) {
    engine_->startRoutine(*this, std::move(routine));
}

GameObject& Component::instantiate(const TemplateRef& tmpl, Vec3 position, Vec3 rotation) {
    return engine_->instantiate(tmpl, position, rotation);
}

void Component::destroy(GameObject& object, float delay) {
    engine_->destroy(object, delay);
}

void Component::attach(Engine& engine, GameObject& object, std::uint64_t sequence) {
    engine_ = &engine;
    object_ = &object;
    sequence_ = sequence;
}

}  // namespace engine
