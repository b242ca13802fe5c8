// Says in the game's own window why the game cannot start (the profile is in
// use by another copy, or cannot be used), since a system message box needs
// fonts or helpers some desktops lack. Shown until the player closes the
// window, presses Escape, Return or Space, or clicks; nothing is written.
#pragma once

#include <string>

namespace engine {
class AudioBackend;
class Engine;
}  // namespace engine

namespace platform {
class PlatformLog;
class ProfileError;
class SdlRenderBackend;
class SdlWindow;
}  // namespace platform

namespace app {

// Shows the refusal in the device's language (the player's own is kept in the
// profile that cannot be read).
void showRefusal(platform::SdlWindow& window, platform::SdlRenderBackend& renderer,
                 engine::AudioBackend& audio, const std::string& assetDir,
                 const std::string& dataDir, const platform::ProfileError& refusal,
                 const platform::PlatformLog& log);

// The screen's camera and texts, in the engine's language, in an empty scene.
void addRefusalScreen(engine::Engine& engine, const platform::ProfileError& refusal);

}  // namespace app
