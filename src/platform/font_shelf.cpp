/*
 * Opens fonts by name and line height, keeps them, and picks one that can draw a given text.
 * fontFor() tries the named font through provides(), which decodes the text with codePoints() and
 * asks for each glyph, and otherwise turns to the fallback. All of them get fonts from font(),
 * whose cache also remembers failures. The shelf owns the fonts, so the pointers it hands out are
 * valid only while it lives.
 */
#include "platform/font_shelf.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "platform/platform_log.hpp"

namespace platform {

namespace {
constexpr const char* kSystemFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

std::vector<std::uint32_t> codePoints(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80           ? 0
                    : (c >> 5) == 0x6  ? 1
                    : (c >> 4) == 0xE  ? 2
                    : (c >> 3) == 0x1E ? 3
                                       : -1;
        // With extra at -1 the sum wraps back to i, so this is false and the test for a negative
        // `extra` catches the bad byte.
        bool truncated = i + static_cast<std::size_t>(extra) + 1 > text.size();
        if (extra < 0 || truncated) {
            out.push_back(0xFFFD);
            // Steps over one byte only, so decoding picks up again at the next possible character.
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For "é", bytes C3 A9, extra is 1: C3 & 1F
        // gives 3, and (3 << 6) | 29 gives E9.
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

FontShelf::FontShelf(std::string assetDir, const PlatformLog& log)
    : assetDir_(std::move(assetDir)), log_(log) {
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
}

FontShelf::~FontShelf() {
    // Fonts must be closed before TTF_Quit(); null entries stand for files that failed to open.
    for (auto& [key, f] : fonts_) {
        if (f) TTF_CloseFont(f);
    }
    TTF_Quit();
}

std::string FontShelf::fontPath(const std::string& name) const {
    std::string path = assetDir_ + "/fonts/" + name + ".ttf";
    // Only the fallback has a second place to look; another name keeps its asset path even if no
    // file is there, and opening it then fails.
    if (name == kFallbackFont && !std::filesystem::exists(path)) return kSystemFallbackFont;
    return path;
}

TTF_Font* FontShelf::font(const std::string& name, int pixels) {
    auto key = std::make_pair(name, pixels);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    std::string path = fontPath(name);
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixels);
    if (!f) {
        // The cache is keyed by name and size, so a missing font fails again at each new size;
        // this set keeps it to one warning per name.
        if (missingFonts_.insert(name).second) {
            log_.warning("font \"" + name + "\" cannot be loaded from " + path + ": " +
                         TTF_GetError() + "; using " + kFallbackFont);
        }
    } else if (int height = TTF_FontHeight(f); height > 0 && height != pixels) {
        // Point sizes are not line heights; rescale once so lines are `pixels` tall.
        int points = std::max(
            1, static_cast<int>(std::lround(static_cast<double>(pixels) * pixels / height)));
        // For 32 pixels, a font that measures 38 tall at size 32 is set to 32 * 32 / 38, rounded
        // to 27.
        TTF_SetFontSize(f, points);
    }
    // Null is stored too, so a failed file is not opened again for this size.
    fonts_.emplace(key, f);
    return f;
}

bool FontShelf::provides(const std::string& name, const std::string& text) {
    // Whether a font draws a character does not hang on its size.
    TTF_Font* f = font(name, 32);
    if (!f) return false;
    for (std::uint32_t cp : codePoints(text)) {
        // Control characters such as line breaks have no glyph to look for, so they don't count
        // against the font.
        if (cp >= 0x20 && !TTF_GlyphIsProvided32(f, cp)) return false;
    }
    return true;
}

std::pair<TTF_Font*, std::string> FontShelf::fontFor(const std::string& name, int pixels,
                                                     const std::string& text) {
    TTF_Font* primary = font(name, pixels);
    // The fallback skips this test and goes on below, where characters it lacks are reported.
    if (primary && name != kFallbackFont && provides(name, text)) return {primary, name};
    TTF_Font* fallback = font(kFallbackFont, pixels);
    // No font draws it: a box shows in the game, so name the character once.
    for (std::uint32_t cp : codePoints(text)) {
        // The insert comes last, so a character is marked as reported only once it is known to be
        // missing.
        if (fallback && cp >= 0x20 && !TTF_GlyphIsProvided32(fallback, cp) &&
            missingGlyphs_.insert(cp).second) {
            char hex[16];
            SDL_snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            log_.warning(std::string("no font draws ") + hex + " in \"" + text +
                         "\": use an image for it");
        }
    }
    // Still null if the fallback itself could not be opened, so callers must check.
    return {fallback, kFallbackFont};
}

std::optional<std::pair<int, int>> FontShelf::lineSize(TTF_Font* f, const std::string& line) const {
    int width = 0, height = 0;
    if (!f || TTF_SizeUTF8(f, line.c_str(), &width, &height) != 0) return std::nullopt;
    return std::pair{width, height};
}

}  // namespace platform
