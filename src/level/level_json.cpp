/*
 * Turns a LevelJson tree into scene text, reads one from a file and compares two by meaning.
 * Writing takes two passes: appendValue walks the tree with lists and objects spread over lines,
 * then withShortLists scans that finished text and folds short flat lists, relying on the layout
 * of the first pass. Numbers go through numberText, which takes the library's digits, lets
 * shortenDigits drop those not needed and lays out the rest by its own rule. The functions keep no
 * state between calls.
 */
#include "level/level_json.hpp"

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

namespace game {

namespace {

bool isNumberLike(const LevelJson& v) {
    return v.is_number() || v.is_boolean();
}

double numberOf(const LevelJson& v) {
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    return v.get<double>();
}

void appendString(std::string& out, const std::string& text) {
    // ASCII only: everything else as \u escapes (a pair for characters past
    // the first 65,536), as the scenes have always been written.
    static const char* const hex = "0123456789abcdef";
    // Writes only the low 16 bits, as four hex digits with the highest first, so a larger code
    // must be split before it comes here.
    auto escape = [&](unsigned code) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += hex[(code >> shift) & 0xF];
    };
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                default:
                    if (c < 0x20)
                        escape(c);
                    else
                        out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        unsigned code = c & (0x3Fu >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        i += static_cast<std::size_t>(extra) + 1;
        if (code >= 0x10000) {
            code -= 0x10000;
            escape(0xD800 + (code >> 10));
            escape(0xDC00 + (code & 0x3FF));
        } else {
            escape(code);
        }
    }
    out += '"';
}

// Puts no indent before the value and no line break after it, because the caller has already
// placed its first line. `depth` sets the lines that follow: two spaces a level for the closing
// bracket, two more for the items.
void appendValue(std::string& out, const LevelJson& v, int depth) {
    const std::string inner(static_cast<std::size_t>(2 * (depth + 1)), ' ');
    const std::string outer(static_cast<std::size_t>(2 * depth), ' ');
    if (v.is_object()) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto& [key, item] : v.items()) {
            if (!first) out += ",\n";
            first = false;
            out += inner;
            appendString(out, key);
            out += ": ";
            appendValue(out, item, depth + 1);
        }
        out += "\n" + outer + "}";
    } else if (v.is_array()) {
        if (v.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        bool first = true;
        for (const auto& item : v) {
            if (!first) out += ",\n";
            first = false;
            out += inner;
            appendValue(out, item, depth + 1);
        }
        out += "\n" + outer + "]";
    } else if (v.is_string()) {
        appendString(out, v.get<std::string>());
    } else if (v.is_boolean()) {
        out += v.get<bool>() ? "true" : "false";
    } else if (v.is_null()) {
        out += "null";
    } else {
        out += numberText(v);
    }
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isNumberChar(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' ||
           c == '+' || c == '-';
}

// One list item at `i`: a number's characters or a name without a line break.
bool skipItem(std::string_view text, std::size_t& i) {
    const std::size_t start = i;
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t j = i;
    while (j < text.size() && isNumberChar(text[j])) ++j;
    if (j > i) {
        i = j;
        return true;
    }
    // A lone minus is no number, so the scan goes back to the start, where only a quote can still
    // open an item.
    i = start;
    if (i >= text.size() || text[i] != '"') return false;
    j = i + 1;
    while (j < text.size() && text[j] != '"' && text[j] != '\n') ++j;
    if (j >= text.size() || text[j] != '"') return false;
    i = j + 1;
    return true;
}

// The list of numbers or names opening at `open` ('['): where its items
// start and end and where the list ends, or nothing.
bool shortList(std::string_view text, std::size_t open, std::size_t& first, std::size_t& last,
               std::size_t& close) {
    std::size_t i = open + 1;
    while (i < text.size() && isSpace(text[i])) ++i;
    first = i;
    if (!skipItem(text, i)) return false;
    last = i;
    // Moves past a comma only when an item follows it. Otherwise `i` stays on the comma and the
    // check for ']' below refuses the list: in [1, true] the word true is no item, so that list
    // stays spread out.
    for (;;) {
        std::size_t j = i;
        if (j < text.size() && text[j] == ',') {
            ++j;
            while (j < text.size() && isSpace(text[j])) ++j;
            if (skipItem(text, j)) {
                i = j;
                last = i;
                continue;
            }
        }
        break;
    }
    while (i < text.size() && isSpace(text[i])) ++i;
    if (i >= text.size() || text[i] != ']') return false;
    close = i;
    return true;
}

std::string stripped(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && isSpace(s[a])) ++a;
    while (b > a && isSpace(s[b - 1])) --b;
    return std::string(s.substr(a, b - a));
}

// Lists of numbers or names under 90 characters drawn on one line.
std::string withShortLists(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t first = 0, last = 0, close = 0;
        // The limit is measured on the spread-out text, line breaks and indents included: 1, 2 and
        // 3 at an indent of four take 15 characters here and 7 once folded. The same items may
        // therefore fold near the root and stay spread deeper down.
        if (text[i] == '[' && shortList(text, i, first, last, close) && last - first < 90) {
            const std::string_view items(text.data() + first, last - first);
            out += '[';
            std::size_t from = 0;
            for (;;) {
                const std::size_t comma = items.find(',', from);
                // Each piece after the first starts with the line break and indent written behind
                // the comma; stripping them is what brings the list onto one line.
                out += stripped(items.substr(
                    from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
                if (comma == std::string_view::npos) break;
                out += ", ";
                from = comma + 1;
            }
            out += ']';
            i = close + 1;
        } else if (text[i] == '[' && shortList(text, i, first, last, close)) {
            out.append(text, i, close + 1 - i);
            i = close + 1;
        } else {
            // The bracket of a list that holds lists or objects lands here too and is copied
            // alone, so the inner lists get their own try as the scan goes on.
            out += text[i++];
        }
    }
    return out;
}

// The library's digits read back as the number but are now and then longer
// than they need be (2.4999999999999998e22 for 2.5e22): the fewest digits
// that still read back as `x`, rounded to the nearer when two lengths tie.
void shortenDigits(double x, std::string& digits, int& decimalPoint) {
    // Reads the digits as 0.d times ten to the `point` and asks for exactly the same double, not a
    // near one.
    auto readsBack = [&](const std::string& d, int point) {
        const std::string text = "0." + d + "e" + std::to_string(point);
        try {
            return LevelJson::parse(text).get<double>() == x;
        } catch (const nlohmann::json::exception&) {
            return false;  // past the largest number
        }
    };
    // Goes from one digit upwards, so the first hit is the shortest; with no hit the digits stay
    // as they came. For 2.4999999999999998e22 one digit offers 2 and 3, both wrong; two offer 24
    // and 25, and 0.25e23 reads back.
    for (std::size_t n = 1; n < digits.size(); ++n) {
        std::string down = digits.substr(0, n);
        std::string up = down;
        int upPoint = decimalPoint;
        int i = static_cast<int>(n) - 1;
        while (i >= 0 && up[static_cast<std::size_t>(i)] == '9')
            up[static_cast<std::size_t>(i--)] = '0';
        // All the digits were nines and rolled over: 99 became 00, grows to 100 and is cut back to
        // 10, with the point moved up one to keep the value (0.99 to 0.10e1).
        if (i < 0) {
            up.insert(up.begin(), '1');
            up.pop_back();
            ++upPoint;
        } else {
            ++up[static_cast<std::size_t>(i)];
        }
        // The first digit cut off decides which neighbour is tried first, so the nearer one wins
        // when both read back.
        const bool nearerUp = digits[n] >= '5';
        for (int pass = 0; pass < 2; ++pass) {
            const bool tryUp = (pass == 0) == nearerUp;
            if (tryUp ? readsBack(up, upPoint) : readsBack(down, decimalPoint)) {
                digits = tryUp ? up : down;
                if (tryUp) decimalPoint = upPoint;
                while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
                return;
            }
        }
    }
}

}  // namespace

bool sameValue(const LevelJson& a, const LevelJson& b) {
    if (isNumberLike(a) && isNumberLike(b)) {
        // Two integers are compared without going through double, which cannot tell
        // 9007199254740993 from 9007199254740992.
        if (a.is_number_integer() && b.is_number_integer())
            return a.get<std::int64_t>() == b.get<std::int64_t>();
        return numberOf(a) == numberOf(b);
    }
    if (a.type() != b.type()) return false;
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameValue(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // Keys are unique within an object, so with equal sizes it is enough to look up the keys
        // of `a` in `b`.
        for (const auto& [key, item] : a.items()) {
            const auto other = b.find(key);
            if (other == b.end() || !sameValue(item, *other)) return false;
        }
        return true;
    }
    return a == b;
}

std::string numberText(const LevelJson& number) {
    if (!number.is_number_float()) return number.dump();
    const double x = number.get<double>();
    // The library's shortest digits, laid out by one fixed rule.
    const std::string shortest = LevelJson(x).dump();
    std::string_view s = shortest;
    std::string sign;
    if (!s.empty() && s[0] == '-') {
        sign = "-";
        s.remove_prefix(1);
    }
    const std::size_t e = s.find_first_of("eE");
    const std::string_view mantissa = s.substr(0, e);
    int exponent = e == std::string_view::npos ? 0 : std::stoi(std::string(s.substr(e + 1)));
    std::string digits;
    int point = -1;
    for (char c : mantissa) {
        if (c == '.')
            point = static_cast<int>(digits.size());
        else
            digits += c;
    }
    // Without a dot, as in 1e+22, the point stands after the last digit.
    if (point < 0) point = static_cast<int>(digits.size());
    // Leading zeros move the point; trailing ones say nothing.
    std::size_t lead = 0;
    while (lead + 1 < digits.size() && digits[lead] == '0') ++lead;
    // 0.00015 arrives as 000015 with the point at 1; dropping four zeros leaves 15 and a point of
    // -3, the same value as 0.15e-3.
    digits.erase(0, lead);
    point -= static_cast<int>(lead);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") return sign + "0.0";
    int decimalPoint = point + exponent;  // value = 0.digits * 10^decimalPoint
    shortenDigits(std::abs(x), digits, decimalPoint);
    const int n = static_cast<int>(digits.size());
    // The point is one more than the printed exponent: -4 gives 1e-05 and 17 gives 1e+16, while
    // 0.0001 (point -3) and 1e15 (point 16) stay in plain form.
    if (decimalPoint <= -4 || decimalPoint > 16) {
        std::string out = sign + digits.substr(0, 1);
        if (n > 1) out += "." + digits.substr(1);
        const int exp10 = decimalPoint - 1;
        out += exp10 < 0 ? "e-" : "e+";
        const int magnitude = exp10 < 0 ? -exp10 : exp10;
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    if (decimalPoint <= 0)
        return sign + "0." + std::string(static_cast<std::size_t>(-decimalPoint), '0') + digits;
    // 1500.0 is held as 15 with the point at 4, so two zeros are put back; the ".0" makes it read
    // as a float again, not an integer.
    if (decimalPoint >= n)
        return sign + digits + std::string(static_cast<std::size_t>(decimalPoint - n), '0') + ".0";
    return sign + digits.substr(0, static_cast<std::size_t>(decimalPoint)) + "." +
           digits.substr(static_cast<std::size_t>(decimalPoint));
}

std::string sceneText(const LevelJson& value) {
    std::string out;
    appendValue(out, value, 0);
    return withShortLists(out);
}

LevelJson readLevelJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelWriteError("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    // An empty or malformed file fails in the parser; rethrowing gives callers the same error type
    // as for a file that cannot be opened.
    try {
        return LevelJson::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        throw LevelWriteError(path + ": " + e.what());
    }
}

}  // namespace game
