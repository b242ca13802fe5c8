// The live objects: those of the active scene and those that survive loads.
// Finds look at active objects only, as the game's rules expect. Objects are
// also listed by name and by tag, in creation order, so a find or a count
// reads only the objects of that name or tag.
// It also keeps the loaded scene's state slots: one value per type, made on
// first use and dropped when the next scene loads, so nothing a scene's
// components kept there reaches the scene after it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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
    // Components ask for it many times a frame: a scene has a few such values,
    // found by a type's own address rather than by comparing type names.
    template <class T>
    T& state() {
        if (Slot* slot = findSlot(&detail::typeKey<T>)) return static_cast<Typed<T>&>(*slot).value;
        states_.emplace_back(&detail::typeKey<T>, std::make_unique<Typed<T>>());
        return static_cast<Typed<T>&>(*states_.back().second).value;
    }
    // The value of type T if the loaded scene has made one.
    template <class T>
    const T* findState() const {
        const Slot* slot = findSlot(&detail::typeKey<T>);
        return slot ? &static_cast<const Typed<T>&>(*slot).value : nullptr;
    }

    // Engine bookkeeping.
    void dropStates() { states_.clear(); }
    GameObject& add(std::unique_ptr<GameObject> object);
    void remove(const std::unordered_set<GameObject*>& gone);
    void clear();
    // Called by GameObject::setName and setTag after the change.
    void renamed(GameObject& object, const std::string& oldName);
    void retagged(GameObject& object, const std::string& oldTag);

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T>
    struct Typed final : Slot {
        T value{};
    };
    // Objects by a name or tag: each list in the order of objects_, which is
    // by id (ids grow with creation).
    class Keyed {
    public:
        const std::vector<GameObject*>* find(const std::string& key) const;
        void add(const std::string& key, GameObject& object);
        // False when the object is not listed under the key.
        bool remove(const std::string& key, const GameObject& object);
        // Drops the gone objects; key(o) is the key each is listed under.
        template <class Key>
        void remove(const std::unordered_set<GameObject*>& gone, Key key);
        void clear() { lists_.clear(); }

    private:
        std::unordered_map<std::string, std::vector<GameObject*>> lists_;
    };
    void rekey(Keyed& keyed, GameObject& object, const std::string& oldKey,
               const std::string& newKey);

    std::vector<std::unique_ptr<GameObject>> objects_;
    Keyed byName_, byTag_;
    Slot* findSlot(const void* key) const {
        for (const auto& [k, slot] : states_) {
            if (k == key) return slot.get();
        }
        return nullptr;
    }
    std::vector<std::pair<const void*, std::unique_ptr<Slot>>> states_;
};

}  // namespace engine
