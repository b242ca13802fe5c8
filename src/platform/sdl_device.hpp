// Device services for desktop play: the quit flag, keeping the screen awake,
// opening web and store links, and screenshots into the data folder (saved by
// the app loop after the next render).
#pragma once

#include <optional>
#include <string>

#include "engine/device.hpp"
#include "platform/screenshot_requests.hpp"
#include "platform/url_policy.hpp"

namespace platform {

class PlatformLog;

// A bare file name: not empty, no folder separators, not "." or "..".
bool isPlainFileName(const std::string& name);

class SdlDevice final : public engine::Device {
public:
    SdlDevice(std::string dataPath, const PlatformLog& log)
        : dataPath_(std::move(dataPath)), log_(log) {}

    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    void setKeepScreenAwake(bool on) override;
    bool openUrl(const std::string& url) override;
    std::string persistentDataPath() const override { return dataPath_; }
    void captureScreenshot(const std::string& fileName) override {
        shots_.ask(dataPath_, fileName, log_);
    }
    engine::CaptureState captureState(const std::string& fileName) const override {
        return shots_.state(fileName);
    }

    // The full path of a screenshot asked for since the last call, if any.
    std::optional<std::string> takeScreenshotRequest() { return shots_.take(); }
    // How saving the screenshot handed out last went.
    void screenshotTaken(bool saved) { shots_.taken(saved); }

private:
    std::string dataPath_;
    const PlatformLog& log_;
    bool quit_ = false;
    ScreenshotRequests shots_;
};

}  // namespace platform
