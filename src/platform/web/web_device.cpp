/*
 * Browser versions of the device services, each a thin step from the game's call to a web_page
 * function. The constructor makes the data folder and logs a failure instead of throwing, and
 * openUrl checks a link against the URL policy before the page sees it.
 */
#include "platform/web/web_device.hpp"

#include <filesystem>
#include <system_error>

#include "platform/platform_log.hpp"
#include "platform/url_policy.hpp"
#include "platform/web/web_page.hpp"

namespace platform {

WebDevice::WebDevice(std::string dataPath, const PlatformLog& log)
    : ScreenshotDevice(std::move(dataPath), log) {
    std::error_code ec;
    std::filesystem::create_directories(persistentDataPath(), ec);
    if (ec) log_.error("cannot make the data folder " + persistentDataPath() + ": " + ec.message());
}

void WebDevice::setKeepScreenAwake(bool on) {
    web_page::keepAwake(on);
}

std::string WebDevice::locale() const {
    return web_page::language();
}

bool WebDevice::openUrl(const std::string& url) {
    // The check is on the link as the game gave it, before storeWebPage rewrites it.
    if (!isAllowedUrl(url)) {
        log_.warning("refused to open \"" + url + "\": only http, https and market links open");
        return false;
    }
    // A browser has no store app to take a market link; the game's page stays open.
    if (!web_page::openTab(storeWebPage(url))) {
        log_.warning("the browser did not open \"" + url + "\"");
        return false;
    }
    return true;
}

}  // namespace platform
