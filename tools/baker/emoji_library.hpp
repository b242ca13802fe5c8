// The 3D emoji artwork, read from the npm package by code point. When the package is
// not installed every request gets a drawn stand-in (a coloured disc with a letter) and
// the build carries on with one warning.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "canvas.hpp"
#include "compositor.hpp"

namespace baker {

struct Emoji {
    Canvas image;
    Compositor sampler;
    explicit Emoji(Canvas img) : image(std::move(img)), sampler(image) {}
};

class EmojiLibrary {
public:
    // directory holds files such as 1f414.webp; it may be missing.
    explicit EmojiLibrary(std::string directory);

    // The emoji for a code point such as "1f414"; `name` labels the stand-in.
    const Emoji& get(const std::string& codePoint, const std::string& name);
    bool packageFound() const { return packageFound_; }
    int standIns() const { return standIns_; }

private:
    std::unique_ptr<Emoji> standIn(const std::string& codePoint, const std::string& name) const;

    std::string directory_;
    bool packageFound_ = false;
    int standIns_ = 0;
    std::map<std::string, std::unique_ptr<Emoji>> cache_;
};

}  // namespace baker
