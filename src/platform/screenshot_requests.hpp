// The screenshots the game asked for and how each went: a request waits until
// the app loop has drawn the next frame and saved it. Shared by the desktop
// and browser devices.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/device.hpp"

namespace platform {

class PlatformLog;

class ScreenshotRequests {
public:
    // Asks for the next frame as folder/fileName; a plain file name only.
    void ask(const std::string& folder, const std::string& fileName, const PlatformLog& log);
    engine::CaptureState state(const std::string& fileName) const;
    // The full path of a screenshot asked for since the last call, if any.
    std::optional<std::string> take();
    // How saving the screenshot handed out last went.
    void taken(bool saved);

private:
    std::optional<std::string> pendingShot_;
    std::string pendingName_, takenName_;
    std::map<std::string, engine::CaptureState> captures_;
};

}  // namespace platform
