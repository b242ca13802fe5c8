#include "platform/sdl_window.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/window_fit.hpp"

namespace platform {

SdlVideo::SdlVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("SDL video cannot start: ") + SDL_GetError());
    }
}

SdlVideo::~SdlVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SdlWindow::SdlWindow(const Options& options)
    : designWidth_(static_cast<float>(options.width)),
      designHeight_(static_cast<float>(options.height)) {
    if (options.offscreen) {
        // Must be set before SDL starts; the offscreen driver needs no X server.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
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
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open the window: " + reason);
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    if (!options.offscreen) keepOnScreen();
}

void SdlWindow::keepOnScreen() {
    if (fullscreen_) return;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    // Unknown (no window manager, or not framed yet): no frame.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const WindowSize fitted = fitWindow({w, h}, {usable.w, usable.h}, left + right, top + bottom);
    if (fitted == WindowSize{w, h}) return;
    SDL_SetWindowSize(window_, fitted.width, fitted.height);
    SDL_SetWindowPosition(window_, usable.x + left + (usable.w - left - right - fitted.width) / 2,
                          usable.y + top + (usable.h - top - bottom - fitted.height) / 2);
}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::fullscreen() const {
    return fullscreen_;
}

bool SdlWindow::windowManagerAnswers() const {
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) return true;
    // An X window manager frames the game's window (its frame sizes are known
    // once the window is shown); a bare X server leaves it unframed.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return true;
    return top != 0 || left != 0 || bottom != 0 || right != 0;
}

void SdlWindow::toggleFullscreen() {
    // Kept here, not read back from the window: without a window manager the
    // flag may not show, and the second press must still lead back.
    if (!fullscreen_) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        if (windowManagerAnswers()) {
            fullscreen_ = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
            return;
        }
        // With no window manager nobody acts on the request: SDL would take
        // the window for display-sized while it kept its size, and draw a
        // zoomed corner of the game into it. Cover the display by hand.
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) return;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        fullscreen_ = coveredByHand_ = true;
        return;
    }
    if (coveredByHand_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
    }
    fullscreen_ = coveredByHand_ = false;
    // Put back where it was: nothing else does without a window manager.
    if (windowed_.w > 0 && windowed_.h > 0) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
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
