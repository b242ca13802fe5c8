// Device services in a browser: keep-awake through the Wake Lock API, links in
// a new tab (a store link as the store's web page), screenshots into the
// in-memory data folder for the app loop to save after the next render.
// There is nothing to quit to: quit() is remembered and does nothing else.
#pragma once

#include <optional>
#include <string>

#include "engine/device.hpp"
#include "platform/screenshot_requests.hpp"

namespace platform {

class PlatformLog;

class WebDevice final : public engine::Device {
public:
    // Makes dataPath (a folder of the page's in-memory file system).
    WebDevice(std::string dataPath, const PlatformLog& log);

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
