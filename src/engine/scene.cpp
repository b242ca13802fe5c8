/*
 * Owns the live objects and answers lookups by name and by tag from two side indexes, so a search
 * reads one short list instead of the whole scene. The indexes hold plain pointers to objects that
 * objects_ owns, so adding, renaming, retagging and removing must keep them in step. Lists stay in
 * ascending id order, which makes the first active hit the oldest one and lets a single object be
 * located by binary search.
 */
#include "engine/scene.hpp"

#include <algorithm>

namespace engine {

namespace {
// Where the object of that id is, or would go, in a list kept by id.
std::vector<GameObject*>::iterator byId(std::vector<GameObject*>& list, std::uint64_t id) {
    // Binary search, so the list must already be sorted by id. The result may be end() or a
    // different object with a greater id; a caller that wants a match has to compare.
    return std::lower_bound(list.begin(), list.end(), id,
                            [](const GameObject* o, std::uint64_t want) { return o->id() < want; });
}
}  // namespace

const std::vector<GameObject*>* Scene::Keyed::find(const std::string& key) const {
    auto it = lists_.find(key);
    return it == lists_.end() ? nullptr : &it->second;
}

void Scene::Keyed::add(const std::string& key, GameObject& object) {
    std::vector<GameObject*>& list = lists_[key];
    // Objects mostly come with growing ids: appending keeps the list in order.
    if (list.empty() || list.back()->id() < object.id()) {
        list.push_back(&object);
    } else {
        // A rename or retag can bring in an older object: id 5 joining ids 3 and 9 goes between
        // them, not at the end.
        list.insert(byId(list, object.id()), &object);
    }
}

bool Scene::Keyed::remove(const std::string& key, const GameObject& object) {
    auto it = lists_.find(key);
    if (it == lists_.end()) return false;
    auto at = byId(it->second, object.id());
    if (at == it->second.end() || *at != &object) return false;
    it->second.erase(at);
    // Emptied lists are dropped, so find() gives null for a key that no object uses any more.
    if (it->second.empty()) lists_.erase(it);
    return true;
}

template <class Key>
void Scene::Keyed::remove(const std::unordered_set<GameObject*>& gone, Key key) {
    // Keys are gathered as a set first, so a list shared by many gone objects is swept once.
    std::unordered_set<std::string> keys;
    for (const GameObject* o : gone) keys.insert(key(*o));
    for (const std::string& k : keys) {
        auto it = lists_.find(k);
        if (it == lists_.end()) continue;
        std::erase_if(it->second, [&gone](GameObject* o) { return gone.count(o) > 0; });
        if (it->second.empty()) lists_.erase(it);
    }
}

GameObject* Scene::find(const std::string& name) const {
    if (const auto* list = byName_.find(name)) {
        for (GameObject* o : *list) {
            if (o->activeInHierarchy()) return o;
        }
    }
    return nullptr;
}

GameObject* Scene::findWithTag(const std::string& tag) const {
    if (const auto* list = byTag_.find(tag)) {
        for (GameObject* o : *list) {
            if (o->activeInHierarchy()) return o;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    if (const auto* list = byTag_.find(tag)) {
        for (GameObject* o : *list) {
            if (o->activeInHierarchy()) out.push_back(o);
        }
    }
    return out;
}

int Scene::countWithTag(const std::string& tag) const {
    const auto* list = byTag_.find(tag);
    if (!list) return 0;
    return static_cast<int>(std::count_if(
        list->begin(), list->end(), [](const GameObject* o) { return o->activeInHierarchy(); }));
}

GameObject& Scene::add(std::unique_ptr<GameObject> object) {
    GameObject& added = *object;
    objects_.push_back(std::move(object));
    byName_.add(added.name(), added);
    byTag_.add(added.tag(), added);
    return added;
}

void Scene::rekey(Keyed& keyed, GameObject& object, const std::string& oldKey,
                  const std::string& newKey) {
    // An object the scene does not hold stays out of the lists.
    if (keyed.remove(oldKey, object)) keyed.add(newKey, object);
}

void Scene::renamed(GameObject& object, const std::string& oldName) {
    rekey(byName_, object, oldName, object.name());
}

void Scene::retagged(GameObject& object, const std::string& oldTag) {
    rekey(byTag_, object, oldTag, object.tag());
}

void Scene::remove(const std::unordered_set<GameObject*>& gone) {
    // The indexes go first: they read each gone object's name and tag, and erasing from objects_
    // destroys those objects.
    byName_.remove(gone, [](const GameObject& o) -> const std::string& { return o.name(); });
    byTag_.remove(gone, [](const GameObject& o) -> const std::string& { return o.tag(); });
    std::erase_if(objects_, [&gone](const auto& o) { return gone.count(o.get()) > 0; });
}

void Scene::clear() {
    byName_.clear();
    byTag_.clear();
    objects_.clear();
}

}  // namespace engine
