/*
 * Owns SDL's video and event subsystems together with one window, and converts pointer positions
 * to design pixels. The constructor picks drivers, starts the subsystems, then opens the window;
 * the destructor undoes the last two in reverse. Conversions ask SDL for the current size on each
 * call, so they follow a resize with no cached state to refresh.
 */
#include "platform/sdl_window.hpp"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

namespace platform {

SdlWindow::SdlWindow(const Options& options)
    : designWidth_(static_cast<float>(options.width)),
      designHeight_(static_cast<float>(options.height)) {
    if (options.offscreen) {
        // Must be set before SDL starts; the offscreen driver needs no X server.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The last argument overwrites a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("SDL video cannot start: ") + SDL_GetError());
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        // Copied first because stopping SDL can change its error text. A throwing constructor
        // never reaches the destructor, so the subsystems are stopped here.
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open the window: " + reason);
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::fullscreen() const {
    // The desktop flag includes the plain full screen bit, so either kind of full screen counts.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Letterbox SdlWindow::windowLetterbox() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::fit(static_cast<float>(w), static_cast<float>(h), designWidth_,
                          designHeight_);
}

engine::Vec2 SdlWindow::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Vec2 SdlWindow::windowToDesign(float x, float y) const {
    return windowLetterbox().windowToDesign(x, y);
}

engine::Vec2 SdlWindow::touchToDesign(float nx, float ny) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // In a 1600 x 900 window, a touch at (0.5, 0.5) becomes window point (800, 450), then takes
    // the same path as the mouse.
    return windowToDesign(nx * static_cast<float>(w), ny * static_cast<float>(h));
}

}  // namespace platform
