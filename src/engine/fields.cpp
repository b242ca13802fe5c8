/*
 * Converts values from scene files into typed fields and writes them back for the state dump.
 * readRecord() matches each member of an object to a described field by name, and the field's
 * reader hands the value to the codec of its type, then to its check if it has one. Nested records
 * come back through readRecord(), so reading recurses with the data. Nothing is kept here between
 * calls: the LoadContext carries the trail of field names for messages, and its fail() throws, so
 * code after a failed test never runs with the bad value.
 */
#include "engine/fields.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/asset_name.hpp"
#include "engine/game_object.hpp"
#include "engine/short_float.hpp"

namespace engine {

namespace {
// Single floats, vectors and colours are all written through here, so equal floats look alike
// wherever they stand in a dump.
Value floatValue(float f) {
    return Value(shortFloat(f));
}

// Starts with a comma because it is appended to an "expected ..." phrase; it names the kind of
// value, not the value itself.
std::string got(const Value& v) {
    return std::string(", got ") + v.kindName();
}

// A number as a scene file wrote it, for messages: 1e10 rather than 1.0e+10.
std::string numberText(double d) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", d);
    return text;
}

// The range is tested on the double, before narrowing: 1e39 is refused, while 1e-50 passes and
// becomes 0.
float number(const Value& v, LoadContext& ctx, const char* what) {
    if (!v.isNumber()) ctx.fail(std::string("expected ") + what + got(v));
    // Beyond a float's range the value would turn into infinity.
    const double d = v.asNumber();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        ctx.fail(std::string("expected ") + what + " within the range of a float, got " +
                 numberText(d));
    }
    return static_cast<float>(d);
}

// A whole number in [min, max]; the cast to int is only made once it fits.
int wholeNumber(const Value& v, LoadContext& ctx, int min, int max) {
    const std::string range = " from " + std::to_string(min) + " to " + std::to_string(max);
    if (!v.isInteger()) ctx.fail("expected a whole number" + range + got(v));
    // Every int is exact as a double, so comparing with min and max here loses nothing.
    const double d = v.asNumber();
    if (d < min || d > max) ctx.fail("expected a whole number" + range + ", got " + numberText(d));
    return static_cast<int>(d);
}

// `out` must have room for `count` floats. An element that fails leaves the earlier ones written,
// which is why the vector codecs read into a local array and assign the field only once all have
// passed.
void readNumbers(const Value& v, float* out, std::size_t count, LoadContext& ctx,
                 const char* what) {
    if (!v.isArray() || v.asArray().size() != count)
        ctx.fail(std::string("expected ") + what + got(v));
    for (std::size_t i = 0; i < count; ++i) out[i] = number(v.asArray()[i], ctx, what);
}

// Climbs from the object to its root, putting each parent's name in front: Door in Barn in Farm
// gives "Farm/Barn/Door".
std::string objectPath(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* p = object.transform().parent(); p; p = p->parent()) {
        path = p->gameObject().name() + "/" + path;
    }
    return path;
}

// The caller must have checked that two hex digits stand at `at`; strtol would turn other
// characters into 0 without a complaint.
int hexByte(const std::string& s, std::size_t at) {
    return static_cast<int>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16));
}
}  // namespace

void requirePlainName(const std::string& name, LoadContext& ctx, const char* what) {
    // Length comes first, so an overlong name is reported by its size and not copied into the
    // message.
    if (name.size() > kMaxNameLength) {
        ctx.fail(std::string("expected ") + what + " of at most " + std::to_string(kMaxNameLength) +
                 " characters, got one of " + std::to_string(name.size()));
    }
    if (!isPlainName(name)) {
        ctx.fail(std::string("expected ") + what +
                 " (a plain name, without '/', '\\', ':' or \"..\"), got \"" + name + "\"");
    }
}

// `owner` must be of the type the fields were described for, since each reader casts the bare
// pointer back to it. Members the value leaves out keep what the owner already holds, normally
// their initialisers.
void readRecord(const std::vector<FieldInfo>& fields, void* owner, const Value& v,
                LoadContext& ctx) {
    if (!v.isObject()) ctx.fail("expected an object" + got(v));
    for (const auto& member : v.asObject()) {
        // Pushed before the lookup so that "unknown field" is reported against the offending key.
        ctx.pushField(member.key);
        const FieldInfo* field = nullptr;
        for (const auto& f : fields) {
            if (f.name == member.key) field = &f;
        }
        if (!field) ctx.fail("unknown field");
        field->read(owner, member.value, ctx);
        ctx.popField();
    }
}

// Writes every described field in the order of its description, including those still at their
// defaults.
Value writeRecord(const std::vector<FieldInfo>& fields, const void* owner) {
    Value out = Value::Object{};
    for (const auto& f : fields) out.set(f.name, f.write(owner));
    return out;
}

void FieldCodec<bool>::read(const Value& v, bool& out, LoadContext& ctx) {
    if (!v.isBool()) ctx.fail("expected true or false" + got(v));
    out = v.asBool();
}
Value FieldCodec<bool>::write(const bool& in) {
    return Value(in);
}

void FieldCodec<int>::read(const Value& v, int& out, LoadContext& ctx) {
    out = wholeNumber(v, ctx, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}
Value FieldCodec<int>::write(const int& in) {
    return Value(in);
}

void FieldCodec<std::int64_t>::read(const Value& v, std::int64_t& out, LoadContext& ctx) {
    // Up to here every whole number has its own double; 2^53 + 1 would already round to 2^53.
    constexpr double kExact = 9007199254740992.0;  // 2^53
    if (!v.isInteger() || v.asNumber() < -kExact || v.asNumber() > kExact)
        ctx.fail("expected a whole number of at most 2^53" + got(v));
    out = static_cast<std::int64_t>(v.asNumber());
}
Value FieldCodec<std::int64_t>::write(const std::int64_t& in) {
    // Exact for the range read() accepts.
    return Value(static_cast<double>(in));
}

int readEnumNumber(const Value& v, int count, LoadContext& ctx) {
    if (count == 0) {
        return wholeNumber(v, ctx, std::numeric_limits<int>::min(),
                           std::numeric_limits<int>::max());
    }
    // Numbers are positions in the name list: with three names 2 is accepted and 3 refused.
    return wholeNumber(v, ctx, 0, count - 1);
}

// Like the other checks, runs after the codec has stored the value, so a refused size is already
// in the field when fail() throws. Zero is allowed.
void nonNegative(const Vec3& size, LoadContext& ctx) {
    if (size.x < 0 || size.y < 0 || size.z < 0) {
        ctx.fail("a size cannot be negative, got [" + numberText(size.x) + ", " +
                 numberText(size.y) + ", " + numberText(size.z) + "]");
    }
}

void nonNegative(const Vec2& size, LoadContext& ctx) {
    if (size.x < 0 || size.y < 0) {
        ctx.fail("a size cannot be negative, got [" + numberText(size.x) + ", " +
                 numberText(size.y) + "]");
    }
}

void atLeastOne(const int& count, LoadContext& ctx) {
    if (count < 1) ctx.fail("expected at least 1, got " + std::to_string(count));
}

void positive(const float& size, LoadContext& ctx) {
    // Written as a negated test so that NaN is refused too. A tiny number such as 1e-50 has become
    // 0 by now and fails as well.
    if (!(size > 0)) ctx.fail("a size must be above 0, got " + numberText(size));
}

void plainName(const std::string& name, LoadContext& ctx) {
    requirePlainName(name, ctx, "a name");
}

void plainNames(const std::vector<std::string>& names, LoadContext& ctx) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The array codec has popped its own indices by the time this check runs, so they are
        // pushed again to point the message at the bad name.
        ctx.pushField("[" + std::to_string(i) + "]");
        requirePlainName(names[i], ctx, "a name");
        ctx.popField();
    }
}

void FieldCodec<float>::read(const Value& v, float& out, LoadContext& ctx) {
    out = number(v, ctx, "a number");
}
Value FieldCodec<float>::write(const float& in) {
    return floatValue(in);
}

void FieldCodec<std::string>::read(const Value& v, std::string& out, LoadContext& ctx) {
    if (!v.isString()) ctx.fail("expected a string" + got(v));
    out = v.asString();
}
Value FieldCodec<std::string>::write(const std::string& in) {
    return Value(in);
}

void FieldCodec<Vec2>::read(const Value& v, Vec2& out, LoadContext& ctx) {
    float xy[2];
    readNumbers(v, xy, 2, ctx, "[x, y]");
    out = {xy[0], xy[1]};
}
Value FieldCodec<Vec2>::write(const Vec2& in) {
    return Value(Value::Array{floatValue(in.x), floatValue(in.y)});
}

void FieldCodec<Vec3>::read(const Value& v, Vec3& out, LoadContext& ctx) {
    float xyz[3];
    readNumbers(v, xyz, 3, ctx, "[x, y, z]");
    out = {xyz[0], xyz[1], xyz[2]};
}
Value FieldCodec<Vec3>::write(const Vec3& in) {
    return Value(Value::Array{floatValue(in.x), floatValue(in.y), floatValue(in.z)});
}

void FieldCodec<Color>::read(const Value& v, Color& out, LoadContext& ctx) {
    if (v.isString()) {
        const std::string& s = v.asString();
        // The sizes count the '#', and the digit search starts after it. This must hold before
        // hexByte() is called.
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) ctx.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
        // "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1 because no fourth
        // pair is present.
        out = {hexByte(s, 1) / 255.0f, hexByte(s, 3) / 255.0f, hexByte(s, 5) / 255.0f,
               s.size() == 9 ? hexByte(s, 7) / 255.0f : 1.0f};
        return;
    }
    if (!v.isArray() || (v.asArray().size() != 3 && v.asArray().size() != 4)) {
        ctx.fail("expected a colour [r, g, b, a] or \"#rrggbb\"" + got(v));
    }
    const auto& a = v.asArray();
    // Channels given as numbers are not held to 0..1; only the range of a float limits them.
    out.r = number(a[0], ctx, "a colour channel");
    out.g = number(a[1], ctx, "a colour channel");
    out.b = number(a[2], ctx, "a colour channel");
    out.a = a.size() == 4 ? number(a[3], ctx, "a colour channel") : 1.0f;
}
// Gives four numbers whichever form was read, so a colour loaded from a hex string is dumped as an
// array.
Value FieldCodec<Color>::write(const Color& in) {
    return Value(
        Value::Array{floatValue(in.r), floatValue(in.g), floatValue(in.b), floatValue(in.a)});
}

void FieldCodec<Material>::read(const Value& v, Material& out, LoadContext& ctx) {
    out = ctx.material(v);
}
// Writes the material out in full, even when the scene file gave only its name.
Value FieldCodec<Material>::write(const Material& in) {
    Value out = Value::Object{};
    out.set("texture", in.texture);
    out.set("offset", FieldCodec<Vec2>::write(in.textureOffset));
    out.set("scale", FieldCodec<Vec2>::write(in.textureScale));
    out.set("color", FieldCodec<Color>::write(in.color));
    return out;
}

void FieldCodec<TemplateRef>::read(const Value& v, TemplateRef& out, LoadContext& ctx) {
    if (v.isNull()) {
        out = {};
        return;
    }
    if (!v.isString()) ctx.fail("expected a template name" + got(v));
    // An empty string skips both tests. Otherwise the form of the name is settled first, so
    // checkTemplate() is only asked about plain names.
    if (!v.asString().empty()) {
        requirePlainName(v.asString(), ctx, "a template name");
        ctx.checkTemplate(v.asString());
    }
    out.name = v.asString();
}
Value FieldCodec<TemplateRef>::write(const TemplateRef& in) {
    return in ? Value(in.name) : Value(nullptr);
}

void FieldCodec<ClipRef>::read(const Value& v, ClipRef& out, LoadContext& ctx) {
    if (v.isNull()) {
        out = {};
        return;
    }
    if (!v.isString()) ctx.fail("expected a sound clip name" + got(v));
    // Only the form of the name is tested; unlike a template, a clip is not looked up here.
    if (!v.asString().empty()) requirePlainName(v.asString(), ctx, "a sound clip name");
    out.name = v.asString();
}
Value FieldCodec<ClipRef>::write(const ClipRef& in) {
    return in ? Value(in.name) : Value(nullptr);
}

void FieldCodec<ObjectRef>::read(const Value& v, ObjectRef& out, LoadContext& ctx) {
    // The context may put this off until all objects exist, so `out` must stay where it is in
    // memory and may still be unset on return.
    ctx.resolveObject(v, out);
}
Value FieldCodec<ObjectRef>::write(const ObjectRef& in) {
    if (!in) return Value(nullptr);
    Value out = Value::Object{};
    // The same {"ref": path} form that resolveObject() takes, with the path built from the
    // object's present name and parents.
    out.set("ref", objectPath(*in));
    return out;
}

}  // namespace engine
