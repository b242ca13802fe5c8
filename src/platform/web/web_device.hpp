// Device services in the browser: links open in a new tab, the keep-awake
// asks the page (a Wake Lock where the browser has one), screenshots are
// saved into the in-memory file system after the next frame. A page cannot
// quit: a quit request is only noted.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/device.hpp"

namespace platform {

class PlatformLog;

class WebDevice final : public engine::Device {
public:
    WebDevice(std::string dataPath, const PlatformLog& log)
        : dataPath_(std::move(dataPath)), log_(log) {}

    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    void setKeepScreenAwake(bool on) override;
    bool openUrl(const std::string& url) override;
    std::string persistentDataPath() const override { return dataPath_; }
    void captureScreenshot(const std::string& fileName) override;
    engine::CaptureState captureState(const std::string& fileName) const override;

    // The full path of a screenshot asked for since the last call, if any.
    std::optional<std::string> takeScreenshotRequest();
    void screenshotTaken(bool saved);

private:
    std::string dataPath_;
    const PlatformLog& log_;
    bool quit_ = false;
    std::optional<std::string> pendingShot_;
    std::string pendingName_, takenName_;
    std::map<std::string, engine::CaptureState> captures_;
};

}  // namespace platform
