// The live objects: those of the active scene and those that survive loads.
// Finds look at active objects only, as the game's rules expect.
// It also keeps the loaded scene's state slots: one value per type, made on
// first use and dropped when the next scene loads, so nothing a scene's
// components kept there reaches the scene after it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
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
    void removeDestroyed();  // drops objects whose destruction is due
    std::vector<std::unique_ptr<GameObject>>& mutableObjects() { return objects_; }

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T>
    struct Typed final : Slot {
        T value{};
    };
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::map<std::type_index, std::unique_ptr<Slot>> states_;
};

}  // namespace engine
