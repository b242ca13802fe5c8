/*
 * Keeps an image as 8-bit RGBA bytes in an SDL surface and hands its pixels out as float colours.
 * Creating, loading and copying all produce an RGBA32 surface, because the raw byte access relies
 * on four bytes per pixel in R, G, B, A order. get, set and blend each test the range before
 * touching memory, and blend is built on the other two.
 */
#include "canvas.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cassert>
#include <cmath>

namespace baker {

namespace {
unsigned char toByte(float v) {
    // Clamping has to come before the cast, since a byte would wrap: 1.2 gives 306, which would be
    // stored as 50.
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void Canvas::SurfaceDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

Canvas::Canvas(SDL_Surface* adopted) : surface_(adopted), width_(adopted->w), height_(adopted->h) {}

Canvas::Canvas(int width, int height)
    : Canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
    assert(surface_ && "out of memory creating a canvas");
    clear();
}

Canvas::Canvas(const Canvas& other)
    : Canvas(SDL_ConvertSurfaceFormat(other.surface_.get(), SDL_PIXELFORMAT_RGBA32, 0)) {}

Canvas& Canvas::operator=(const Canvas& other) {
    // The copy is complete before the move assignment releases the old surface.
    if (this != &other) *this = Canvas(other);
    return *this;
}

Canvas::~Canvas() = default;

std::optional<Canvas> Canvas::load(const std::string& path, std::string& error) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        error = IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    return Canvas(rgba);
}

bool Canvas::savePng(const std::string& path, std::string& error) const {
    if (IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

unsigned char* Canvas::pixel(int x, int y) const {
    // pitch is a row's length in bytes and may exceed width * 4, so rows are stepped by it.
    // Callers must check the range first.
    return static_cast<unsigned char*>(surface_->pixels) + y * surface_->pitch + x * 4;
}

Colour Canvas::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const unsigned char* p = pixel(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Canvas::set(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    unsigned char* p = pixel(x, y);
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

void Canvas::blend(int x, int y, Colour c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0.0f) return;
    Colour d = get(x, y);
    float oa = sa + d.a * (1 - sa);
    if (oa <= 0.0f) return;
    // Stored colours are not premultiplied, so the weighted sum is divided by the new alpha:
    // half-opaque white over half-opaque black gives alpha 0.75 and channels of 0.5 / 0.75, about
    // 0.67.
    auto channel = [&](float s, float dc) { return (s * sa + dc * d.a * (1 - sa)) / oa; };
    set(x, y, {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), oa});
}

void Canvas::clear(Colour c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) set(x, y, c);
}

}  // namespace baker
