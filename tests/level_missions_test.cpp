// The level's missions and clock: when a level is won or lost, the gold time,
// what each mission counts, and the clock's text.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/scene_error.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "goods/hunger_controller.hpp"
#include "level/game_controller.hpp"
#include "level/result_panel.hpp"
#include "level_scene.hpp"
#include "support/test_game.hpp"

using game::GameController;
using game::HungerController;
using level_test::levelScene;
using level_test::mission;

namespace {

// A level run at 4 frames a second, so the clock moves in exact quarters.
class LevelClock : public ::testing::Test {
protected:
    // Opens a made-up scene under a shipped level's name and finds its controller. The frame rate
    // is set before the load, so the level runs in quarter seconds from its first frame. It
    // returns void because gtest's ASSERT macros leave the function with a bare return. Each test
    // calls this before it touches `controller`.
    void open(const std::string& missions, const std::string& fields = "") {
        game.setFps(4);
        game.addScene("GameLevel-01", levelScene(missions, fields));
        game.load("GameLevel-01");
        controller = game.component<GameController>("GameController");
        ASSERT_NE(controller, nullptr);
    }

    // Frames until the controller's clock reads `t` (or the level ends).
    void runUntilClock(float t) {
        // Stops on the first frame that reads `t` or more, so the other frames of that second are
        // still to come. A finished level ends the loop too, which lets a test pass a time the
        // clock never reaches. The guard of 4000 frames is 1000 s at 4 frames a second; a clock
        // that stands still fails there instead of looping forever.
        for (int guard = 0; controller->gameTime < t && !game.level().gameIsFinished; ++guard) {
            ASSERT_LT(guard, 4000);
            game.frame();
        }
    }

    std::string text(const GameController::Label& label) const { return label->text; }
    bool shown(const GameController::Label& label) const {
        return label.object()->activeInHierarchy();
    }
    game::ResultPanel* panel() { return game.component<game::ResultPanel>("FinishPlane"); }

    TestGame game;
    // Not owned: it points at a component of the loaded scene, and is null until `open` has run.
    GameController* controller = nullptr;
};

TEST_F(LevelClock, LostInTheFrameAfterTheClockPassesTheFailTime) {
    open("[" + mission("EggsRequired", 5) + "]");
    game.profile().setInt("PlayerMoney", 120);

    runUntilClock(65);
    EXPECT_EQ(text(controller->gameTimer), "01:05");

    float previousClock = 0;
    for (int guard = 0; !game.level().gameIsFinished; ++guard) {
        ASSERT_LT(guard, 1200);
        previousClock = controller->gameTime;
        game.frame();
    }
    // The losing frame checks the clock of the frame before and stops the clock.
    EXPECT_EQ(previousClock, 251);
    EXPECT_EQ(text(controller->gameTimer), "04:11");
    EXPECT_FALSE(game.level().gameIsWon);
    EXPECT_TRUE(controller->finishPlane->activeSelf());
    EXPECT_EQ(panel()->levelStatus->material.texture, "status_lost");
    EXPECT_EQ(text(panel()->yourTime), "4:11");

    // Finished: the clock stands still from now on.
    game.seconds(3);
    EXPECT_EQ(text(controller->gameTimer), "04:11");
}

// The gold limit is inclusive: with the default of 150 s the prize survives the whole of second
// 150. When it goes, the fail time label takes the place of the gold time label.
TEST_F(LevelClock, GoldPrizeKeptAt150AndLostAt151) {
    open("[" + mission("EggsRequired", 5) + "]");
    EXPECT_EQ(text(controller->missionGoldTime), "2:30");
    EXPECT_EQ(text(controller->missionFailTime), "4:10");

    runUntilClock(150);
    game.frames(3);  // every frame of second 150
    EXPECT_EQ(controller->gameTime, 150);
    EXPECT_EQ(controller->missionGoldPrize, 500);
    EXPECT_TRUE(shown(controller->missionGoldTime));
    EXPECT_FALSE(shown(controller->missionFailTime));

    // The fourth quarter turns the clock to 151, and the prize is gone in that same frame. The
    // loss at the fail time differs: it comes one frame after the clock has passed its limit.
    game.frame();
    EXPECT_EQ(controller->gameTime, 151);
    EXPECT_EQ(controller->missionGoldPrize, 0);
    EXPECT_FALSE(shown(controller->missionGoldTime));
    EXPECT_TRUE(shown(controller->missionFailTime));
}

// With both limits at 20 the clock reaches 21 before the loss, which by the gold rule alone would
// cost the prize. It stays at 500 because the gold time only counts when it lies below the fail
// time.
TEST_F(LevelClock, GoldTimeNotBelowFailTimeKeepsThePrizeToTheEnd) {
    open("[]", R"("levelGoldTime": 20, "levelFailTime": 20,)");
    runUntilClock(30);
    EXPECT_TRUE(game.level().gameIsFinished);
    EXPECT_EQ(controller->missionGoldPrize, 500);
}

TEST_F(LevelClock, ZeroMissionsCanOnlyBeLost) {
    open("[]", R"("levelFailTime": 10,)");
    game.frames(2);  // the missions are set up a moment after the level starts
    EXPECT_TRUE(game.logContains("We have 0 missions in this level."));
    for (const auto& slot : controller->availableMissionObjects) EXPECT_FALSE(slot->activeSelf());
    // M adds money in a running level. Neither that nor an empty mission list, of which "every
    // mission is met" would be trivially true, may count as a win.
    game.key(engine::Key::M);
    // The loop ends on the loss, soon after the clock passes 10, and not at 20.
    runUntilClock(20);
    EXPECT_TRUE(game.level().gameIsFinished);
    EXPECT_FALSE(game.level().gameIsWon);
}

TEST_F(LevelClock, WonOnlyWhenEveryMissionIsMetInOneCheck) {
    open("[" + mission("EggsRequired", 2) + ", " + mission("BreadRequired", 1) + "]");
    game.frame();

    game.store(game::ProductId{1});
    game.store(game::ProductId{1});
    game.frame();
    EXPECT_EQ(text(controller->missionCurrentAmountsText[0]), "2");
    EXPECT_FALSE(game.level().gameIsFinished);

    // Eggs leave (a factory took one) as the bread arrives: still one short.
    game.level().storehouse.remove(game::ProductId{1}, 1);
    game.store(game::ProductId{2});
    game.frame();
    EXPECT_EQ(text(controller->missionCurrentAmountsText[0]), "1");
    EXPECT_EQ(text(controller->missionCurrentAmountsText[1]), "1");
    EXPECT_FALSE(game.level().gameIsFinished);

    game.store(game::ProductId{1});
    game.frame();
    EXPECT_TRUE(game.level().gameIsFinished);
    EXPECT_TRUE(game.level().gameIsWon);
    EXPECT_TRUE(game.logContains("Level WON!!!"));
    EXPECT_EQ(panel()->levelStatus->material.texture, "status_won");
}

TEST_F(LevelClock, LostAtTheFailTimeEvenIfMissionsCompleteInThatFrame) {
    open("[" + mission("EggsRequired", 1) + "]", R"("levelFailTime": 5,)");
    runUntilClock(6);
    ASSERT_FALSE(game.level().gameIsFinished);
    game.store(game::ProductId{1});
    game.frame();
    EXPECT_TRUE(game.level().gameIsFinished);
    EXPECT_FALSE(game.level().gameIsWon);
    EXPECT_EQ(panel()->levelStatus->material.texture, "status_lost");
}

// Paused time (time scale 0) runs neither the clock nor the minute before the
// first bear may come.
TEST_F(LevelClock, PausedTimeDoesNotCount) {
    open("[" + mission("EggsRequired", 5) + "]", R"("levelFailTime": 30,)");
    runUntilClock(10);
    game.engine().time().setTimeScale(0);
    // These 120 s of frames would pass both the fail time and the bear's minute if either ran on
    // unscaled time.
    game.seconds(120);
    EXPECT_EQ(controller->gameTime, 10);
    EXPECT_EQ(text(controller->gameTimer), "00:10");
    EXPECT_FALSE(game.level().gameIsFinished);
    EXPECT_FALSE(controller->canCreateBear);

    game.engine().time().setTimeScale(1);
    // 10 s played before the pause and 25 s after it make 35 s, enough for the loss at 31 but not
    // for the bear's minute.
    game.seconds(25);
    EXPECT_EQ(text(controller->gameTimer), "00:31");  // lost at 31, the minute not yet run
    EXPECT_TRUE(game.level().gameIsFinished);
    EXPECT_FALSE(controller->canCreateBear);
    // The wait for the bear is separate from the level clock: it runs on after the loss has
    // stopped the clock at 31, and ends once 60 s of play have passed.
    game.seconds(30);  // 60 s of play and the set-up moment
    EXPECT_TRUE(controller->canCreateBear);
}

TEST_F(LevelClock, MoneyMissionsCountTheInLevelMoney) {
    open("[" + mission("MoneyRequired", 100) + "]", R"("startingMoney": 75,)");
    game.profile().setInt("PlayerMoney", 5000);  // career money does not count
    game.seconds(1);
    EXPECT_EQ(game.level().money(), 75);
    EXPECT_EQ(text(controller->moneyText), "75");
    EXPECT_FALSE(game.level().gameIsFinished);

    game.key(engine::Key::M);
    game.frame();
    EXPECT_EQ(game.level().money(), 1075);
    EXPECT_TRUE(game.level().gameIsWon);

    // Debug keys stop with the level.
    game.key(engine::Key::M);
    EXPECT_EQ(game.level().money(), 1075);
}

TEST_F(LevelClock, MissionsShowTheirPicturesAndTargetsInBothSets) {
    open("[" + mission("MilkRequired", 4) + ", " + mission("CowRequired", 2) + "]");
    game.frames(2);
    EXPECT_TRUE(game.logContains("We have 2 missions in this level."));
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(controller->availableMissionObjects[i]->activeSelf(), i < 2);
        EXPECT_EQ(controller->availableMissionObjectsAtStart[i]->activeSelf(), i < 2);
    }
    auto picture = [](const engine::ObjectRef& slot) {
        return slot->getComponent<engine::SpriteRenderer>()->material.texture;
    };
    EXPECT_EQ(picture(controller->availableMissionObjects[0]), "mission_milk");
    EXPECT_EQ(picture(controller->availableMissionObjectsAtStart[1]), "mission_cow");
    EXPECT_EQ(text(controller->missionTargetAmountsText[0]), "4");
    EXPECT_EQ(text(controller->missionTargetAmountsTextAtStart[1]), "2");
}

// Each mission type counts its own goods; milk and meat go by meaning, not by
// product number.
TEST(LevelMissionCount, EachTypeCountsItsOwnThing) {
    TestGame game;
    const std::string animals =
        R"({"name": "Hen1", "tag": "Chicken"}, {"name": "Hen2", "tag": "Chicken"},
           {"name": "Cow1", "tag": "Cow"})";
    game.addScene("GameLevel-01", levelScene("[]", "", animals));
    game.load("GameLevel-01");
    auto* controller = game.component<GameController>("GameController");
    ASSERT_NE(controller, nullptr);
    // Product id n stored n times: egg 1, bread 2, cake 3, meat 4, milk 5, burger 7.
    for (int id : {1, 2, 3, 4, 5, 7}) {
        for (int n = 0; n < id; ++n) game.store(game::ProductId{id});
    }

    struct Case {
        const char* type;
        int count;
        const char* picture;
    };
    const Case cases[] = {
        {"MoneyRequired", 75, "mission_money"},
        {"EggsRequired", 1, "mission_eggs"},
        {"BreadRequired", 2, "mission_bread"},
        {"CakeRequired", 3, "mission_cake"},
        {"MilkRequired", 5, "mission_milk"},
        {"MeatRequired", 4, "mission_meat"},
        {"ChickenRequired", 2, "mission_chicken"},
        {"CowRequired", 1, "mission_cow"},
        {"BurgerRequired", 7, "mission_burger"},
        // A kind outside the table (the load refuses it) counts nothing.
        {"GoldRequired", 0, "mission_money"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        game::MissionConfig m;
        m.missionType = c.type;
        m.requiredAmount = 1;
        EXPECT_EQ(controller->resolveMissionCurrentInventory(m), c.count);
        EXPECT_EQ(controller->resolveMissionMaterial(m).texture, c.picture);
    }
}

// Minutes stand unpadded and seconds take two digits: 607 s is 10 minutes and 7 seconds, hence
// "10:07".
TEST(LevelText, FormatTime) {
    const std::pair<int, const char*> cases[] = {{150, "2:30"}, {250, "4:10"}, {59, "0:59"},
                                                 {0, "0:00"},   {60, "1:00"},  {607, "10:07"}};
    for (const auto& [t, text] : cases) EXPECT_EQ(GameController::formatTime(t), text) << t;
}

// Leading zeros drop out, so "07" gives 7. A name without a number, an empty one or a number too
// big for an int gives no value instead of a zero or an exception.
TEST(LevelText, LevelNumberFromTheSceneName) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"GameLevel-07", 7},
        {"GameLevel-12", 12},
        {"GameLevel-01", 1},
        {"BonusLevel", std::nullopt},
        {"", std::nullopt},
        {"GameLevel-99999999999", std::nullopt},  // too many digits to be a level
    };
    for (const auto& [name, number] : cases) {
        EXPECT_EQ(GameController::convertToInt(name), number) << name;
    }
}

TEST(LevelSceneData, BadControllerDataStopsTheLoad) {
    struct Case {
        const char* what;
        int missions;
        const char* field;
        const char* extra = "";
        const char* kind = "EggsRequired";
    };
    const Case cases[] = {
        {"five missions", 5, "missions"},
        {"a mission kind outside the table", 2, "missions[1].missionType", "", "GoldRequired"},
        {"negative starting money", 1, "startingMoney", R"("startingMoney": -1,)"},
        {"negative prize", 1, "missionPrize", R"("missionPrize": -300,)"},
        {"negative gold prize", 1, "missionGoldPrize", R"("missionGoldPrize": -5,)"},
        {"first bear past ten minutes", 1, "firstBearAfter", R"("firstBearAfter": 601,)"},
        {"negative bear rest", 1, "bearRestMin", R"("bearRestMin": -1,)"},
        {"bear rest the wrong way round", 1, "bearRestMin",
         R"("bearRestMin": 20, "bearRestMax": 10,)"},
        {"bear rest past ten minutes", 1, "bearRestMax", R"("bearRestMax": 601,)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string missions;
        for (int i = 0; i < c.missions; ++i)
            missions += (i ? ", " : "") + mission(i == 0 ? "EggsRequired" : c.kind, 1);
        TestGame game;
        game.addScene("GameLevel-01", levelScene("[" + missions + "]", c.extra, ""));
        try {
            game.load("GameLevel-01");
            ADD_FAILURE() << "the load went through";
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.field(), c.field);
            EXPECT_EQ(e.object(), "GameController");
            EXPECT_NE(e.file().find("GameLevel-01"), std::string::npos) << e.what();
        }
    }
}

}  // namespace

// The shipped missions pill lays itself out for the level's missions as the
// level is built: one slot a mission (a money one wider), the rest hidden, the
// right end at the margin, the pause button left of the pill's rounded end,
// and the start panel's pictures in a row centred on the panel.
TEST(MissionPill, LaysItselfOutForTheLevelsMissions) {
    struct Case {
        const char* level;
        std::size_t missions;
        bool lastIsMoney;
    };
    const Case cases[] = {
        {"GameLevel-21", 1, true}, {"GameLevel-01", 2, false}, {"GameLevel-30", 3, true}};
    // The object at a path of names below a root the level has once.
    auto at = [](TestGame& game, const std::string& root, const std::string& path) {
        engine::GameObject* o = game.findAny(root);
        std::size_t from = 0;
        while (o && from < path.size()) {
            const std::size_t end = std::min(path.find('/', from), path.size());
            engine::GameObject* next = nullptr;
            for (engine::Transform* t : o->transform().children())
                if (t->gameObject().name() == path.substr(from, end - from))
                    next = &t->gameObject();
            o = next;
            from = end + 1;
        }
        return o;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        TestGame game;
        game.load(c.level);
        auto pill = [&](const std::string& path) {
            engine::GameObject* o = at(game, "MissionsPill", path);
            EXPECT_NE(o, nullptr) << path;
            return o;
        };
        auto x = [](engine::GameObject* o) { return o ? o->transform().position().x : 0.0f; };
        auto halfWidth = [](engine::GameObject* o) {
            return o ? 0.5f * o->transform().localScale().x : 0.0f;
        };
        for (std::size_t i = 1; i <= 4; ++i) {
            const std::string n = std::to_string(i);
            EXPECT_EQ(pill("Mission-" + n)->activeSelf(), i <= c.missions) << n;
            EXPECT_EQ(at(game, "StartPanel", "StartMission-" + n)->activeSelf(), i <= c.missions)
                << n;
        }
        EXPECT_NEAR(x(pill("Back/Right")) + halfWidth(pill("Back/Right")), 8.4f, 1e-3f);
        engine::GameObject* pause = game.findAny("PauseBtn");
        EXPECT_LT(x(pause) + halfWidth(pause), x(pill("Back/Left")) - halfWidth(pill("Back/Left")));
        // A money mission's count stands further from its picture (four digits).
        const std::string last = "Mission-" + std::to_string(c.missions);
        EXPECT_NEAR(pill(last + "/Target")->transform().localPosition().x,
                    c.lastIsMoney ? 2.364f : 1.7955f, 1e-3f);
        float sum = 0;
        for (std::size_t i = 1; i <= c.missions; ++i)
            sum += x(at(game, "StartPanel", "StartMission-" + std::to_string(i)));
        EXPECT_NEAR(sum, 0.0f, 1e-3f);
    }
}
