// While the test banner shows at the bottom of the screen, the truck, the
// loading panel's buttons and the result panel's buttons stand above it, on
// screens from 4:3 to 21:9; without a banner they stay where the level put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/box_collider.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "engine/text_label.hpp"
#include "engine/transform.hpp"
#include "support/test_game.hpp"

namespace {

struct Screen {
    float width, height;
};

// World y of the banner's top edge, from where the stand-in draws it.
float bannerTop(TestGame& game) {
    const platform::ScreenRect r = game.adNetwork().bannerRect();
    const float ppu = game.engine().physics().pixelsPerUnit();
    const float cameraY = game.find("Main Camera")->transform().position().y;
    return cameraY + (r.y + r.h - game.engine().config().designHeight / 2) / ppu;
}

float bottomOf(TestGame& game, const std::string& name) {
    engine::GameObject* o = game.find(name);
    if (!o) {
        ADD_FAILURE() << "no " << name;
        return 0;
    }
    engine::Vec3 min, max;
    o->getComponent<engine::BoxCollider>()->worldBounds(min, max);
    return min.y;
}

void expectClear(TestGame& game, std::initializer_list<const char*> names) {
    const float top = bannerTop(game);
    for (const char* name : names) EXPECT_GT(bottomOf(game, name), top) << name;
}

// A run on that screen, past the start-up scene that shows the banner.
bool startWithBanner(TestGame& game, Screen s) {
    game.engine().setScreenSize(s.width, s.height);
    game.load("Startup");
    game.seconds(1);
    return game.adNetwork().bannerShown();
}

}  // namespace

TEST(BannerClearance, TappablesStandAboveTheBannerOnEveryScreenShape) {
    for (Screen s :
         {Screen{1280, 960}, Screen{1280, 720}, Screen{2340, 1080}, Screen{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(s.width)) + "x" +
                     std::to_string(static_cast<int>(s.height)));
        TestGame game;
        ASSERT_TRUE(startWithBanner(game, s));
        game.load("GameLevel-02");  // money only: key M wins it
        game.startLevel();
        game.seconds(0.5f);
        expectClear(game, {"Truck"});

        game.store(game::ProductId{1});
        game.frame();
        game.tapObject("Truck");
        game.frames(2);
        expectClear(game, {"BtnTLCancel", "BtnTLSell", "Bear-ToTruck"});
        game.tapObject("BtnTLCancel");
        game.seconds(0.5f);

        game.key(engine::Key::M);
        game.seconds(2);
        ASSERT_TRUE(game.level().gameIsFinished);
        expectClear(game, {"MenuBtn", "RestartBtn", "NextLevelBtn"});
    }
}

// On the menu Credits, kept clear by the Farm button under it, rises by as
// much as Farm rises and then stays: on the screen, clear of Farm, whatever
// the banner and the notice above it take (the phone's "progress not kept").
TEST(BannerClearance, TheMenusCreditsRisesWithFarmAndStaysThere) {
    for (const float notice : {0.0f, 60.0f, 120.0f}) {
        SCOPED_TRACE(notice);
        TestGame game;
        ASSERT_TRUE(startWithBanner(game, {2340, 1080}));
        game.engine().setBottomNoticeHeight(notice);
        game.load("Menu");
        game.seconds(0.5f);
        const float credits = game.find("BtnCredits")->transform().position().y;
        game.seconds(2);
        EXPECT_FLOAT_EQ(game.find("BtnCredits")->transform().position().y, credits) << "still";
        EXPECT_LT(credits, 4.0f) << "on the screen";
        expectClear(game, {"BtnFarm", "BtnCredits"});
        engine::Vec3 farmMin, farmMax, creditsMin, creditsMax;
        game.find("BtnFarm")->getComponent<engine::BoxCollider>()->worldBounds(farmMin, farmMax);
        game.find("BtnCredits")
            ->getComponent<engine::BoxCollider>()
            ->worldBounds(creditsMin, creditsMax);
        EXPECT_GE(creditsMin.y, farmMax.y - 1e-4f) << "Credits clear of Farm";
        // Both rose alike from where the menu puts them.
        EXPECT_NEAR(credits - (-1.95f), game.find("BtnFarm")->transform().position().y - (-3.3f),
                    1e-4f);
    }
}

// The hint's bubble, wherever it follows the animal it points at, keeps its
// close button above a banner and the tall notice over it.
TEST(BannerClearance, TheHintBubblesCloseButtonStaysAboveTheBanner) {
    TestGame game;
    ASSERT_TRUE(startWithBanner(game, {2340, 1080}));
    game.engine().setBottomNoticeHeight(200);
    game.load("GameLevel-01");
    game.startLevel();
    const float top = bannerTop(game) + 200 / game.engine().physics().pixelsPerUnit();
    int seen = 0;
    float lowest = 10;
    for (int i = 0; i < 60 * 30; ++i) {
        game.frame();
        engine::GameObject* skip = game.find("HintSkip");
        if (!skip) continue;
        ++seen;
        engine::Vec3 min, max;
        skip->getComponent<engine::BoxCollider>()->worldBounds(min, max);
        lowest = std::min(lowest, min.y);
    }
    EXPECT_GT(seen, 60 * 20) << "the plant hint shows";
    EXPECT_GT(lowest, top);
}

TEST(BannerClearance, WithoutABannerTheTruckStaysWhereTheLevelPutIt) {
    TestGame plain(TestGame::WithoutAdverts{});
    plain.load("Startup");
    plain.seconds(1);
    plain.load("GameLevel-02");
    plain.seconds(0.5f);
    TestGame withBanner;
    withBanner.load("Startup");
    withBanner.seconds(1);
    withBanner.load("GameLevel-02");
    withBanner.seconds(0.5f);
    EXPECT_FLOAT_EQ(plain.find("Truck")->transform().position().y, -3.95f);
    EXPECT_GT(withBanner.find("Truck")->transform().position().y, -3.95f);
}

// The map lifts its road with every marker of the page (open or locked), its
// Back and Farm buttons above the banner; without one they stand where the map puts them.
TEST(BannerClearance, TheMapsMarkersAndBackButtonStandAboveTheBanner) {
    for (Screen s :
         {Screen{1440, 1080}, Screen{1920, 1080}, Screen{2340, 1080}, Screen{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(s.width)) + "x" +
                     std::to_string(static_cast<int>(s.height)));
        TestGame game;
        ASSERT_TRUE(startWithBanner(game, s));
        game.load("Map");  // a new player's map: only level 1 open
        game.seconds(0.5f);
        expectClear(game, {"BtnBack", "BtnFarm"});
        int markers = 0;
        for (const auto& o : game.engine().scene().objects()) {
            if (!o->activeInHierarchy() || !o->compareTag("levelSelectionItem")) continue;
            ++markers;
            expectClear(game, {o->name().c_str()});
        }
        EXPECT_GT(markers, 0);
    }
    TestGame plain(TestGame::WithoutAdverts{});
    plain.load("Startup");
    plain.seconds(1);
    plain.load("Map");
    plain.seconds(0.5f);
    EXPECT_FLOAT_EQ(plain.find("Level-03")->transform().position().y, -3.6f);
    EXPECT_FLOAT_EQ(plain.find("BtnBack")->transform().position().y, -4.1f);
}

namespace {

bool overlap(TestGame& game, const char* a, const char* b) {
    engine::Vec3 amin, amax, bmin, bmax;
    game.find(a)->getComponent<engine::BoxCollider>()->worldBounds(amin, amax);
    game.find(b)->getComponent<engine::BoxCollider>()->worldBounds(bmin, bmax);
    return amin.x < bmax.x && bmin.x < amax.x && amin.y < bmax.y && bmin.y < amax.y;
}

// The lowest edge of a sprite, world y (a sprite is one unit square, scaled).
float spriteBottom(const engine::GameObject& o) {
    return o.transform().position().y - 0.5f * o.transform().lossyScale().y;
}

}  // namespace

// Under a banner the map's Back button rises with the page arrow above it, so
// the two never meet; a locked marker's number, under its padlock, rises clear
// too.
TEST(BannerClearance, TheMapsCornerButtonsRiseTogether) {
    for (Screen s :
         {Screen{1440, 1080}, Screen{1920, 1080}, Screen{2340, 1080}, Screen{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(s.width)) + "x" +
                     std::to_string(static_cast<int>(s.height)));
        TestGame game;
        ASSERT_TRUE(startWithBanner(game, s));
        game.load("Map");
        game.seconds(0.5f);
        ASSERT_NE(game.find("BtnNextPage"), nullptr);
        expectClear(game, {"BtnBack", "BtnNextPage"});
        EXPECT_FALSE(overlap(game, "BtnBack", "BtnNextPage"));
        const float top = bannerTop(game);
        for (const auto& o : game.engine().scene().objects()) {
            if (!o->activeInHierarchy() || !o->compareTag("levelSelectionItem")) continue;
            const auto* number = o->getComponentInChildren<engine::TextLabel>();
            const float half =
                0.5f * number->fontSize * number->gameObject().transform().lossyScale().y;
            EXPECT_GT(number->gameObject().transform().position().y - half, top) << o->name();
        }
    }
}

// Under a banner the animal shop's buttons rise with the price tags under them.
TEST(BannerClearance, TheAnimalShopsPriceTagsStandAboveTheBanner) {
    for (Screen s :
         {Screen{1280, 960}, Screen{1280, 720}, Screen{2340, 1080}, Screen{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(s.width)) + "x" +
                     std::to_string(static_cast<int>(s.height)));
        TestGame game;
        ASSERT_TRUE(startWithBanner(game, s));
        game.load("GameLevel-05");
        game.startLevel();
        game.seconds(0.5f);
        const float top = bannerTop(game);
        int tags = 0;
        for (const auto& o : game.engine().scene().objects()) {
            if (!o->activeInHierarchy() || !o->name().starts_with("Price-")) continue;
            for (engine::Transform* part : o->transform().children()) {
                if (part->gameObject().name() != "Back") continue;
                for (engine::Transform* piece : part->children()) {
                    ++tags;
                    EXPECT_GT(spriteBottom(piece->gameObject()), top) << o->name();
                }
            }
        }
        EXPECT_GT(tags, 0);
    }
}
