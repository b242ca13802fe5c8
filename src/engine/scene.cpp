/*
 * Keeps the live objects in one vector and answers lookups by walking it from the front, so the
 * first active match in that order wins. New objects go to the back, and the reference add()
 * returns stays good when the vector grows, because the objects themselves live on the heap.
 */
#include "engine/scene.hpp"

#include <algorithm>

namespace engine {

GameObject* Scene::find(const std::string& name) const {
    for (const auto& o : objects_) {
        if (o->name() == name && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

GameObject* Scene::findWithTag(const std::string& tag) const {
    for (const auto& o : objects_) {
        if (o->tag() == tag && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    }
    return out;
}

int Scene::countWithTag(const std::string& tag) const {
    return static_cast<int>(std::count_if(objects_.begin(), objects_.end(), [&tag](const auto& o) {
        return o->tag() == tag && o->activeInHierarchy();
    }));
}

GameObject& Scene::add(std::unique_ptr<GameObject> object) {
    objects_.push_back(std::move(object));
    return *objects_.back();
}

// Survivors keep their order; raw pointers to the erased objects dangle from here on.
void Scene::removeDestroyed() {
    std::erase_if(objects_, [](const auto& o) { return o->isDestroyed(); });
}

}  // namespace engine
