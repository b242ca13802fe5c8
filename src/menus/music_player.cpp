#include "menus/music_player.hpp"

#include "engine/audio.hpp"
#include "engine/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/profile_store.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "menus/scene_music.hpp"
#include "shared/player_profile.hpp"
#include "shared/sound_settings.hpp"

namespace game {

void MusicPlayer::awake() {
    // The first run switches both on; later runs keep the player's choice,
    // written out in the two settings before the old single switch is set.
    SoundSettings::setMusicOn(profile(), audio(), SoundSettings::musicOn(profile()));
    SoundSettings::setEffectsOn(profile(), audio(), SoundSettings::effectsOn(profile()));
    profile().setInt(PlayerProfile::kSoundEnabled, 1);
    playing_ = audio().musicOn();
    engine().dontDestroyOnLoad(gameObject());
}

void MusicPlayer::update() {
    if (playing_ == audio().musicOn()) return;
    playing_ = audio().musicOn();
    if (playing_) {
        playForActiveScene();
    } else if (auto* source = getComponent<engine::AudioSource>()) {
        source->stop();
    }
}

const engine::ClipRef& MusicPlayer::musicFor(int buildIndex) const {
    // Taken unsigned, so a scene outside the build list (-1) counts as a level.
    return static_cast<unsigned>(buildIndex) > static_cast<unsigned>(kLastMenuScene) ? ingameMusic
                                                                                     : menuMusic;
}

const engine::ClipRef& MusicPlayer::musicForActiveScene() const {
    const engine::ClipRef& group = musicFor(scenes().activeBuildIndex());
    // A level's region tune stands in for the game loop; the menus keep theirs.
    if (&group != &ingameMusic) return group;
    for (const auto& object : scene().objects()) {
        const auto* own = object->getComponent<SceneMusic>();
        if (own && own->music) return own->music;
    }
    return group;
}

void MusicPlayer::onSceneLoaded() {
    log().debug("Level Loaded");
    log().debug(std::to_string(scenes().activeBuildIndex()));
    playForActiveScene();
}

void MusicPlayer::playForActiveScene() {
    auto* source = getComponent<engine::AudioSource>();
    if (!audio().musicOn() || !source) return;
    source->setEnabled(true);
    const engine::ClipRef& clip = musicForActiveScene();
    // The other group's loop takes over; the same loop plays on.
    if (source->clip != clip) {
        source->stop();
        source->clip = clip;
    }
    if (!source->isPlaying()) source->play();
}

}  // namespace game
