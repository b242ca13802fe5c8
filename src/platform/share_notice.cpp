/*
 * Holds one timed message and draws it in a box near the bottom of the area, with empty text
 * meaning there is nothing to draw.
 */
#include "platform/share_notice.hpp"

#include "engine/render_backend.hpp"
#include "platform/overlay_painter.hpp"

namespace platform {

namespace {

const engine::Color kNoticeBack{0.1f, 0.12f, 0.16f, 0.92f};
const engine::Color kNoticeText{1, 1, 1, 1};
const engine::Color kFailBack{0.55f, 0.14f, 0.12f, 0.94f};

}  // namespace

void ShareNotice::show(std::string text, bool failed) {
    // Replaces a message still showing and restarts the full countdown.
    text_ = std::move(text);
    failed_ = failed;
    left_ = kSeconds;
}

void ShareNotice::advance(float unscaledDt) {
    if (left_ <= 0) return;
    left_ -= unscaledDt;
    if (left_ <= 0) text_.clear();
}

void ShareNotice::draw(engine::DrawList& list, const engine::ScreenArea& area) const {
    if (text_.empty()) return;
    // An area of 1280 x 720 at the origin puts the box at (192, 570), 30 above the bottom edge.
    const ScreenRect box{area.x + area.width / 2 - 448, area.y + area.height - 150, 896, 120};
    addBox(list, box, failed_ ? kFailBack : kNoticeBack);
    addText(list, text_, box.centre(), 30, kNoticeText);
}

}  // namespace platform
