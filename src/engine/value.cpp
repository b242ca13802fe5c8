/*
 * Lookup, update and description of a Value. Objects are plain vectors of members, so find and set
 * scan linearly and stop at the first match.
 */
#include "engine/value.hpp"

#include <cmath>

namespace engine {

bool Value::isInteger() const {
    if (!isNumber()) return false;
    double d = asNumber();
    // The finite test is needed because floor(infinity) equals infinity.
    return std::isfinite(d) && std::floor(d) == d;
}

const Value* Value::find(const std::string& key) const {
    if (!isObject()) return nullptr;
    for (const auto& m : asObject()) {
        if (m.key == key) return &m.value;
    }
    return nullptr;
}

void Value::set(const std::string& key, Value v) {
    // Only null turns into an object; on any other non-object kind asObject() throws
    // std::bad_variant_access.
    if (isNull()) data_ = Object{};
    auto& members = asObject();
    for (auto& m : members) {
        if (m.key == key) {
            m.value = std::move(v);
            return;
        }
    }
    members.push_back({key, std::move(v)});
}

const char* Value::kindName() const {
    // The case numbers follow the order of the variant's alternatives.
    switch (data_.index()) {
        case 0:
            return "null";
        case 1:
            return "a boolean";
        case 2:
            return isInteger() ? "a whole number" : "a number with a fraction";
        case 3:
            return "a string";
        case 4:
            return "an array";
        default:
            return "an object";
    }
}

}  // namespace engine
