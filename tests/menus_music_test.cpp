// Music by build index, across loads.
#include <gtest/gtest.h>

#include "engine/audio.hpp"
#include "engine/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"
#include "menus/music_player.hpp"
#include "support/test_game.hpp"

namespace {

// Counts how often a clip was started as a normal play; one-shots are left out. Each match adds
// its bool as 0 or 1. The list holds past plays too, so a loop that merely keeps playing does not
// raise the count.
int played(TestGame& game, const std::string& clip) {
    int n = 0;
    for (const auto& s : game.engine().audio().played()) n += s.clip == clip && !s.oneShot;
    return n;
}

}  // namespace

TEST(Music, TheMenuLoopPlaysOnMenuScenesAndTheGameLoopElsewhere) {
    TestGame game;
    game.load("Startup");
    auto* music = game.component<game::MusicPlayer>("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->musicFor(0).name, "music_menu");
    EXPECT_EQ(music->musicFor(5).name, "music_menu");
    EXPECT_EQ(music->musicFor(6).name, "music_game");
    // The shipped build list keeps every menu scene before the first level.
    const auto& scenes = game.engine().scenes();
    for (const char* menu : {"Startup", "Menu", "Map", "Shop", "Credits", "Farm"}) {
        // The lower bound matters: a negative index would pass the upper one on its own.
        EXPECT_GE(scenes.buildIndexOf(menu), 0) << menu;
        EXPECT_LE(scenes.buildIndexOf(menu), game::MusicPlayer::kLastMenuScene) << menu;
    }
    EXPECT_EQ(scenes.buildIndexOf("GameLevel-01"), game::MusicPlayer::kLastMenuScene + 1);
    // An index below zero gets the game loop, so being at or below kLastMenuScene is not enough to
    // count as a menu.
    EXPECT_EQ(music->musicFor(-1).name, "music_game");
}

TEST(Music, ALoadIntoTheOtherGroupSwitchesTheLoopAndTheSameGroupPlaysOn) {
    TestGame game;
    game.load("Startup");
    game.seconds(0.2f);  // on to the menu
    EXPECT_EQ(played(game, "music_menu"), 1);
    // Fetched once and still read after the level has loaded, so this relies on the Music object
    // outliving scene loads.
    auto* source = game.findAny("Music")->getComponent<engine::AudioSource>();

    for (const char* menu : {"Map", "Shop", "Credits", "Farm", "Menu"}) {
        game.engine().scenes().load(menu);
        game.frame();
    }
    EXPECT_EQ(played(game, "music_menu"), 1);

    game.engine().scenes().load("GameLevel-01");
    game.frame();
    EXPECT_EQ(source->clip.name, "music_game");
    EXPECT_TRUE(source->isPlaying());
    game.engine().scenes().reloadActive();  // a replay keeps the loop going
    game.frame();
    // One play covers both the level's first load and its reload.
    EXPECT_EQ(played(game, "music_game"), 1);

    game.engine().scenes().load("Menu");
    game.frame();
    // Coming back from a level starts the menu loop afresh, so its count goes from 1 to 2.
    EXPECT_EQ(played(game, "music_menu"), 2);
}

// Each region of the career plays its own variation of the game tune, switched
// as the career crosses into it; the same region's levels play it on, and the
// menus keep their loop.
TEST(Music, EachRegionsLevelsPlayTheRegionsTune) {
    TestGame game;
    game.load("Startup");
    game.seconds(0.2f);
    auto* source = game.findAny("Music")->getComponent<engine::AudioSource>();
    struct Case {
        const char* level;
        const char* tune;
        int timesStarted;
    };
    const Case cases[] = {
        {"GameLevel-01", "music_game", 1},          {"GameLevel-20", "music_game", 1},
        {"GameLevel-21", "music_game_orchard", 1},  {"GameLevel-40", "music_game_orchard", 1},
        {"GameLevel-41", "music_game_lakeside", 1}, {"GameLevel-60", "music_game_lakeside", 1},
        {"GameLevel-02", "music_game", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        game.engine().scenes().load(c.level);
        game.frame();
        EXPECT_EQ(source->clip.name, c.tune);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(played(game, c.tune), c.timesStarted);
    }
    game.engine().scenes().load("Map");
    game.frame();
    EXPECT_EQ(source->clip.name, "music_menu");
}
