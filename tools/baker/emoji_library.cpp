/*
 * Serves emoji pictures from a directory of WebP files and keeps what it has loaded, so a code
 * point is read or drawn once per library. The constructor settles whether the directory exists;
 * get then looks in the cache, tries the files, and falls back on standIn. Each fallback raises a
 * counter that the main program reads after baking to decide whether the result is complete.
 */
#include "emoji_library.hpp"

#include <filesystem>
#include <iostream>

#include "noise.hpp"
#include "painter.hpp"
#include "stroke_font.hpp"

namespace baker {

namespace {
constexpr int kArtSize = 256;  // the package's images are 256 px squares
}

EmojiLibrary::EmojiLibrary(std::string directory) : directory_(std::move(directory)) {
    packageFound_ = std::filesystem::is_directory(directory_);
    if (!packageFound_) {
        std::cerr << "farm_baker: warning: npm package @lobehub/fluent-emoji-3d not found in "
                  << directory_ << "; drawing placeholder art. Run `npm ci` in the repository "
                  << "root to get the real textures.\n";
    }
}

const Emoji& EmojiLibrary::get(const std::string& codePoint, const std::string& name) {
    auto found = cache_.find(codePoint);
    if (found != cache_.end()) return *found->second;

    std::unique_ptr<Emoji> emoji;
    if (packageFound_) {
        // Some names carry the fe0f variation selector: 2705 is tried as 2705.webp, then as
        // 2705-fe0f.webp.
        for (const char* suffix : {".webp", "-fe0f.webp"}) {
            std::string error;
            auto image = Canvas::load(directory_ + "/" + codePoint + suffix, error);
            if (image) {
                emoji = std::make_unique<Emoji>(std::move(*image));
                break;
            }
        }
        if (!emoji)
            std::cerr << "farm_baker: warning: emoji " << codePoint << " (" << name
                      << ") is not in the package; using a placeholder\n";
    }
    if (!emoji) {
        emoji = standIn(codePoint, name);
        ++standIns_;
    }
    return *cache_.emplace(codePoint, std::move(emoji)).first->second;
}

std::unique_ptr<Emoji> EmojiLibrary::standIn(const std::string& codePoint,
                                             const std::string& name) const {
    Canvas img(kArtSize, kArtSize);
    Painter painter(img);
    std::uint32_t seed = 0;
    // The colour depends on the code point alone, so it repeats between runs. For the text "26"
    // the seed is 50 * 31 + 54 = 1604; longer texts may wrap, which unsigned arithmetic allows.
    for (char ch : codePoint) seed = seed * 31 + static_cast<unsigned char>(ch);
    Noise pick(seed);
    Colour base = Colour::mix(Colour::hex(0xf2994a), Colour::hex(0x56ccf2), pick.hash(1));
    base = Colour::mix(base, Colour::hex(0x6fcf97), pick.hash(2) * 0.6f);
    Vec2 c{kArtSize / 2.0f, kArtSize / 2.0f};
    painter.fill(Shape::circle(c, 112),
                 radialGradient({c.x - 30, c.y - 40}, 170,
                                {{0, base.lighter(0.35f)}, {1, base.lighter(-0.25f)}}));
    painter.stroke(Shape::circle(c, 108), 8, base.lighter(-0.4f));
    StrokeFont::drawLetter(painter, name.empty() ? '?' : name[0], c, 120, Colour::hex(0xffffff));
    return std::make_unique<Emoji>(std::move(img));
}

}  // namespace baker
