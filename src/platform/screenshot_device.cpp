/*
 * Holds at most one screenshot request for whoever draws the frame, and remembers how each named
 * capture turned out. captureScreenshot stores the request, takeScreenshotRequest hands its path
 * over once, and screenshotTaken then records the result.
 */
#include "platform/screenshot_device.hpp"

#include <utility>

#include "engine/asset_name.hpp"
#include "platform/platform_log.hpp"

namespace platform {

void ScreenshotDevice::captureScreenshot(const std::string& fileName) {
    // A refused name gets no state of its own, and a plain name keeps the path built below inside
    // dataPath_.
    if (!engine::isPlainName(fileName)) {
        log_.warning("refused screenshot name \"" + fileName + "\": it must be a plain file name");
        return;
    }
    // A request not yet served is replaced by the newer one.
    if (pendingShot_) captures_[pendingName_] = engine::CaptureState::Failed;
    pendingShot_ = dataPath_ + "/" + fileName;
    pendingName_ = fileName;
    captures_[fileName] = engine::CaptureState::Pending;
}

engine::CaptureState ScreenshotDevice::captureState(const std::string& fileName) const {
    auto it = captures_.find(fileName);
    return it == captures_.end() ? engine::CaptureState::NotAsked : it->second;
}

std::optional<std::string> ScreenshotDevice::takeScreenshotRequest() {
    // Kept apart from pendingName_, so a request made before the result arrives does not receive
    // that result.
    if (pendingShot_) takenName_ = pendingName_;
    return std::exchange(pendingShot_, std::nullopt);
}

void ScreenshotDevice::screenshotTaken(bool saved) {
    if (takenName_.empty()) return;
    captures_[takenName_] = saved ? engine::CaptureState::Saved : engine::CaptureState::Failed;
    takenName_.clear();
}

}  // namespace platform
