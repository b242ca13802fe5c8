// Device services that only take notes: quit, keep-awake, opened URLs and
// screenshot requests, for tests and headless runs to check.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/device.hpp"

namespace platform {

class HeadlessDevice final : public engine::Device {
public:
    explicit HeadlessDevice(std::string persistentDataPath);

    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    bool canQuit() const override { return canQuit_; }
    // A test plays a device with nothing to quit to (a browser page).
    void setCanQuit(bool can) { canQuit_ = can; }
    void setKeepScreenAwake(bool on) override;
    bool openUrl(const std::string& url) override;
    std::string persistentDataPath() const override { return dataPath_; }
    // A headless run names no language unless told (--locale), so its texts
    // never depend on the machine that runs it.
    std::string locale() const override { return locale_; }
    void setLocale(std::string locale) { locale_ = std::move(locale); }
    void captureScreenshot(const std::string& fileName) override;
    engine::CaptureState captureState(const std::string& fileName) const override;

    bool keepScreenAwake() const { return keepAwake_; }
    const std::vector<bool>& keepAwakeRequests() const { return keepAwakeRequests_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }
    const std::vector<std::string>& screenshotRequests() const { return screenshots_; }
    // Hands the requests not yet served to whoever renders the frame.
    std::vector<std::string> takeScreenshotRequests();
    // Whoever served a request says how writing it went.
    void screenshotTaken(const std::string& fileName, bool saved);

private:
    std::string dataPath_;
    std::string locale_;
    bool quit_ = false;
    bool canQuit_ = true;
    bool keepAwake_ = false;
    std::vector<bool> keepAwakeRequests_;
    std::vector<std::string> urls_;
    std::vector<std::string> screenshots_;
    std::size_t served_ = 0;
    std::map<std::string, engine::CaptureState> captures_;
};

}  // namespace platform
