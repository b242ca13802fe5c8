// The shipped map with no energy left: a level marker opens the panel of ways
// to more energy instead of the level, and each way leads where it says.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/box_collider.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/physics.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "menus/menu_controller.hpp"
#include "menus/no_energy_panel.hpp"
#include "support/test_game.hpp"

namespace {

constexpr std::int64_t kNow = 1767225600;  // 2026-01-01 00:00 UTC
constexpr std::int64_t kMenuNow = kNow - game::MenuController::kEpochStart;

std::string active(TestGame& game) {
    return game.engine().scenes().activeName();
}

bool panelOpen(TestGame& game) {
    return game.find("NoEnergyPanel") != nullptr;
}

std::string prizeText(TestGame& game) {
    engine::GameObject* prize = game.find("NoEnergyPrize");
    if (!prize) return "(no prize button)";
    for (engine::Transform* child : prize->transform().children()) {
        if (child->gameObject().name() == "Caption")
            return child->gameObject().getComponent<engine::TextLabel>()->text;
    }
    return "(no caption)";
}

int played(TestGame& game, const std::string& clip) {
    int n = 0;
    for (const auto& s : game.engine().audio().played()) n += s.clip == clip;
    return n;
}

// The map as a player opens it, with `energy` left; the first marker tapped.
void tapFirstLevel(TestGame& game, int energy) {
    game.clock().set(kNow);
    game.profile().setInt("PlayerEnergy", energy);
    game.load("Map");
    game.frame();
    game.tapObject("Level-01");
}

bool videoOffered(TestGame& game) {
    engine::GameObject* video = game.findAny("BtnVideoAd");
    return video && video->getComponent<engine::BoxCollider>()->enabled() &&
           video->getComponentInChildren<engine::SpriteRenderer>()->visible;
}

// The energy as stored, whether or not this session can read it.
int storedEnergy(TestGame& game) {
    for (const auto& e : game.profile().entries()) {
        if (e.key == "PlayerEnergy") return e.intValue;
    }
    return 0;
}

float xOf(TestGame& game, const char* name) {
    return game.findAny(name)->transform().localPosition().x;
}

}  // namespace

TEST(NoEnergyPanel, AMarkerTappedWithNoEnergyOpensThePanelAndNothingElse) {
    for (int energy : {0, -2}) {
        SCOPED_TRACE(energy);
        TestGame game;
        tapFirstLevel(game, energy);
        EXPECT_TRUE(panelOpen(game));
        EXPECT_EQ(played(game, "sfx_no_energy"), 1);
        game.seconds(2);
        EXPECT_EQ(active(game), "Map");
        EXPECT_TRUE(panelOpen(game));
        // A negative count is held: read as 0, the stored value stays as it is.
        EXPECT_EQ(game.profile().count("PlayerEnergy"), 0);
        EXPECT_EQ(storedEnergy(game), energy);
        EXPECT_FALSE(game.profile().hasKey("careerLevelID"));
        // The panel covers the map: a marker or the back button under it does nothing.
        game.tapObject("Level-01");
        game.tapObject("BtnBack");
        game.seconds(1.5f);
        EXPECT_EQ(active(game), "Map");
        EXPECT_EQ(storedEnergy(game), energy);
    }
}

TEST(NoEnergyPanel, WithEnergyTheMarkerStillOpensTheLevel) {
    TestGame game;
    tapFirstLevel(game, 1);
    EXPECT_FALSE(panelOpen(game));
    EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 0);
    game.seconds(0.3f);
    EXPECT_EQ(active(game), "GameLevel-01");
}

// Each offer leads where it says; the prize only once the menu would offer it.
TEST(NoEnergyPanel, ItsButtonsLeadWhereTheySay) {
    struct Case {
        const char* what;
        const char* button;
        std::int64_t lastPrize;  // menu time of the last offer; 0 for none yet
        const char* scene;       // where the player is a second and a half later
        bool panelStays;
    };
    const Case cases[] = {
        {"the shop", "NoEnergyShop", kMenuNow - 60, "Shop", false},
        {"the prize waiting", "NoEnergyPrize", kMenuNow - 3600, "Menu", false},
        {"the prize never offered yet", "NoEnergyPrize", 0, "Menu", false},
        {"the prize not yet due", "NoEnergyPrize", kMenuNow - 3599, "Map", true},
        {"close", "NoEnergyClose", kMenuNow - 60, "Map", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game;
        if (c.lastPrize != 0) game.profile().setInt64("lastPlayTime", c.lastPrize);
        tapFirstLevel(game, 0);
        ASSERT_TRUE(panelOpen(game));
        game.seconds(0.5f);
        const int refusals = played(game, "sfx_no_energy");
        game.tapObject(c.button);
        game.seconds(1.5f);
        EXPECT_EQ(active(game), c.scene);
        if (std::string(c.scene) == "Map") {
            EXPECT_EQ(panelOpen(game), c.panelStays);
        }
        // A prize not due yet says no; it moves nothing.
        EXPECT_EQ(played(game, "sfx_no_energy") - refusals, c.panelStays ? 1 : 0);
        EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 0);
        // The menu then offers the prize the panel promised.
        if (std::string(c.scene) == "Menu") {
            EXPECT_NE(game.find("PrizeIcon"), nullptr);
        }
    }
}

TEST(NoEnergyPanel, ClosedItOpensAgainOnTheNextTapOfAMarker) {
    TestGame game;
    tapFirstLevel(game, 0);
    game.seconds(0.5f);
    game.tapObject("NoEnergyClose");
    game.frame();
    EXPECT_FALSE(panelOpen(game));
    game.seconds(0.5f);
    game.tapObject("Level-01");
    EXPECT_TRUE(panelOpen(game));
    EXPECT_EQ(active(game), "Map");
}

// The wait is the menu's own rule: an hour after the last offer, counted live.
TEST(NoEnergyPanel, ThePrizeSaysHowLongUntilTheMenuOffersIt) {
    struct Case {
        const char* what;
        bool stored;
        std::int64_t sinceOffer;  // seconds since the last offer
        const char* text;
    };
    const Case cases[] = {
        {"just offered", true, 0, "Free +3 energy\nin 1:00:00"},
        {"ten minutes ago", true, 600, "Free +3 energy\nin 50:00"},
        {"a second short", true, 3599, "Free +3 energy\nin 0:01"},
        {"an hour ago", true, 3600, "Free +3 energy\nwaiting in the menu"},
        {"never offered", false, 0, "Free +3 energy\nwaiting in the menu"},
        // The clock set back two hours before the offer: the menu waits for it to pass by an hour.
        {"the clock set back", true, -7200, "Free +3 energy\nin 3:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game;
        if (c.stored) game.profile().setInt64("lastPlayTime", kMenuNow - c.sinceOffer);
        tapFirstLevel(game, 0);
        EXPECT_EQ(prizeText(game), c.text);
    }
    TestGame game;
    game.profile().setInt64("lastPlayTime", kMenuNow - 3540);
    tapFirstLevel(game, 0);
    EXPECT_EQ(prizeText(game), "Free +3 energy\nin 1:00");
    const float faded = game.find("NoEnergyPrize")
                            ->getComponentInChildren<engine::SpriteRenderer>()
                            ->material.color.a;
    EXPECT_LT(faded, 1.0f);
    game.clock().advance(60);
    game.frame();
    EXPECT_EQ(prizeText(game), "Free +3 energy\nwaiting in the menu");
    EXPECT_FLOAT_EQ(game.find("NoEnergyPrize")
                        ->getComponentInChildren<engine::SpriteRenderer>()
                        ->material.color.a,
                    1.0f);
}

// As in the menu, the video is offered only while one is ready; the offers on
// show share the panel evenly.
TEST(NoEnergyPanel, TheVideoIsOfferedOnlyWhereOneIsReadyAndPaysOneEnergy) {
    TestGame game;
    game.clock().set(kNow);
    game.profile().setInt("PlayerEnergy", 0);
    game.load("Startup");
    game.seconds(1.5f);
    ASSERT_EQ(active(game), "Menu");
    game.load("Map");
    game.frame();
    game.tapObject("Level-01");
    game.frames(2);
    ASSERT_TRUE(panelOpen(game));
    EXPECT_FALSE(videoOffered(game));
    EXPECT_FLOAT_EQ(xOf(game, "NoEnergyPrize"), -xOf(game, "NoEnergyShop"));

    ASSERT_TRUE(game.videoAds().makeReady());
    game.frames(2);
    EXPECT_TRUE(videoOffered(game));
    EXPECT_LT(xOf(game, "NoEnergyPrize"), xOf(game, "BtnVideoAd"));
    EXPECT_LT(xOf(game, "BtnVideoAd"), xOf(game, "NoEnergyShop"));
    EXPECT_NEAR(xOf(game, "BtnVideoAd"), 0, 1e-4);

    game.tapObject("BtnVideoAd");
    ASSERT_TRUE(game.videoAds().showing());
    ASSERT_TRUE(game.videoAds().end(engine::ShowResult::Finished));
    game.seconds(1);
    EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 1);
    // The map shows the grant afresh; the marker now opens the level.
    EXPECT_EQ(active(game), "Map");
    EXPECT_FALSE(panelOpen(game));
    game.seconds(1);
    game.tapObject("Level-01");
    game.seconds(0.3f);
    EXPECT_EQ(active(game), "GameLevel-01");
    EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 0);
}

TEST(NoEnergyPanel, ADesktopWithoutAdvertsNeverOffersTheVideo) {
    TestGame game(TestGame::WithoutAdverts{});
    tapFirstLevel(game, 0);
    game.seconds(2);
    ASSERT_TRUE(panelOpen(game));
    EXPECT_FALSE(videoOffered(game));
    EXPECT_FLOAT_EQ(xOf(game, "NoEnergyPrize"), -xOf(game, "NoEnergyShop"));
}

// Every button of the panel is a target a thumb can hit: at least 132 pixels
// each way on a phone 1080 pixels tall, 88 of the 720 design pixels.
TEST(NoEnergyPanel, ItsButtonsAreBigEnoughForAThumb) {
    TestGame game;
    tapFirstLevel(game, 0);
    constexpr float kThumbDesignPixels = 132.0f * 720 / 1080;
    const float ppu = game.engine().physics().pixelsPerUnit();
    for (const char* name : {"NoEnergyPrize", "BtnVideoAd", "NoEnergyShop", "NoEnergyClose"}) {
        SCOPED_TRACE(name);
        engine::GameObject* button = game.findAny(name);
        ASSERT_NE(button, nullptr);
        engine::Vec3 min, max;
        button->getComponent<engine::BoxCollider>()->worldBounds(min, max);
        EXPECT_GE((max.x - min.x) * ppu, kThumbDesignPixels);
        EXPECT_GE((max.y - min.y) * ppu, kThumbDesignPixels);
    }
}

TEST(NoEnergyPanel, TheWaitReadsAsMinutesOrHours) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    for (const Case c : {Case{1, "0:01"}, Case{59, "0:59"}, Case{3599, "59:59"},
                         Case{3600, "1:00:00"}, Case{90061, "25:01:01"}}) {
        EXPECT_EQ(game::NoEnergyPanel::waitText(c.seconds), c.text) << c.seconds;
    }
}
