#include "engine/short_float.hpp"

#include <cstdio>
#include <cstdlib>

#if !defined(__EMSCRIPTEN__)
#include <charconv>
#include <system_error>
#endif

namespace engine {

double shortFloat(float f) {
    char text[32];
#if defined(__EMSCRIPTEN__)
    // The browser build's libc++ has no floating-point to_chars: the fewest
    // significant digits that read back as the same float give the same text.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(text, nullptr) == f) return std::strtod(text, nullptr);
    }
    return f;
#else
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, f);
    if (ec != std::errc()) return f;
    *end = '\0';
    return std::strtod(text, nullptr);
#endif
}

}  // namespace engine
