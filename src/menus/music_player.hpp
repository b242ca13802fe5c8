// The music of the whole run: the menu loop on the menu scenes (build indices
// 0 to 5: start-up, menu, map, shop, credits, farm), the game loop on the levels and any scene
// outside the build list. A load that stays in the same group lets the loop play on. Lives in the
// start-up scene, which loads once, and survives every load after it.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"

namespace engine {
class Audio;
class ProfileStore;
}  // namespace engine

namespace game {

class MusicPlayer final : public engine::Component {
public:
    static void describe(engine::Fields<MusicPlayer>& f) {
        f.field("menuMusic", &MusicPlayer::menuMusic)
            .field("ingameMusic", &MusicPlayer::ingameMusic);
    }

    static constexpr int kLastMenuScene = 5;

    engine::ClipRef menuMusic;
    engine::ClipRef ingameMusic;

    // Reads the sound switch from the profile (on for a new player) and stays.
    void awake() override;
    void onSceneLoaded() override;
    // Makes sure the loop of the active scene's group plays (while sound is on).
    void playForActiveScene();

    // The clip for a scene at `buildIndex` (-1: outside the build list).
    const engine::ClipRef& musicFor(int buildIndex) const;

    // Sound on or off for the player: the profile and the listener. Music starts
    // on a scene load only while it is on.
    static void setSoundOn(bool on, engine::ProfileStore& profile, engine::Audio& audio);
    // What the profile says; on when the player never chose.
    static bool soundOn(const engine::ProfileStore& profile);
};

}  // namespace game
