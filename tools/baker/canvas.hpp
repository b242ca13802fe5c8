// An RGBA image held in an SDL surface: loading, saving and per-pixel access and blending.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "colour.hpp"

struct SDL_Surface;

namespace baker {

class Canvas {
public:
    Canvas(int width, int height);  // fully transparent
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas& other);
    Canvas(Canvas&&) noexcept = default;
    Canvas& operator=(Canvas&&) noexcept = default;
    ~Canvas();

    // Any format SDL_image reads, converted to RGBA; nullopt (with the SDL error in
    // `error`) when the file is missing or unreadable.
    static std::optional<Canvas> load(const std::string& path, std::string& error);
    bool savePng(const std::string& path, std::string& error) const;

    int width() const { return width_; }
    int height() const { return height_; }

    Colour get(int x, int y) const;
    void set(int x, int y, Colour c);
    // Source-over blend of c at the given coverage; outside pixels are ignored.
    void blend(int x, int y, Colour c, float coverage = 1.0f);
    void clear(Colour c = {});

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const;
    };
    explicit Canvas(SDL_Surface* adopted);
    unsigned char* pixel(int x, int y) const;

    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
    int width_ = 0, height_ = 0;
};

}  // namespace baker
