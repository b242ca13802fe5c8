/*
 * Keeps no copy of the sound state: start and every tap read it from the profile through
 * MusicPlayer, so the switch and the music follow the same stored value. Each change is stored and
 * applied before the button's look is updated.
 */
#include "menus/sound_switch.hpp"

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "menus/music_player.hpp"

namespace game {

void SoundSwitch::start() {
    const bool on = MusicPlayer::soundOn(profile());
    MusicPlayer::setSoundOn(on, profile(), audio());
    show(on);
    taps.actions = {
        TapAction{.matches = [this](const engine::GameObject& o) { return &o == &gameObject(); },
                  .pressAnimation = true,
                  .animationHoldsGate = true,
                  .act =
                      [this](const engine::ObjectRef&) {
                          // Flips what the profile holds now, even if something else changed it
                          // since start.
                          const bool nowOn = !MusicPlayer::soundOn(profile());
                          MusicPlayer::setSoundOn(nowOn, profile(), audio());
                          show(nowOn);
                          // Switching off ends here, as muting was already done by setSoundOn.
                          if (!nowOn) return;
                          // Heard only when the switch turned sound on; the music comes back at
                          // once.
                          playSfx(*this, tapSfx);
                          // Must follow setSoundOn, because playForActiveScene returns early while
                          // the profile says off.
                          for (const auto& object : scene().objects()) {
                              if (auto* music = object->getComponent<MusicPlayer>())
                                  music->playForActiveScene();
                          }
                      }}};
}

void SoundSwitch::update() {
    taps.tick(*this, canTap);
}

void SoundSwitch::show(bool on) {
    // Without a sprite renderer the switch still works but its look does not change.
    if (auto* sprite = getComponent<engine::SpriteRenderer>())
        sprite->material = on ? onMat : offMat;
}

}  // namespace game
