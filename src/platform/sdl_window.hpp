// The game's SDL window: freely resizable and able to go full screen,
// HiDPI-aware, showing the 1280 x 720 design screen letterboxed at any size. Also the one place SDL
// video is started and stopped.
#pragma once

#include <string>

#include "platform/letterbox.hpp"

struct SDL_Window;

namespace platform {

// SDL's video and events, started for as long as this lives: before any
// other part of SDL starts on another thread (the sound device opening on
// its own), as SDL starts its parts one thread at a time. A window opened
// meanwhile shares them.
class SdlVideo {
public:
    // Throws std::runtime_error with SDL's reason when video cannot start.
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

class SdlWindow {
public:
    struct Options {
        std::string title = "Farmstead";
        int width = 1280, height = 720;
        // Headless runs render on SDL's offscreen driver (no display needed).
        bool offscreen = false;
    };

    // Throws std::runtime_error with SDL's reason when video cannot start.
    explicit SdlWindow(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    // Full screen at the desktop's resolution (through the window manager, or
    // by covering the display itself where there is none), or back to the
    // window at the size and place it had.
    void toggleFullscreen();
    bool fullscreen() const;
    // Shrinks a window that does not fit the display's usable area with its
    // frame (a 1280 x 720 window on a 1280 x 720 screen), keeping its shape.
    void keepOnScreen();
    float designWidth() const { return designWidth_; }
    float designHeight() const { return designHeight_; }

    // The letterbox in window coordinates (what mouse events use); the render
    // backend computes its own from the drawable size, which differs on HiDPI.
    Letterbox windowLetterbox() const;
    // The window's size in window coordinates.
    engine::Vec2 size() const;
    engine::Vec2 windowToDesign(float x, float y) const;
    // Normalised touch coordinates (0..1 over the window) -> design pixels.
    engine::Vec2 touchToDesign(float nx, float ny) const;

private:
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    SDL_Window* window_ = nullptr;
    // Whether a window manager will act on a request to go full screen.
    bool windowManagerAnswers() const;

    bool fullscreen_ = false;
    bool coveredByHand_ = false;  // full screen made without a window manager
    Rect windowed_;               // where the window was before it went full screen
    float designWidth_ = 1280, designHeight_ = 720;
};

}  // namespace platform
