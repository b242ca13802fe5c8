// The field registry: each component type (and each plain record a component
// holds) lists its fields once, by name, in a static describe(Fields<T>&). The
// one list serves scene loading and the state dump. Defaults are the members'
// own initialisers.
//
// JSON forms per field type: bool; int (a whole number); float (a number);
// std::string; Vec2 [x, y]; Vec3 [x, y, z]; Color [r, g, b, a] or "#rrggbb";
// Material (an object {"texture", "offset", "scale", "color"} or the name of a
// material of the file or of assets/materials.json); TemplateRef and ClipRef (a
// name); ObjectRef and ComponentRef<T> ({"ref": "Path/To/Object"} or null);
// enums (a name when EnumNames<E> is specialised, or its number);
// std::vector of any of these (an array); a record with its own describe() (an
// object).
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/material.hpp"
#include "engine/math.hpp"
#include "engine/refs.hpp"
#include "engine/value.hpp"

namespace engine {

// What a field reader needs from the scene loader. fail() throws the loader's
// error, which names the file, the object and the field being read.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    [[noreturn]] virtual void fail(const std::string& message) = 0;
    // Resolves {"ref": path} (or null) into out; may be deferred until every
    // object of the file exists.
    virtual void resolveObject(const Value& v, ObjectRef& out) = 0;
    virtual Material material(const Value& v) = 0;
    // Fails unless a template of that name can be found.
    virtual void checkTemplate(const std::string& name) = 0;
    // Nested names for messages, e.g. missions[2].requiredAmount.
    virtual void pushField(const std::string& name) = 0;
    virtual void popField() = 0;
};

struct FieldInfo {
    std::string name;
    std::string type;
    std::function<void(void* owner, const Value&, LoadContext&)> read;
    std::function<Value(const void* owner)> write;
};

template <class E>
struct EnumNames {
    // Specialise with `static constexpr std::array names{"A", "B", ...};` to let
    // scene files name enum values; values are written as numbers otherwise.
    static constexpr std::array<const char*, 0> names{};
};

template <class V>
struct FieldCodec;  // specialised below for every supported field type

// A rule a field's value must keep beyond its type (a size that cannot be
// negative, a plain asset name); it calls ctx.fail() when broken.
template <class V>
using FieldCheck = void (*)(const V& value, LoadContext& ctx);

// Fails unless `name` is a plain asset name; `what` says what it names.
void requirePlainName(const std::string& name, LoadContext& ctx, const char* what);

// Checks that several components share.
void nonNegative(const Vec3& size, LoadContext& ctx);
void nonNegative(const Vec2& size, LoadContext& ctx);
void positive(const float& size, LoadContext& ctx);
void atLeastOne(const int& count, LoadContext& ctx);
void plainName(const std::string& name, LoadContext& ctx);
void plainNames(const std::vector<std::string>& names, LoadContext& ctx);

template <class T>
class Fields {
public:
    template <class V>
    Fields& field(const char* name, V T::*member,
                  std::type_identity_t<FieldCheck<V>> check = nullptr) {
        FieldInfo info;
        info.name = name;
        info.type = FieldCodec<V>::typeName();
        info.read = [member, check](void* owner, const Value& v, LoadContext& ctx) {
            V& out = static_cast<T*>(owner)->*member;
            FieldCodec<V>::read(v, out, ctx);
            if (check) check(out, ctx);
        };
        info.write = [member](const void* owner) {
            return FieldCodec<V>::write(static_cast<const T*>(owner)->*member);
        };
        list_.push_back(std::move(info));
        return *this;
    }
    const std::vector<FieldInfo>& list() const { return list_; }

private:
    std::vector<FieldInfo> list_;
};

template <class R>
concept Describable = requires(Fields<R>& f) {
    R::describe(f);
};

template <Describable R>
const Fields<R>& fieldsOf() {
    static const Fields<R> fields = [] {
        Fields<R> f;
        R::describe(f);
        return f;
    }();
    return fields;
}

// The number of an enum value: a whole number in [0, count), or any int when
// count is 0.
int readEnumNumber(const Value& v, int count, LoadContext& ctx);

// Reads every present member of an object value into a described record; an
// unknown member fails the load.
void readRecord(const std::vector<FieldInfo>& fields, void* owner, const Value& v,
                LoadContext& ctx);
Value writeRecord(const std::vector<FieldInfo>& fields, const void* owner);

#define FARM_SIMPLE_CODEC(TYPE, NAME)                                  \
    template <>                                                        \
    struct FieldCodec<TYPE> {                                          \
        static const char* typeName() { return NAME; }                 \
        static void read(const Value& v, TYPE& out, LoadContext& ctx); \
        static Value write(const TYPE& in);                            \
    };
FARM_SIMPLE_CODEC(bool, "bool")
FARM_SIMPLE_CODEC(int, "int")
FARM_SIMPLE_CODEC(std::int64_t, "int64")  // whole numbers a double holds exactly
FARM_SIMPLE_CODEC(float, "float")
FARM_SIMPLE_CODEC(std::string, "string")
FARM_SIMPLE_CODEC(Vec2, "Vec2")
FARM_SIMPLE_CODEC(Vec3, "Vec3")
FARM_SIMPLE_CODEC(Color, "Color")
FARM_SIMPLE_CODEC(Material, "Material")
FARM_SIMPLE_CODEC(TemplateRef, "Template")
FARM_SIMPLE_CODEC(ClipRef, "Clip")
FARM_SIMPLE_CODEC(ObjectRef, "Object")
#undef FARM_SIMPLE_CODEC

template <class T>
struct FieldCodec<ComponentRef<T>> {
    static const char* typeName() { return "ComponentRef"; }
    static void read(const Value& v, ComponentRef<T>& out, LoadContext& ctx) {
        FieldCodec<ObjectRef>::read(v, out.object(), ctx);
    }
    static Value write(const ComponentRef<T>& in) {
        return FieldCodec<ObjectRef>::write(in.object());
    }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static const char* typeName() { return "enum"; }
    static void read(const Value& v, E& out, LoadContext& ctx) {
        if (v.isString()) {
            const auto& names = EnumNames<E>::names;
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (v.asString() == names[i]) {
                    out = static_cast<E>(i);
                    return;
                }
            }
            ctx.fail("unknown enum value \"" + v.asString() + "\"");
        }
        const auto& names = EnumNames<E>::names;
        // Without names any int will do; with them, only the numbers they name.
        const int count = names.empty() ? 0 : static_cast<int>(names.size());
        out = static_cast<E>(readEnumNumber(v, count, ctx));
    }
    static Value write(const E& in) { return Value(static_cast<int>(in)); }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static const char* typeName() { return "array"; }
    static void read(const Value& v, std::vector<V>& out, LoadContext& ctx) {
        if (!v.isArray()) ctx.fail(std::string("expected an array, got ") + v.kindName());
        const auto& items = v.asArray();
        out.clear();
        out.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            ctx.pushField("[" + std::to_string(i) + "]");
            FieldCodec<V>::read(items[i], out[i], ctx);
            ctx.popField();
        }
    }
    static Value write(const std::vector<V>& in) {
        Value::Array a;
        for (const auto& x : in) a.push_back(FieldCodec<V>::write(x));
        return Value(std::move(a));
    }
};

template <Describable R>
struct FieldCodec<R> {
    static const char* typeName() { return "record"; }
    static void read(const Value& v, R& out, LoadContext& ctx) {
        readRecord(fieldsOf<R>().list(), &out, v, ctx);
    }
    static Value write(const R& in) { return writeRecord(fieldsOf<R>().list(), &in); }
};

}  // namespace engine
