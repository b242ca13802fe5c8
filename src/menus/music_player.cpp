#include "menus/music_player.hpp"

#include "engine/audio.hpp"
#include "engine/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/profile_store.hpp"
#include "engine/scene_manager.hpp"
#include "shared/player_profile.hpp"

namespace game {

bool MusicPlayer::soundOn(const engine::ProfileStore& profile) {
    return !profile.hasKey(PlayerProfile::kSoundEnabled) ||
           profile.getInt(PlayerProfile::kSoundEnabled) != 0;
}

void MusicPlayer::setSoundOn(bool on, engine::ProfileStore& profile, engine::Audio& audio) {
    profile.setInt(PlayerProfile::kSoundEnabled, on ? 1 : 0);
    audio.setMuted(!on);
}

void MusicPlayer::awake() {
    // The first run switches sound on; later runs keep the player's choice.
    setSoundOn(soundOn(profile()), profile(), audio());
    engine().dontDestroyOnLoad(gameObject());
}

const engine::ClipRef& MusicPlayer::musicFor(int buildIndex) const {
    // Taken unsigned, so a scene outside the build list (-1) counts as a level.
    return static_cast<unsigned>(buildIndex) > static_cast<unsigned>(kLastMenuScene) ? ingameMusic
                                                                                     : menuMusic;
}

void MusicPlayer::onSceneLoaded() {
    log().debug("Level Loaded");
    log().debug(std::to_string(scenes().activeBuildIndex()));
    playForActiveScene();
}

void MusicPlayer::playForActiveScene() {
    auto* source = getComponent<engine::AudioSource>();
    if (!soundOn(profile()) || !source) return;
    source->setEnabled(true);
    const engine::ClipRef& clip = musicFor(scenes().activeBuildIndex());
    // The other group's loop takes over; the same loop plays on.
    if (source->clip != clip) {
        source->stop();
        source->clip = clip;
    }
    if (!source->isPlaying()) source->play();
}

}  // namespace game
