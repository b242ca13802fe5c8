// The result panel: what a won or lost level shows, what a win pays into the
// profile and how far it moves the career, and the panel's buttons.
#include <gtest/gtest.h>

#include <SDL.h>

#include <limits>
#include <memory>
#include <optional>

#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/physics.hpp"
#include "engine/scene_manager.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "level/game_controller.hpp"
#include "level/mission_shortfall.hpp"
#include "level/result_panel.hpp"
#include "level/result_panel_show.hpp"
#include "level_scene.hpp"
#include "platform/sdl_input.hpp"
#include "platform/sdl_window.hpp"
#include "shared/mission_kinds.hpp"
#include "support/test_game.hpp"

using game::GameController;
using level_test::levelScene;
using level_test::mission;

namespace {

struct Profile {
    std::optional<int> money;
    std::optional<int> advance;
};

void write(TestGame& game, const Profile& p) {
    if (p.money) game.profile().setInt("PlayerMoney", *p.money);
    if (p.advance) game.profile().setInt("userLevelAdvance", *p.advance);
}

// Opens `scene` with one money mission that key M meets, optionally lets the
// gold time (2 s here) pass, and wins; gives the result panel.
game::ResultPanel* winLevel(TestGame& game, const std::string& scene, bool afterGoldTime) {
    game.addScene(scene,
                  levelScene("[" + mission("MoneyRequired", 500) + "]", R"("levelGoldTime": 2,)"));
    game.load(scene);
    game.seconds(afterGoldTime ? 4 : 0.5f);
    game.key(engine::Key::M);
    game.frame();
    return game.component<game::ResultPanel>("FinishPlane");
}

std::string text(const game::ResultPanel::Label& label) {
    return label->text;
}

TEST(LevelResult, AWinPaysThePrizesAndMovesTheCareerOnByOneAtMost) {
    struct Case {
        const char* scene;
        Profile before;
        bool afterGoldTime;
        int money, advance;
    };
    const Case cases[] = {
        {"GameLevel-01", {}, false, 800, 1},            // a fresh profile
        {"GameLevel-01", {100, 0}, true, 400, 1},       // gold time passed: 300 only
        {"GameLevel-03", {0, 2}, false, 800, 3},        // the next level
        {"GameLevel-03", {50, 3}, false, 850, 3},       // a replay
        {"GameLevel-02", {0, 5}, false, 800, 5},        // an earlier level
        {"GameLevel-05", {0, 3}, false, 800, 4},        // a level ahead: one step only
        {"GameLevel-12", {1000, 11}, false, 1800, 12},  // two digits
        // The bank stops at the top instead of wrapping to a debt.
        {"GameLevel-01",
         {std::numeric_limits<int>::max() - 100, 0},
         false,
         std::numeric_limits<int>::max(),
         1},
        // Negative counts (a hand-edited profile) read as 0.
        {"GameLevel-01", {-5000, -3}, false, 800, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.afterGoldTime ? " late" : ""));
        TestGame game;
        write(game, c.before);
        game::ResultPanel* panel = winLevel(game, c.scene, c.afterGoldTime);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(game.level().gameIsWon);
        EXPECT_EQ(game.profile().getInt("PlayerMoney"), c.money);
        EXPECT_EQ(game.profile().getInt("userLevelAdvance"), c.advance);

        const int prize = c.afterGoldTime ? 0 : 500;
        EXPECT_EQ(text(panel->levelPrize), "300");
        EXPECT_EQ(text(panel->levelExtraPrize), std::to_string(prize));
        EXPECT_EQ(text(panel->totalMoney), std::to_string(c.money));
        EXPECT_EQ(panel->levelStatus->material.texture, "status_won");
        EXPECT_EQ(text(panel->goldTime), "0:02");
    }
}

TEST(LevelResult, APanelShowsTheLevelNumberAndTheTruncatedClock) {
    TestGame game;
    game::ResultPanel* panel = winLevel(game, "GameLevel-07", true);
    EXPECT_EQ(text(panel->levelName), "Level 7");
    EXPECT_EQ(text(panel->yourTime), "0:04");
    EXPECT_TRUE(panel->gameObject().activeSelf());
}

TEST(LevelResult, ALossShowsNoPrizesAndWritesNothing) {
    TestGame game;
    write(game, {100, 2});
    const auto before = game.profile().entries();
    game.addScene("GameLevel-03",
                  levelScene("[" + mission("EggsRequired", 1) + "]", R"("levelFailTime": 2,)"));
    game.load("GameLevel-03");
    game.seconds(4);
    auto* panel = game.component<game::ResultPanel>("FinishPlane");
    ASSERT_TRUE(game.level().gameIsFinished);
    ASSERT_FALSE(game.level().gameIsWon);

    EXPECT_EQ(text(panel->levelName), "Level 3");
    EXPECT_EQ(text(panel->levelPrize), "0");
    EXPECT_EQ(text(panel->levelExtraPrize), "0");
    EXPECT_EQ(text(panel->totalMoney), "100");
    const auto after = game.profile().entries();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        EXPECT_EQ(after[i].intValue, before[i].intValue);
    }
}

// A level scene whose name carries no number still pays its prizes; the
// career is left where it was, and the player is told in the log.
TEST(LevelResult, ASceneNameWithoutDigitsPaysButDoesNotAdvance) {
    for (const std::optional<int> advance : {std::optional<int>{}, std::optional<int>{4}}) {
        SCOPED_TRACE(advance ? "advance 4" : "no advance stored");
        TestGame game;
        write(game, {200, advance});
        game::ResultPanel* panel = winLevel(game, "BonusLevel", false);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(game.level().gameIsWon);
        EXPECT_TRUE(game.logContains("carries no level number"));
        EXPECT_EQ(game.profile().getInt("PlayerMoney"), 1000);
        EXPECT_EQ(game.profile().hasKey("userLevelAdvance"), advance.has_value());
        EXPECT_EQ(game.profile().getInt("userLevelAdvance"), advance.value_or(0));
        EXPECT_EQ(text(panel->levelName), "Level");
    }
}

TEST(LevelResult, ButtonsLeaveAfterTheirPressAnimation) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"MenuBtn", "Menu"}, Case{"NextLevelBtn", "Map"},
                          Case{"RestartBtn", "GameLevel-04"}}) {
        SCOPED_TRACE(c.button);
        TestGame game;
        game.addScene("Menu", R"({"objects": []})");
        game.addScene("Map", R"({"objects": []})");
        game.addScene("GameLevel-04", levelScene("[]", R"("levelFailTime": 1,)"));
        game.load("GameLevel-04");
        game.seconds(2.5f);
        ASSERT_TRUE(game.level().gameIsFinished);
        auto* controller = game.component<GameController>("GameController");

        game.tapObject(c.button);
        EXPECT_FALSE(controller->canTap);
        game.seconds(0.1f);
        EXPECT_GT(game.find(c.button)->transform().localScale().x, 1.05f);  // pressed
        game.seconds(0.7f);
        ASSERT_EQ(game.engine().scenes().activeName(), "GameLevel-04");
        game.seconds(0.3f);
        EXPECT_EQ(game.engine().scenes().activeName(), c.scene);
        if (std::string(c.scene) == "GameLevel-04") {
            // A fresh copy of the level: running again.
            EXPECT_FALSE(game.level().gameIsFinished);
        }
    }
}

// A win records its stars for that level; a poorer replay keeps the record.
TEST(LevelResult, AWinRecordsItsStarsAndAPoorerReplayKeepsTheBest) {
    TestGame game;
    winLevel(game, "GameLevel-07", false);  // within the 2 s gold time: three stars
    EXPECT_EQ(game.profile().getInt("levelStars-7"), 3);
    winLevel(game, "GameLevel-07", true);
    EXPECT_EQ(game.profile().getInt("levelStars-7"), 3);
    EXPECT_FALSE(game.profile().hasKey("levelStars-8"));

    TestGame slow;
    winLevel(slow, "GameLevel-07", true);
    EXPECT_EQ(slow.profile().getInt("levelStars-7"),
              game::ResultPanelShow::starsFor(true, 4, 2, 250));
}

// Nothing pauses a finished level: the result panel's buttons still act.
TEST(LevelResult, FocusLossPAndEscapeLeaveTheResultPanelWorking) {
    for (const char* how : {"focus", "P", "Escape"}) {
        SCOPED_TRACE(how);
        TestGame game;
        game.load("GameLevel-02");  // money only: key M wins it
        game.startLevel();
        game.seconds(0.5f);
        game.key(engine::Key::M);
        game.seconds(2);
        ASSERT_TRUE(game.level().gameIsFinished);
        if (std::string(how) == "focus") {
            game.engine().setApplicationFocus(false);
            game.frame();
        } else {
            game.key(std::string(how) == "P" ? engine::Key::P : engine::Key::Escape);
        }
        EXPECT_FALSE(game.level().isPaused);
        game.tapObject("NextLevelBtn");
        game.seconds(1.5f);
        EXPECT_EQ(game.engine().scenes().activeName(), "Map");
    }
}

TEST(LevelResult, KeyMStopsTheLevelMoneyAtTheTop) {
    TestGame game;
    game.addScene("GameLevel-01", levelScene("[" + mission("MoneyRequired", 2147483647) + "]",
                                             R"("startingMoney": 2147483000,)"));
    game.load("GameLevel-01");
    game.frame();
    game.key(engine::Key::M);
    game.frame();
    EXPECT_EQ(game.level().money(), std::numeric_limits<int>::max());
}

// "NextLevelBtn" with no "Map" to go to: the missing scene is logged and the
// panel keeps working, so "RestartBtn" still replays the level.
TEST(LevelResult, AButtonWhoseSceneIsMissingLeavesThePanelWorking) {
    TestGame game;
    game.addScene("GameLevel-04", levelScene("[]", R"("levelFailTime": 1,)"));
    game.load("GameLevel-04");
    // A build that lacks the map scene.
    auto list = game.engine().scenes().buildList();
    std::erase(list, "Map");
    game.engine().scenes().setBuildList(list);
    game.seconds(2.5f);
    ASSERT_TRUE(game.level().gameIsFinished);
    auto* controller = game.component<GameController>("GameController");

    game.tapObject("NextLevelBtn");
    game.seconds(1.1f);
    EXPECT_TRUE(game.logContains("Scene \"Map\" couldn't be loaded"));
    EXPECT_EQ(game.engine().scenes().activeName(), "GameLevel-04");
    EXPECT_TRUE(controller->canTap);

    game.tapObject("RestartBtn");
    game.seconds(1.1f);
    EXPECT_FALSE(game.level().gameIsFinished);  // a fresh copy of the level
}

}  // namespace

namespace {

// A level fed by the desktop's own input path: SDL events, as a real window
// queues them, read into the engine's input at the start of each frame.
class ThroughTheWindow {
public:
    explicit ThroughTheWindow(TestGame& game) : game_(game) {
        window_ =
            std::make_unique<platform::SdlWindow>(platform::SdlWindow::Options{.offscreen = true});
        input_ = std::make_unique<platform::SdlInput>(*window_);
        frame();  // whatever SDL queued on opening
    }
    void frame() {
        game_.engine().input().beginFrame();
        input_->pollEvents(game_.engine().input(), game_.device());
        game_.engine().step(game_.frameTime());
    }
    // A press (down) or release (up) of the left mouse button or a finger at
    // the centre of the named object's collider, shown or not.
    void push(bool finger, bool down, const std::string& name) {
        engine::GameObject* o = game_.findAny(name);
        ASSERT_NE(o, nullptr) << name;
        engine::Vec3 min, max;
        o->getComponent<engine::BoxCollider>()->worldBounds(min, max);
        const engine::Vec3 s = game_.engine().physics().worldToScreen((min + max) * 0.5f);
        const engine::Vec2 w = window_->windowLetterbox().designToWindow({s.x, s.y});
        int width = 0, height = 0;
        SDL_GetWindowSize(window_->handle(), &width, &height);
        SDL_Event e{};
        if (finger) {
            e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
            e.tfinger.fingerId = 77;
            e.tfinger.x = w.x / static_cast<float>(width);
            e.tfinger.y = w.y / static_cast<float>(height);
        } else {
            e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<int>(w.x);
            e.button.y = static_cast<int>(w.y);
        }
        SDL_PushEvent(&e);
    }

private:
    TestGame& game_;
    std::unique_ptr<platform::SdlWindow> window_;
    std::unique_ptr<platform::SdlInput> input_;
};

}  // namespace

// A finger or mouse button held down as the level is won, lifted over Next
// once the panel is up, does not press Next: it was put down before there
// was anything to press. A press begun on the panel still does.
TEST(LevelResult, APressBegunBeforeThePanelShowedDoesNotPressItsButton) {
    for (bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "finger" : "mouse");
        TestGame game;
        std::unique_ptr<ThroughTheWindow> window;
        try {
            window = std::make_unique<ThroughTheWindow>(game);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no offscreen SDL video: " << e.what();
        }
        game.load("GameLevel-02");  // money only: key M wins it
        game.startLevel();
        game.seconds(0.5f);
        window->push(finger, true, "NextLevelBtn");
        window->frame();
        game.key(engine::Key::M);
        game.seconds(2);
        ASSERT_NE(game.find("NextLevelBtn"), nullptr) << "the panel is up";
        window->push(finger, false, "NextLevelBtn");
        window->frame();
        game.seconds(1.5f);
        EXPECT_EQ(game.engine().scenes().activeName(), "GameLevel-02");

        window->push(finger, true, "NextLevelBtn");
        window->frame();
        window->push(finger, false, "NextLevelBtn");
        window->frame();
        game.seconds(1.5f);
        EXPECT_EQ(game.engine().scenes().activeName(), "Map");
    }
}

// A lost panel says why the level was lost and what its missions still
// lacked. Level 4 left alone loses every animal long before its clock runs
// out, while the last cow is still going from the field.
TEST(LevelResult, ALossNamesItsReasonAndWhatWasStillNeeded) {
    struct Case {
        const char* scene;
        int failTime;  // 0: the level's own
        const char* banner;
        const char* missing;
    };
    const Case cases[] = {
        {"GameLevel-04", 0, "Every animal lost", "Still needed:\n2 more cakes, 325 more coins"},
        {"GameLevel-01", 6, "Time's up", "Still needed:\n18 more eggs, 6 more bottles of milk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TestGame game;
        game.load(c.scene);
        auto* controller = game.component<GameController>("GameController");
        if (c.failTime) controller->levelFailTime = c.failTime;
        game.startLevel();
        for (int guard = 0; !game.level().gameIsFinished && guard < 300; ++guard) game.seconds(1);
        ASSERT_TRUE(game.level().gameIsFinished);
        ASSERT_FALSE(game.level().gameIsWon);
        if (!c.failTime) {
            EXPECT_LT(controller->gameTime, controller->levelFailTime);
        }
        game.seconds(1);
        EXPECT_EQ(game.component<engine::TextLabel>("Banner")->text, c.banner);
        auto* missing = game.component<engine::TextLabel>("Missing");
        ASSERT_NE(missing, nullptr);
        EXPECT_TRUE(missing->visible);
        EXPECT_EQ(missing->text, c.missing);
        // The line stands where the stars would.
        for (const char* star : {"Star-1", "Star-2", "Star-3"}) {
            EXPECT_FALSE(game.component<engine::SpriteRenderer>(star)->visible) << star;
        }
    }
}

// The panel's wording of what was lacking: one or many, missions met left
// out, two to a line.
TEST(LevelResult, WhatWasStillNeededReadsAsAPlayerSaysIt) {
    using game::MissionShortfall;
    struct Case {
        std::vector<std::pair<const char*, long long>> lacking;  // mission kind, units short
        const char* line;
    };
    const Case cases[] = {
        {{{"EggsRequired", 3}}, "Still needed:\n3 more eggs"},
        {{{"CowRequired", 1}, {"MoneyRequired", 0}}, "Still needed:\n1 more cow"},
        {{{"BreadRequired", 1}, {"MilkRequired", 2}},
         "Still needed:\n1 more loaf of bread, 2 more bottles of milk"},
        {{{"MeatRequired", 2}, {"ChickenRequired", 1}, {"BurgerRequired", 4}, {"CakeRequired", 1}},
         "Still needed:\n2 more pieces of meat, 1 more chicken,\n4 more burgers, 1 more cake"},
        {{{"MoneyRequired", 1}}, "Still needed:\n1 more coin"},
        {{{"EggsRequired", -2}}, ""},
        {{}, ""},
    };
    TestGame game;
    game.load("GameLevel-01");
    // Each kind's words are its row of the mission kinds table.
    const game::MissionKindTable& kinds = game::missionKinds(game.engine());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<game::Shortfall> lacking;
        for (const auto& [kind, n] : c.lacking) {
            const game::MissionKindRow* row = kinds.find(kind);
            ASSERT_NE(row, nullptr) << kind;
            lacking.push_back({row->missing, n});
        }
        EXPECT_EQ(MissionShortfall::line(game.engine().strings(), lacking), c.line);
    }
}
