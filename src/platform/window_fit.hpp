// How big the game's window opens: the size asked for, unless the display's
// usable area (less the window manager's frame) is smaller; then the largest
// size of the same shape that fits, so no edge of the game is hidden behind
// the screen's edge or a panel.
#pragma once

namespace platform {

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// `frameWidth` and `frameHeight` are the frame's left plus right and top plus
// bottom parts (0 where there is no window manager). Never below `smallest`.
WindowSize fitWindow(WindowSize wanted, WindowSize usable, int frameWidth, int frameHeight,
                     WindowSize smallest = {320, 180});

}  // namespace platform
