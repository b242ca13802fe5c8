/*
 * Takes a pretend video advert round a cycle of loading, ready, on screen and answered. show()
 * uses up the ready video and starts its countdown, beginFrame advances the load or the countdown
 * and turns taps into end(), and end() sets up the next load. Results are posted to a queue, so
 * show() and end() return before the game's callback runs. Drawing and tap tests take their
 * rectangles from the same two button methods, so the two cannot drift apart.
 */
#include "platform/sandbox_video_ads.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input.hpp"
#include "engine/render_backend.hpp"
#include "platform/platform_log.hpp"

namespace platform {

namespace {
const engine::Color kBackdrop{0.07f, 0.09f, 0.12f, 1};
const engine::Color kText{1, 1, 1, 1};
const engine::Color kDim{0.7f, 0.74f, 0.8f, 1};
const engine::Color kSkip{0.35f, 0.38f, 0.44f, 1};
const engine::Color kBarBack{0.2f, 0.23f, 0.28f, 1};
const engine::Color kBarFill{0.98f, 0.75f, 0.2f, 1};
}  // namespace

SandboxVideoAds::SandboxVideoAds(SandboxMode mode, const PlatformLog& log)
    : mode_(mode), log_(log) {}

void SandboxVideoAds::initialize(const std::string& gameId, bool testMode) {
    // A repeated call must not restart a load that is already counting down.
    if (initialized_) return;
    initialized_ = true;
    loadLeft_ = kLoadSeconds;
    log_.info("test video adverts started for game " + gameId + (testMode ? " in test mode" : ""));
}

// The placement is ignored: one loaded video serves whichever is asked for.
bool SandboxVideoAds::isReady(const std::optional<std::string>&) const {
    return initialized_ && ready_ && !showing_;
}

void SandboxVideoAds::show(const std::optional<std::string>& placementId,
                           const engine::ShowOptions& options) {
    ++showRequests_;
    if (!isReady(placementId)) {
        log_.warning("test video advert asked for while none is ready");
        // Copied because the queued lambda runs after this call, when the caller's options may be
        // gone.
        auto callback = options.resultCallback;
        answers_.post([callback] {
            if (callback) callback(engine::ShowResult::Failed);
        });
        return;
    }
    ready_ = false;
    showing_ = Showing{options, kVideoSeconds};
}

// Works in both modes. Called while a video is showing, it makes the next one ready as soon as
// that video ends, with no load wait.
bool SandboxVideoAds::makeReady() {
    if (!initialized_) return false;
    ready_ = true;
    return true;
}

bool SandboxVideoAds::end(engine::ShowResult result) {
    if (!showing_) return false;
    // Taken out first, since the reset below destroys the options that hold it.
    auto callback = showing_->options.resultCallback;
    showing_.reset();
    // Only Interactive mode counts this down; in Scripted mode the next video waits for
    // makeReady().
    loadLeft_ = kLoadSeconds;
    answers_.post([callback, result] {
        if (callback) callback(result);
    });
    return true;
}

// The left edge lies 300 in from the right and the button is 260 wide, which leaves a margin of
// 40, the same as below it.
ScreenRect SandboxVideoAds::skipButton() const {
    // Wide enough for the longest language's word for it.
    return {area_.x + area_.width - 300, area_.y + 40, 260, 64};
}

ScreenRect SandboxVideoAds::closeButton() const {
    return {area_.x + area_.width / 2 - 128, area_.y + area_.height * 0.2f, 256, 96};
}

void SandboxVideoAds::beginFrame(float unscaledDt, engine::Input& input) {
    // Drained before taps are handled, so a result posted further down waits for the next call.
    answers_.drain();
    if (mode_ == SandboxMode::Interactive && initialized_ && !ready_ && !showing_) {
        loadLeft_ -= unscaledDt;
        if (loadLeft_ <= 0) ready_ = true;
    }
    if (!showing_) return;
    // The video covers the game: nothing behind it hears the pointer.
    const auto tap = releasedPointer(input);
    input.claimPointer();
    if (showing_->remaining > 0) {
        // Stopping at zero keeps the progress bar from growing past its full width. The branch was
        // chosen before the subtraction, so a tap on Skip in the very frame the countdown runs out
        // still counts as skipped.
        showing_->remaining = std::max(0.0f, showing_->remaining - unscaledDt);
        if (tap && skipButton().contains(*tap)) end(engine::ShowResult::Skipped);
    } else if (tap && closeButton().contains(*tap)) {
        end(engine::ShowResult::Finished);
    }
}

void SandboxVideoAds::drawOver(engine::DrawList& list) const {
    if (!showing_) return;
    const float w = area_.width, h = area_.height;
    // Points across the visible screen, from its bottom-left corner.
    auto at = [this, w, h](float fx, float fy) {
        return engine::Vec2{area_.x + w * fx, area_.y + h * fy};
    };
    addBox(list, {area_.x, area_.y, w, h}, kBackdrop);
    addText(list, text("ads.video", "TEST VIDEO ADVERT"), at(0.5f, 0.86f), 30, kDim);
    // With 2 of the 5 seconds left this is 1 - 2/5 = 0.6, so the fill covers 460.8 of the bar's
    // 768.
    const float fraction = 1 - showing_->remaining / kVideoSeconds;
    const ScreenRect bar{at(0.5f, 0).x - 384, at(0, 0.36f).y, 768, 18};
    addBox(list, bar, kBarBack);
    addBox(list, {bar.x, bar.y, bar.w * fraction, bar.h}, kBarFill);
    if (showing_->remaining > 0) {
        // Rounded up, so 4.2 seconds left reads 5 and the last fraction of a second reads 1, not
        // 0.
        const int seconds = static_cast<int>(std::ceil(showing_->remaining));
        addText(list, std::to_string(seconds), at(0.5f, 0.6f), 160, kText);
        addText(list, count("ads.rewardIn", seconds, "Reward in {n} seconds"), at(0.5f, 0.44f), 34,
                kText);
        addButton(list, skipButton(), text("ads.skip", "Skip"), kSkip);
        // Ends where the button ends, so a long one stays on the screen.
        const ScreenRect skip = skipButton();
        addText(list, text("ads.skipNoReward", "Skipping gives no reward"),
                {skip.x + skip.w, area_.y + 24}, 18, kDim, 2);
    } else {
        addText(list, text("ads.videoFinished", "Video finished"), at(0.5f, 0.62f), 72, kText);
        addText(list, text("ads.rewardEarned", "Reward earned: close to collect it"),
                at(0.5f, 0.46f), 34, kBarFill);
        addButton(list, closeButton(), text("common.close", "Close"), {1, 1, 1, 1}, "button_green");
    }
}

}  // namespace platform
