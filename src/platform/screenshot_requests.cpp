/*
 * Keeps one waiting screenshot request and the last known outcome for each file name. The calls
 * run in a cycle: ask() stores the path, take() hands it out once, and taken() records how the
 * save went.
 */
#include "platform/screenshot_requests.hpp"

#include <utility>

#include "engine/asset_name.hpp"
#include "platform/platform_log.hpp"

namespace platform {

void ScreenshotRequests::ask(const std::string& folder, const std::string& fileName,
                             const PlatformLog& log) {
    if (!engine::isPlainName(fileName)) {
        log.warning("refused screenshot name \"" + fileName + "\": it must be a plain file name");
        return;
    }
    // A request not yet served is replaced by the newer one.
    if (pendingShot_) captures_[pendingName_] = engine::CaptureState::Failed;
    pendingShot_ = folder + "/" + fileName;
    pendingName_ = fileName;
    // Written after the replaced request is marked Failed, so asking twice for one name ends as
    // Pending.
    captures_[fileName] = engine::CaptureState::Pending;
}

engine::CaptureState ScreenshotRequests::state(const std::string& fileName) const {
    auto it = captures_.find(fileName);
    return it == captures_.end() ? engine::CaptureState::NotAsked : it->second;
}

std::optional<std::string> ScreenshotRequests::take() {
    // Remembered separately, so a new ask() before taken() cannot redirect the result.
    if (pendingShot_) takenName_ = pendingName_;
    return std::exchange(pendingShot_, std::nullopt);
}

void ScreenshotRequests::taken(bool saved) {
    if (takenName_.empty()) return;
    captures_[takenName_] = saved ? engine::CaptureState::Saved : engine::CaptureState::Failed;
    takenName_.clear();
}

}  // namespace platform
