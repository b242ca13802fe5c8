// Device services the desktop and the browser share: the quit flag, the data
// folder, and the screenshots the game asks for, each waiting until the app
// loop has drawn the next frame and saved it into the data folder.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/device.hpp"

namespace platform {

class PlatformLog;

class ScreenshotDevice : public engine::Device {
public:
    ScreenshotDevice(std::string dataPath, const PlatformLog& log)
        : log_(log), dataPath_(std::move(dataPath)) {}

    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    std::string persistentDataPath() const override { return dataPath_; }
    // A plain file name only; a request not yet served is replaced.
    void captureScreenshot(const std::string& fileName) override;
    engine::CaptureState captureState(const std::string& fileName) const override;

    // The full path of a screenshot asked for since the last call, if any.
    std::optional<std::string> takeScreenshotRequest();
    // How saving the screenshot handed out last went.
    void screenshotTaken(bool saved);

protected:
    const PlatformLog& log_;

private:
    std::string dataPath_;
    bool quit_ = false;
    std::optional<std::string> pendingShot_;
    std::string pendingName_, takenName_;
    std::map<std::string, engine::CaptureState> captures_;
};

}  // namespace platform
