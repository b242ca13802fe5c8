// The start-up scene and the main menu as shipped: the hand-over, the first-run
// energy, the hourly return prize and the buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/box_collider.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/profile_store.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "menus/menu_controller.hpp"
#include "support/test_game.hpp"

namespace {

constexpr std::int64_t kNow = 1767225600;  // 2026-01-01 00:00 UTC
// The menu's clock counts from 08:00 UTC on the first day of 1970.
constexpr int kMenuNow = static_cast<int>(kNow - 8 * 3600);

bool prizeShown(TestGame& game) {
    return game.find("PrizeIcon") != nullptr;
}

std::string active(TestGame& game) {
    return game.engine().scenes().activeName();
}

}  // namespace

TEST(StartUp, TheGameOpensOnTheStartUpSceneWhichHandsOverToTheMenu) {
    TestGame game;
    const auto& list = game.engine().scenes().buildList();
    ASSERT_GE(list.size(), 7u);
    EXPECT_EQ(list[0], "Startup");
    EXPECT_EQ((std::vector<std::string>(list.begin() + 1, list.begin() + 6)),
              (std::vector<std::string>{"Menu", "Map", "Shop", "Credits", "Farm"}));
    EXPECT_EQ(list[6], "GameLevel-01");

    game.load(list[0]);
    game.frames(5);
    EXPECT_EQ(active(game), "Startup");
    game.seconds(0.1f);
    EXPECT_EQ(active(game), "Menu");
}

TEST(MainMenu, AFreshProfileGetsTenEnergyAndThePrizeAndCollectingItGivesThirteen) {
    TestGame game;
    game.clock().set(kNow);
    game.load("Menu");
    EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 10);
    EXPECT_EQ(game.profile().getInt("lastPlayTime"), kMenuNow);
    EXPECT_TRUE(game.logContains("Initial Timestamp saved..."));
    ASSERT_TRUE(prizeShown(game));

    game.seconds(1);
    game.tapObject("PrizeIcon");
    game.seconds(1.1f);
    EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 13);
    // The menu came back within the hour: no prize, and the mark stays.
    EXPECT_EQ(active(game), "Menu");
    EXPECT_FALSE(prizeShown(game));
    EXPECT_EQ(game.profile().getInt("lastPlayTime"), kMenuNow);
    EXPECT_EQ(game.find("EnergyText")->getComponent<engine::TextLabel>()->text, "13/10");
}

TEST(MainMenu, ThePrizeComesBackAfterAnHourAndNotBefore) {
    struct Case {
        const char* what;
        std::int64_t since;  // seconds since the last offer
        bool offered;
    };
    const Case cases[] = {
        {"exactly an hour", 3600, true},
        {"a second short", 3599, false},
        {"a day", 86400, true},
        {"a clock set back", -500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game;
        game.clock().set(kNow);
        const int mark = static_cast<int>(kMenuNow - c.since);
        game.profile().setInt("lastPlayTime", mark);
        game.profile().setInt("PlayerEnergy", 4);
        game.load("Menu");
        EXPECT_EQ(prizeShown(game), c.offered);
        EXPECT_EQ(game.profile().getInt("lastPlayTime"), c.offered ? kMenuNow : mark);
        // An existing energy is never reset by the first-run grant.
        EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 4);
    }
}

TEST(MainMenu, TapsInTheFirstSecondAreIgnored) {
    TestGame game;
    game.load("Menu");
    game.seconds(0.5f);
    game.tapObject("BtnStart");
    game.seconds(2);
    EXPECT_EQ(active(game), "Menu");
    EXPECT_TRUE(game.engine().audio().played().empty());

    game.tapObject("BtnStart");
    game.seconds(0.9f);
    EXPECT_EQ(active(game), "Menu");  // the press is seen for a second first
    game.seconds(0.2f);
    EXPECT_EQ(active(game), "Map");
}

TEST(MainMenu, APrizeTappedTwiceGrantsOnce) {
    TestGame game;
    game.load("Menu");
    game.seconds(1);
    game.tapObject("PrizeIcon");
    game.seconds(0.35f);  // the press animation has reopened the gate
    game.tapObject("PrizeIcon");
    game.seconds(3);
    EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 13);
}

TEST(MainMenu, ButtonsLeadToTheirScenes) {
    const std::pair<const char*, const char*> cases[] = {
        {"BtnStart", "Map"}, {"BtnShop", "Shop"}, {"BtnCredits", "Credits"}};
    for (const auto& [button, scene] : cases) {
        SCOPED_TRACE(button);
        TestGame game;
        game.load("Menu");
        game.seconds(1);
        game.tapObject(button);
        game.seconds(1.1f);
        EXPECT_EQ(active(game), scene);
    }
}

TEST(MainMenu, ExitQuitsAndTheVideoButtonStaysHiddenWithoutAVideo) {
    TestGame game;
    game.load("Menu");
    game.frame();
    // No video is ready: the button is neither drawn nor tappable.
    engine::GameObject* video = game.findAny("BtnVideoAd");
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->getComponent<engine::SpriteRenderer>()->visible);
    EXPECT_FALSE(video->getComponent<engine::BoxCollider>()->enabled());
    game.seconds(1);
    game.tapObject("BtnExit");
    game.seconds(1.1f);
    EXPECT_TRUE(game.device().quitRequested());
}

TEST(MainMenu, ADeviceWithNothingToQuitToShowsNoExit) {
    TestGame game;
    game.device().setCanQuit(false);
    game.load("Menu");
    game.seconds(1);
    EXPECT_EQ(game.find("BtnExit"), nullptr);
    EXPECT_EQ(game.find("BtnExitCaption"), nullptr);
    EXPECT_NE(game.find("BtnStart"), nullptr);
}

TEST(EnergyAndMoneyLabels, ShowTheStoredValuesUncappedAndLeadToTheShop) {
    for (const char* label : {"EnergyUI", "MoneyUI"}) {
        SCOPED_TRACE(label);
        TestGame game;
        game.profile().setInt("PlayerEnergy", 23);
        game.load("Map");
        game.frame();
        EXPECT_EQ(game.find("EnergyText")->getComponent<engine::TextLabel>()->text, "23/10");
        // No money key at all shows 0.
        EXPECT_EQ(game.find("MoneyText")->getComponent<engine::TextLabel>()->text, "0");
        game.tapObject(label);
        game.seconds(0.7f);
        EXPECT_EQ(active(game), "Map");
        game.seconds(0.1f);
        EXPECT_EQ(active(game), "Shop");
    }
}

// The hourly prize, once the menu has come back with it, flies its icon into
// the energy counter, which swells as the prize sound plays.
TEST(MainMenu, TheHourlyPrizeFliesIntoTheEnergyCounter) {
    TestGame game;
    game.clock().set(kNow);
    game.load("Startup");
    game.seconds(1.5f);  // the menu ignores taps in its first second
    ASSERT_EQ(active(game), "Menu");
    ASSERT_TRUE(prizeShown(game));
    auto prizeSounds = [&game] {
        int n = 0;
        for (const auto& s : game.engine().audio().played()) n += s.clip == "sfx_prize";
        return n;
    };
    const int before = prizeSounds();
    game.tapObject("PrizeIcon");
    game.seconds(1.2f);  // the button's wait, then the menu comes back
    engine::GameObject* icon = game.find("RewardIcon");
    ASSERT_NE(icon, nullptr) << "no reward moment after the prize";
    EXPECT_EQ(icon->getComponent<engine::SpriteRenderer>()->material.texture, "energy");
    const engine::Vec3 target = game.find("EnergyUI")->transform().position();
    game.seconds(1);
    EXPECT_EQ(game.find("RewardIcon"), nullptr);
    EXPECT_EQ(prizeSounds(), before + 1);
    EXPECT_NEAR(target.x, game.find("EnergyUI")->transform().position().x, 1e-4f);
}

// A watched video flies the energy icon into the energy counter with the
// prize sound once the menu is back; a skipped or failed one pays nothing and
// shows nothing.
TEST(MainMenu, AWatchedVideoFliesIntoTheEnergyCounter) {
    struct Case {
        engine::ShowResult result;
        bool rewarded;
    };
    for (const Case c :
         {Case{engine::ShowResult::Finished, true}, Case{engine::ShowResult::Skipped, false},
          Case{engine::ShowResult::Failed, false}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        TestGame game;
        game.profile().setInt("PlayerEnergy", 4);
        game.load("Startup");
        game.seconds(1.5f);
        ASSERT_EQ(active(game), "Menu");
        ASSERT_TRUE(game.videoAds().makeReady());
        game.frame();
        game.tapObject("BtnVideoAd");
        ASSERT_TRUE(game.videoAds().showing());
        game.seconds(1);
        auto prizeSounds = [&game] {
            int n = 0;
            for (const auto& s : game.engine().audio().played()) n += s.clip == "sfx_prize";
            return n;
        };
        const int before = prizeSounds();
        ASSERT_TRUE(game.videoAds().end(c.result));
        bool flew = false;
        for (int f = 0; f < 90 && !flew; ++f) {
            game.frame();
            if (engine::GameObject* icon = game.find("RewardIcon")) {
                flew = true;
                EXPECT_EQ(icon->getComponent<engine::SpriteRenderer>()->material.texture, "energy");
            }
        }
        EXPECT_EQ(flew, c.rewarded);
        game.seconds(1.2f);
        EXPECT_EQ(game.find("RewardIcon"), nullptr);
        EXPECT_EQ(prizeSounds(), before + (c.rewarded ? 1 : 0));
        EXPECT_EQ(game.profile().getInt("PlayerEnergy"), c.rewarded ? 5 : 4);
        EXPECT_EQ(active(game), "Menu");
    }
}

// A button that leads to another scene answers at its tap: it swells and the
// screen starts to dim at once, and the scene changes when the dimming is done.
TEST(MainMenu, AButtonThatLeavesStartsItsTransitionAtTheTap) {
    struct Case {
        const char* scene;
        const char* button;
        const char* next;
    };
    const Case cases[] = {
        {"Menu", "BtnStart", "Map"},
        {"Menu", "BtnFarm", "Farm"},
        {"Map", "BtnFarm", "Farm"},
        {"Farm", "BtnBack", "Menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.button);
        TestGame game;
        game.load(c.scene);
        game.seconds(1.1f);
        const float size = game.find(c.button)->transform().localScale().x;
        game.tapObject(c.button);
        game.frames(3);
        engine::GameObject* veil = game.find("SceneFade");
        ASSERT_NE(veil, nullptr);
        const float early = veil->getComponent<engine::SpriteRenderer>()->material.color.a;
        EXPECT_GT(early, 0);
        EXPECT_GT(game.find(c.button)->transform().localScale().x, size);
        game.seconds(0.5f);
        EXPECT_GT(veil->getComponent<engine::SpriteRenderer>()->material.color.a, early);
        EXPECT_EQ(active(game), c.scene);
        game.seconds(0.6f);
        EXPECT_EQ(active(game), c.next);
        EXPECT_EQ(game.find("SceneFade"), nullptr);
    }
}

// After 19 January 2038 a prize time no longer fits 32 bits; it is kept whole,
// and one saved in 32 bits by an older game still counts.
TEST(MainMenu, ThePrizeIsStillOfferedHourlyAfter2038) {
    constexpr std::int64_t k2040 = 2'208'988'800;  // 2040-01-01 UTC
    constexpr std::int64_t kMenu2040 = k2040 - game::MenuController::kEpochStart;
    struct Case {
        const char* what;
        std::int64_t saved;
        bool offered;
    };
    const Case cases[] = {
        {"saved in 32 bits in 2026", kMenuNow, true},
        {"saved half an hour ago", kMenu2040 - 1800, false},
        {"saved two hours ago", kMenu2040 - 7200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game;
        game.clock().set(k2040);
        game.profile().setInt64("lastPlayTime", c.saved);
        game.load("Menu");
        EXPECT_EQ(prizeShown(game), c.offered);
        EXPECT_EQ(game.profile().getInt64("lastPlayTime"), c.offered ? kMenu2040 : c.saved);
    }
}
