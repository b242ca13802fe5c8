#include "platform/web/web_device.hpp"

#include <emscripten.h>

#include <utility>

#include "engine/asset_name.hpp"
#include "platform/platform_log.hpp"

namespace platform {

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

void WebDevice::setKeepScreenAwake(bool on) {
    EM_ASM(
        {
            if (Module.farmKeepAwake) Module.farmKeepAwake(!!$0);
        },
        on);
}

bool WebDevice::openUrl(const std::string& url) {
    std::string target = url;
    // A browser has no app store to take a market link: open the store's web page.
    const std::string market = "market://details?id=";
    if (startsWith(target, market)) {
        target = "https://play.google.com/store/apps/details?id=" + target.substr(market.size());
    }
    if (!startsWith(target, "https://") && !startsWith(target, "http://")) {
        log_.warning("refused to open \"" + url + "\": only http, https and market links open");
        return false;
    }
    const int opened = EM_ASM_INT(
        {
            var url = UTF8ToString($0);
            if (Module.farmOpenUrl) return Module.farmOpenUrl(url) ? 1 : 0;
            return window.open(url, '_blank', 'noopener') ? 1 : 0;
        },
        target.c_str());
    if (!opened) log_.warning("cannot open \"" + url + "\": the browser blocked the new tab");
    return opened != 0;
}

void WebDevice::captureScreenshot(const std::string& fileName) {
    if (!engine::isPlainName(fileName)) {
        log_.warning("refused screenshot name \"" + fileName + "\": it must be a plain file name");
        return;
    }
    // A request not yet served is replaced by the newer one.
    if (pendingShot_) captures_[pendingName_] = engine::CaptureState::Failed;
    pendingShot_ = dataPath_ + "/" + fileName;
    pendingName_ = fileName;
    captures_[fileName] = engine::CaptureState::Pending;
}

engine::CaptureState WebDevice::captureState(const std::string& fileName) const {
    auto it = captures_.find(fileName);
    return it == captures_.end() ? engine::CaptureState::NotAsked : it->second;
}

std::optional<std::string> WebDevice::takeScreenshotRequest() {
    if (pendingShot_) takenName_ = pendingName_;
    return std::exchange(pendingShot_, std::nullopt);
}

void WebDevice::screenshotTaken(bool saved) {
    if (takenName_.empty()) return;
    captures_[takenName_] = saved ? engine::CaptureState::Saved : engine::CaptureState::Failed;
    takenName_.clear();
}

}  // namespace platform
