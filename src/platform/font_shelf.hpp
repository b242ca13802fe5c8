// The fonts of the asset folder, opened at the line heights labels ask for,
// and the one a label is drawn in: its own font when that draws every
// character of its text, else DejaVu Sans. The desktop renderer draws with it;
// the checks that every text fits its place measure with it, so both agree.
// Starts SDL_ttf for as long as it lives.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace platform {

class PlatformLog;

// Code points of a UTF-8 text; malformed bytes come out as U+FFFD.
std::vector<std::uint32_t> codePoints(const std::string& text);

class FontShelf {
public:
    static constexpr const char* kFallbackFont = "DejaVuSans";

    FontShelf(std::string assetDir, const PlatformLog& log);
    ~FontShelf();
    FontShelf(const FontShelf&) = delete;
    FontShelf& operator=(const FontShelf&) = delete;

    // A font whose line height is `pixels`; null when its file cannot be read
    // (logged once).
    _TTF_Font* font(const std::string& name, int pixels);
    // The font that draws every character of `text`, and its name: `name`'s
    // own, else the fallback (a character no font draws is logged once).
    std::pair<_TTF_Font*, std::string> fontFor(const std::string& name, int pixels,
                                               const std::string& text);
    // Whether `name`'s own font draws every character of `text`.
    bool provides(const std::string& name, const std::string& text);
    // Width and height in pixels of `line` drawn in `font` at `pixels`; none
    // when it cannot be measured.
    std::optional<std::pair<int, int>> lineSize(_TTF_Font* font, const std::string& line) const;

private:
    std::string fontPath(const std::string& name) const;

    std::string assetDir_;
    const PlatformLog& log_;
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;  // null: missing
    std::set<std::string> missingFonts_;
    std::set<std::uint32_t> missingGlyphs_;  // reported once each
};

}  // namespace platform
