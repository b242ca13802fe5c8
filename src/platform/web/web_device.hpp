// Device services in a browser: keep-awake through the Wake Lock API, links in
// a new tab (a store link as the store's web page), screenshots into the
// in-memory data folder for the app loop to save after the next render.
// There is nothing to quit to: quit() is remembered and does nothing else.
#pragma once

#include <string>

#include "platform/screenshot_device.hpp"

namespace platform {

class PlatformLog;

class WebDevice final : public ScreenshotDevice {
public:
    WebDevice(std::string dataPath, const PlatformLog& log);

    void setKeepScreenAwake(bool on) override;
    bool openUrl(const std::string& url) override;
    bool canQuit() const override { return false; }
    // navigator.language.
    std::string locale() const override;
};

}  // namespace platform
