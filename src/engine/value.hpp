// A JSON-like value the engine uses to read and write component fields without
// exposing any JSON library in its headers.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Value {
public:
    struct Member;
    using Array = std::vector<Value>;
    using Object = std::vector<Member>;  // keeps the order of the file

    Value();
    Value(std::nullptr_t);
    Value(bool b);
    Value(int i);
    Value(float f);
    Value(double d);
    Value(const char* s);
    Value(std::string s);
    Value(Array a);
    Value(Object o);

    bool isNull() const { return data_.index() == 0; }
    bool isBool() const { return data_.index() == 1; }
    bool isNumber() const { return data_.index() == 2; }
    bool isString() const { return data_.index() == 3; }
    bool isArray() const { return data_.index() == 4; }
    bool isObject() const { return data_.index() == 5; }
    // True for a number with no fractional part.
    bool isInteger() const;

    bool asBool() const { return std::get<bool>(data_); }
    double asNumber() const { return std::get<double>(data_); }
    const std::string& asString() const { return std::get<std::string>(data_); }
    const Array& asArray() const { return std::get<Array>(data_); }
    Array& asArray() { return std::get<Array>(data_); }
    const Object& asObject() const { return std::get<Object>(data_); }
    Object& asObject() { return std::get<Object>(data_); }

    // Member lookup on an object value; null when absent or not an object.
    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value v);  // makes this an object if null

    const char* kindName() const;

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> data_;
};

struct Value::Member {
    std::string key;
    Value value;
};

// Defined once Member is complete: building the variant instantiates the
// destructor of a vector of members, which needs the member type whole
// (clang insists, g++ lets it pass).
inline Value::Value() = default;
inline Value::Value(std::nullptr_t) {}
inline Value::Value(bool b) : data_(b) {}
inline Value::Value(int i) : data_(static_cast<double>(i)) {}
inline Value::Value(float f) : data_(static_cast<double>(f)) {}
inline Value::Value(double d) : data_(d) {}
inline Value::Value(const char* s) : data_(std::string(s)) {}
inline Value::Value(std::string s) : data_(std::move(s)) {}
inline Value::Value(Array a) : data_(std::move(a)) {}
inline Value::Value(Object o) : data_(std::move(o)) {}

}  // namespace engine
