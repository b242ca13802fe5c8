/*
 * Shrinks a window size that does not fit by one factor for both sides, the smaller ratio of room
 * to size.
 */
#include "platform/window_fit.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

WindowSize fitWindow(WindowSize wanted, WindowSize usable, int frameWidth, int frameHeight,
                     WindowSize smallest) {
    const int roomW = usable.width - frameWidth, roomH = usable.height - frameHeight;
    // Also keeps the divisions below from a zero divisor.
    if (wanted.width <= 0 || wanted.height <= 0 || roomW <= 0 || roomH <= 0) return wanted;
    if (wanted.width <= roomW && wanted.height <= roomH) return wanted;
    // Scaled down whole, the shape kept.
    const double scale = std::min(static_cast<double>(roomW) / wanted.width,
                                  static_cast<double>(roomH) / wanted.height);
    // Rounds down to stay within the room: 1280x720 in 1000x700 scales by 0.78125 to 1000x562. The
    // 1e-6 saves a pixel when a whole result lands just under.
    auto down = [scale](int v) { return static_cast<int>(std::floor(v * scale + 1e-6)); };
    WindowSize fitted{down(wanted.width), down(wanted.height)};
    fitted.width = std::max(fitted.width, smallest.width);
    fitted.height = std::max(fitted.height, smallest.height);
    return fitted;
}

}  // namespace platform
