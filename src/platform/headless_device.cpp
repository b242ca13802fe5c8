/*
 * Records what the game asks of the device instead of doing it. Screenshots go further: a request
 * is queued as pending, takeScreenshotRequests hands it out, and screenshotTaken reports the
 * outcome that captureState then returns.
 */
#include "platform/headless_device.hpp"

namespace platform {

HeadlessDevice::HeadlessDevice(std::string persistentDataPath)
    : dataPath_(std::move(persistentDataPath)) {}

void HeadlessDevice::setKeepScreenAwake(bool on) {
    keepAwake_ = on;
    keepAwakeRequests_.push_back(on);
}

bool HeadlessDevice::openUrl(const std::string& url) {
    urls_.push_back(url);
    // Reports success for any address, though nothing is opened.
    return true;
}

void HeadlessDevice::captureScreenshot(const std::string& fileName) {
    screenshots_.push_back(fileName);
    // Asking again for the same name puts it back to pending.
    captures_[fileName] = engine::CaptureState::Pending;
}

engine::CaptureState HeadlessDevice::captureState(const std::string& fileName) const {
    auto it = captures_.find(fileName);
    return it == captures_.end() ? engine::CaptureState::NotAsked : it->second;
}

void HeadlessDevice::screenshotTaken(const std::string& fileName, bool saved) {
    captures_[fileName] = saved ? engine::CaptureState::Saved : engine::CaptureState::Failed;
}

std::vector<std::string> HeadlessDevice::takeScreenshotRequests() {
    // Requests stay in the list and served_ marks how many were handed out: with 3 asked and 2
    // served, only the third is returned.
    std::vector<std::string> out(screenshots_.begin() + static_cast<std::ptrdiff_t>(served_),
                                 screenshots_.end());
    served_ = screenshots_.size();
    return out;
}

}  // namespace platform
