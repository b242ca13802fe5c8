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
    // A desktop has no app store to take a market link: open the store's web page.
    std::string target = url;
    const std::string market = "market://details?id=";
    if (target.rfind(market, 0) == 0) {
        target = "https://play.google.com/store/apps/details?id=" + target.substr(market.size());
    }
    // SDL hands the link to the desktop's opener directly, without a shell.
    if (SDL_OpenURL(target.c_str()) != 0) {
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
    // A request not yet served is replaced by the newer one.
    if (pendingShot_) captures_[pendingName_] = engine::CaptureState::Failed;
    pendingShot_ = dataPath_ + "/" + fileName;
    pendingName_ = fileName;
    captures_[fileName] = engine::CaptureState::Pending;
}

engine::CaptureState SdlDevice::captureState(const std::string& fileName) const {
    auto it = captures_.find(fileName);
    return it == captures_.end() ? engine::CaptureState::NotAsked : it->second;
}

std::optional<std::string> SdlDevice::takeScreenshotRequest() {
    if (pendingShot_) takenName_ = pendingName_;
    return std::exchange(pendingShot_, std::nullopt);
}

void SdlDevice::screenshotTaken(bool saved) {
    if (takenName_.empty()) return;
    captures_[takenName_] = saved ? engine::CaptureState::Saved : engine::CaptureState::Failed;
    takenName_.clear();
}

}  // namespace platform
