// Device services for desktop play: the quit flag, keeping the screen awake,
// opening web and store links, and screenshots into the data folder (saved by
// the app loop after the next render).
#pragma once

#include <string>

#include "platform/screenshot_device.hpp"
#include "platform/url_policy.hpp"

namespace platform {

class PlatformLog;

// A bare file name: not empty, no folder separators, not "." or "..".
bool isPlainFileName(const std::string& name);

class SdlDevice final : public ScreenshotDevice {
public:
    SdlDevice(std::string dataPath, const PlatformLog& log)
        : ScreenshotDevice(std::move(dataPath), log) {}

    void setKeepScreenAwake(bool on) override;
    bool openUrl(const std::string& url) override;
    // LC_ALL, LC_MESSAGES or LANG.
    std::string locale() const override;
};

}  // namespace platform
