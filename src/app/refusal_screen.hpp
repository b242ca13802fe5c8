// Says in the game's own window why the game cannot start (the profile is in
// use by another copy, or cannot be used), since a system message box needs
// fonts or helpers some desktops lack. Shown until the player closes the
// window, presses Escape, Return or Space, or clicks; nothing is written.
#pragma once

#include <string>

namespace engine {
class AudioBackend;
}

namespace platform {
class PlatformLog;
class SdlRenderBackend;
class SdlWindow;
}  // namespace platform

namespace app {

void showRefusal(platform::SdlWindow& window, platform::SdlRenderBackend& renderer,
                 engine::AudioBackend& audio, const std::string& assetDir,
                 const std::string& dataDir, const std::string& message,
                 const platform::PlatformLog& log);

}  // namespace app
