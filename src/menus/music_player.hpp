// The music of the whole run: the menu loop on the menu scenes (build indices
// 0 to 5: start-up, menu, map, shop, credits, farm), the game loop on the levels and any scene
// outside the build list (or the region's own tune a level names with a SceneMusic). A load that
// stays in the same group lets the loop play on. Lives in the start-up scene, which loads once, and
// survives every load after it. Plays only while the player's music setting is on
// (shared/sound_settings.hpp), and stops or starts again in the frame the setting changes.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"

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

    // Reads the sound settings from the profile (on for a new player) and stays.
    void awake() override;
    void onSceneLoaded() override;
    // Follows the music setting.
    void update() override;
    // Makes sure the loop of the active scene's group plays (while music is on).
    void playForActiveScene();

    // The clip for a scene at `buildIndex` (-1: outside the build list).
    const engine::ClipRef& musicFor(int buildIndex) const;
    // The active scene's clip: its group's, or on a level the region's own
    // tune where the scene carries a SceneMusic.
    const engine::ClipRef& musicForActiveScene() const;

private:
    bool playing_ = false;  // the music setting as last obeyed
};

}  // namespace game
