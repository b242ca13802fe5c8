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

namespace engine {

struct ComponentType {
    std::string name;
    int executionOrder = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
};

struct StaticValue {
    std::string name;  // "Class.field"
    std::function<Value()> read;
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

    template <class V>
    void addStatic(const std::string& name, V* value) {
        statics_.push_back({name, [value] { return FieldCodec<V>::write(*value); }});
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
