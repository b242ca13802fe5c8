#include "platform/sdl_device.hpp"

#include <SDL.h>

#include "engine/asset_name.hpp"
#include "platform/platform_log.hpp"
#include "platform/posix_locale.hpp"

namespace platform {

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
    const std::string target = storeWebPage(url);
    // SDL hands the link to the desktop's opener directly, without a shell.
    if (SDL_OpenURL(target.c_str()) != 0) {
        log_.warning("cannot open \"" + url + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

std::string SdlDevice::locale() const {
    return messagesLocale();
}

}  // namespace platform
