#include "platform/sdl_device.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/asset_name.hpp"
#include "platform/platform_log.hpp"

namespace platform {

bool isAllowedUrl(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A link with nothing after the scheme opens nothing useful.
    if (colon + 1 >= url.size()) return false;
    return scheme == "http" || scheme == "https" || scheme == "market";
}

bool isPlainFileName(const std::string& name) {
    return engine::isPlainName(name);
}

void SdlDevice::setKeepScreenAwake(bool on) {
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool SdlDevice::openUrl(const std::string& url) {
    if (!isAllowedUrl(url)) {
        log_.warning("refused to open \"" + url + "\": only http, https and market links open");
        return false;
    }
    // SDL hands the link to the desktop's opener directly, without a shell.
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_.warning("cannot open \"" + url + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

void SdlDevice::captureScreenshot(const std::string& fileName) {
    if (!isPlainFileName(fileName)) {
        log_.warning("refused screenshot name \"" + fileName + "\": it must be a plain file name");
        return;
    }
    pendingShot_ = dataPath_ + "/" + fileName;
}

std::optional<std::string> SdlDevice::takeScreenshotRequest() {
    return std::exchange(pendingShot_, std::nullopt);
}

}  // namespace platform
