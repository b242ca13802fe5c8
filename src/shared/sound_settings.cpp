/*
 * Reads and writes the two sound switches in the profile and passes them on to the audio. Setting
 * one stores it and tells the audio in the same call, while apply brings the audio in line with
 * what is stored.
 */
#include "shared/sound_settings.hpp"

#include "engine/audio.hpp"
#include "engine/profile_store.hpp"
#include "shared/player_profile.hpp"

namespace game {

namespace {
// The switch's own key wins, then the old shared one, and with neither the sound is on. With
// "soundEnabled" 0 and "musicOn" 1, music plays and effects stay off.
bool switchOn(const engine::ProfileStore& profile, const char* key) {
    if (profile.hasKey(key)) return profile.getInt(key) != 0;
    return !profile.hasKey(PlayerProfile::kSoundEnabled) ||
           profile.getInt(PlayerProfile::kSoundEnabled) != 0;
}
}  // namespace

bool SoundSettings::musicOn(const engine::ProfileStore& profile) {
    return switchOn(profile, kMusicOn);
}

bool SoundSettings::effectsOn(const engine::ProfileStore& profile) {
    return switchOn(profile, kEffectsOn);
}

void SoundSettings::setMusicOn(engine::ProfileStore& profile, engine::Audio& audio, bool on) {
    profile.setInt(kMusicOn, on ? 1 : 0);
    audio.setMusicOn(on);
}

void SoundSettings::setEffectsOn(engine::ProfileStore& profile, engine::Audio& audio, bool on) {
    profile.setInt(kEffectsOn, on ? 1 : 0);
    audio.setEffectsOn(on);
}

void SoundSettings::apply(const engine::ProfileStore& profile, engine::Audio& audio) {
    audio.setMusicOn(musicOn(profile));
    audio.setEffectsOn(effectsOn(profile));
}

}  // namespace game
