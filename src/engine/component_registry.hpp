// Every component type the scene files may name: how to make one, its fields,
// and its execution order (smaller steps first; ties by creation order). Also
// the class-wide values the state dump shows as "Class.field".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/scene.hpp"

namespace engine {

struct ComponentType {
    std::string name;
    int executionOrder = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
};

class Engine;
// The loaded scene of a running engine (for the readers below).
const Scene& loadedScene(const Engine& engine);

struct StaticValue {
    std::string name;  // "Class.field"
    std::function<Value(const Engine&)> read;
};

class ComponentRegistry {
public:
    // Registers the engine's own components (Camera, SpriteRenderer, ...).
    ComponentRegistry();

    template <class T>
    void add(const std::string& name, int executionOrder = 0) {
        ComponentType type;
        type.name = name;
        type.executionOrder = executionOrder;
        type.create = [] { return std::make_unique<T>(); };
        Fields<T> f;
        T::describe(f);
        type.fields = f.list();
        addType(std::move(type));
    }

    // A dump value read from the scene's state slot of type S; a scene that
    // has not made one shows S's default.
    template <class S, class V>
    void addStatic(const std::string& name, V S::*member) {
        statics_.push_back({name, [member](const Engine& engine) {
                                const S* state = loadedScene(engine).findState<S>();
                                return FieldCodec<V>::write(state ? state->*member : S{}.*member);
                            }});
    }
    void addStatic(const std::string& name, std::function<Value(const Engine&)> read) {
        statics_.push_back({name, std::move(read)});
    }

    const ComponentType* find(const std::string& name) const;
    // The registered type of a component made in code (addComponent<T>()).
    const ComponentType* findByType(const std::type_info& type) const;
    const std::vector<StaticValue>& statics() const { return statics_; }
    const std::map<std::string, ComponentType>& types() const { return types_; }

private:
    void addType(ComponentType type);
    std::map<std::string, ComponentType> types_;
    std::vector<StaticValue> statics_;
    std::map<std::type_index, std::string> byType_;
};

}  // namespace engine
