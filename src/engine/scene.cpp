#include "engine/scene.hpp"

#include <algorithm>

namespace engine {

namespace {
// Where the object of that id is, or would go, in a list kept by id.
std::vector<GameObject*>::iterator byId(std::vector<GameObject*>& list, std::uint64_t id) {
    return std::lower_bound(list.begin(), list.end(), id,
                            [](const GameObject* o, std::uint64_t want) { return o->id() < want; });
}
}  // namespace

GameObject* Scene::find(const std::string& name) const {
    for (const auto& o : objects_) {
        if (o->name() == name && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

const Scene::Tagged* Scene::tagged(const std::string& tag) const {
    auto it = tagged_.find(tag);
    return it == tagged_.end() ? nullptr : &it->second;
}

GameObject* Scene::findWithTag(const std::string& tag) const {
    if (const Tagged* list = tagged(tag)) {
        for (GameObject* o : *list) {
            if (o->activeInHierarchy()) return o;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    if (const Tagged* list = tagged(tag)) {
        for (GameObject* o : *list) {
            if (o->activeInHierarchy()) out.push_back(o);
        }
    }
    return out;
}

int Scene::countWithTag(const std::string& tag) const {
    const Tagged* list = tagged(tag);
    if (!list) return 0;
    return static_cast<int>(std::count_if(
        list->begin(), list->end(), [](const GameObject* o) { return o->activeInHierarchy(); }));
}

GameObject& Scene::add(std::unique_ptr<GameObject> object) {
    GameObject& added = *object;
    objects_.push_back(std::move(object));
    Tagged& list = tagged_[added.tag()];
    // Objects come with growing ids, so appending keeps the list in order.
    if (list.empty() || list.back()->id() < added.id()) {
        list.push_back(&added);
    } else {
        list.insert(byId(list, added.id()), &added);
    }
    return added;
}

void Scene::retag(GameObject& object, const std::string& oldTag) {
    auto it = tagged_.find(oldTag);
    if (it == tagged_.end()) return;
    Tagged& old = it->second;
    auto at = byId(old, object.id());
    // An object the scene does not hold keeps out of the lists.
    if (at == old.end() || *at != &object) return;
    old.erase(at);
    if (old.empty()) tagged_.erase(it);
    Tagged& list = tagged_[object.tag()];
    list.insert(byId(list, object.id()), &object);
}

void Scene::remove(const std::unordered_set<GameObject*>& gone) {
    for (auto it = tagged_.begin(); it != tagged_.end();) {
        std::erase_if(it->second, [&gone](GameObject* o) { return gone.count(o) > 0; });
        it = it->second.empty() ? tagged_.erase(it) : std::next(it);
    }
    std::erase_if(objects_, [&gone](const auto& o) { return gone.count(o.get()) > 0; });
}

void Scene::clear() {
    tagged_.clear();
    objects_.clear();
}

}  // namespace engine
