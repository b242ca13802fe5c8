// The live objects: those of the active scene and those that survive loads.
// Finds look at active objects only, as the game's rules expect.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/game_object.hpp"

namespace engine {

class Scene {
public:
    GameObject* find(const std::string& name) const;  // first active by name
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    int countWithTag(const std::string& tag) const;

    // One T shared by every component of a kind (an index or a cache of the
    // game's own), made on first use and kept as long as the scene.
    template <class T>
    T& shared() {
        auto& slot = shared_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // Every live object, roots and children, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Engine bookkeeping.
    GameObject& add(std::unique_ptr<GameObject> object);
    void removeDestroyed();  // drops objects whose destruction is due
    std::vector<std::unique_ptr<GameObject>>& mutableObjects() { return objects_; }

private:
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;
};

}  // namespace engine
