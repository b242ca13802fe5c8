// The live objects: those of the active scene and those that survive loads.
// Finds look at active objects only, as the game's rules expect. Objects are
// also listed by tag, in creation order, so a tag's finds and counts read only
// the objects that carry it.
// It also keeps the loaded scene's state slots: one value per type, made on
// first use and dropped when the next scene loads, so nothing a scene's
// components kept there reaches the scene after it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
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

    // The loaded scene's value of type T (default-made on first use).
    template <class T>
    T& state() {
        std::unique_ptr<Slot>& slot = states_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Typed<T>>();
        return static_cast<Typed<T>&>(*slot).value;
    }
    // The value of type T if the loaded scene has made one.
    template <class T>
    const T* findState() const {
        auto it = states_.find(std::type_index(typeid(T)));
        return it == states_.end() ? nullptr : &static_cast<const Typed<T>&>(*it->second).value;
    }

    // Engine bookkeeping.
    void dropStates() { states_.clear(); }
    GameObject& add(std::unique_ptr<GameObject> object);
    void remove(const std::unordered_set<GameObject*>& gone);
    void clear();
    // Called by GameObject::setTag after the tag changed from oldTag.
    void retag(GameObject& object, const std::string& oldTag);

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T>
    struct Typed final : Slot {
        T value{};
    };
    // The objects of one tag: as in objects_, by id (ids grow with creation).
    using Tagged = std::vector<GameObject*>;
    const Tagged* tagged(const std::string& tag) const;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<std::string, Tagged> tagged_;
    std::map<std::type_index, std::unique_ptr<Slot>> states_;
};

}  // namespace engine
