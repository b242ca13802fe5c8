// The player's sound settings, kept in the profile: music and effects each on
// or off ("musicOn", "effectsOn": 1 or 0, on for a new player). A profile from
// the days of one sound switch ("soundEnabled" 0) keeps both off.
#pragma once

namespace engine {
class Audio;
class ProfileStore;
}  // namespace engine

namespace game {

class SoundSettings {
public:
    static constexpr const char* kMusicOn = "musicOn";
    static constexpr const char* kEffectsOn = "effectsOn";

    static bool musicOn(const engine::ProfileStore& profile);
    static bool effectsOn(const engine::ProfileStore& profile);
    // Keep the choice and tell the audio at once.
    static void setMusicOn(engine::ProfileStore& profile, engine::Audio& audio, bool on);
    static void setEffectsOn(engine::ProfileStore& profile, engine::Audio& audio, bool on);
    // The kept settings into the audio (start-up, a new scene's music).
    static void apply(const engine::ProfileStore& profile, engine::Audio& audio);
};

}  // namespace game
