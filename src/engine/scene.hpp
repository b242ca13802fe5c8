// The live objects: those of the active scene and those that survive loads.
// Finds look at active objects only, as the game's rules expect.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.hpp"

namespace engine {

class Scene {
public:
    GameObject* find(const std::string& name) const;  // first active by name
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    int countWithTag(const std::string& tag) const;

    // Every live object, roots and children, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Engine bookkeeping.
    GameObject& add(std::unique_ptr<GameObject> object);
    void removeDestroyed();  // drops objects whose destruction is due
    std::vector<std::unique_ptr<GameObject>>& mutableObjects() { return objects_; }

private:
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
