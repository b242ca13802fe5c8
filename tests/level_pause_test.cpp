// The pause page on the shipped first level: it opens paused behind the start
// panel, pauses and resumes, restarts and leaves with time and sound given
// back, and refuses to pause while the truck's loading panel is open.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio.hpp"
#include "engine/game_object.hpp"
#include "engine/scene_manager.hpp"
#include "engine/text_label.hpp"
#include "engine/time.hpp"
#include "goods/truck_manager.hpp"
#include "level/game_controller.hpp"
#include "level/pause_manager.hpp"
#include "support/test_game.hpp"

using game::GameController;
using game::PauseManager;

namespace {

class PausePage : public ::testing::Test {
protected:
    void SetUp() override {
        game.load("GameLevel-01");
        game.seconds(0.1f);  // the page pauses 0.05 s in
    }
    void TearDown() override { game.level().truckLoadPanelIsActive = false; }

    bool showing(const char* name) { return game.find(name) != nullptr; }
    float timeScale() { return game.engine().time().timeScale(); }
    float volume() { return game.engine().audio().listenerVolume(); }
    PauseManager& page() { return *game.component<PauseManager>("PauseManager"); }

    TestGame game;
};

TEST_F(PausePage, TheLevelOpensPausedBehindTheStartPanel) {
    EXPECT_TRUE(game.level().isPaused);
    EXPECT_EQ(page().currentPage, PauseManager::Page::PAUSE);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(volume(), 0);
    EXPECT_TRUE(showing("StartPanel"));
    EXPECT_TRUE(showing("PausePlane"));
    // The start panel shows the missions and the limits set up before the pause.
    auto* level = game.component<GameController>("GameController");
    EXPECT_EQ(game.component<engine::TextLabel>("StartGoldTime")->text,
              GameController::formatTime(level->levelGoldTime));
    EXPECT_TRUE(game.find("StartMission-1") != nullptr);
    game.seconds(5);
    EXPECT_EQ(level->gameTime, 0);
}

// A start before the opening pause has taken hold is not undone by it.
TEST_F(PausePage, AStartInTheFirstFramesIsNotUndone) {
    game.load("GameLevel-01");
    game.frame();
    game.tapObject("StartBtn");
    game.seconds(1);
    EXPECT_FALSE(game.level().isPaused);
    EXPECT_FALSE(showing("PausePlane"));
    EXPECT_EQ(timeScale(), 1);
}

// StartBtn, Escape and P on the start panel all begin play and put it away.
TEST_F(PausePage, StartingPlayHidesTheStartPanel) {
    struct Case {
        const char* what;
        std::function<void(TestGame&)> start;
    };
    const Case cases[] = {
        {"StartBtn", [](TestGame& g) { g.tapObject("StartBtn"); }},
        {"Escape", [](TestGame& g) { g.key(engine::Key::Escape); }},
        {"P", [](TestGame& g) { g.key(engine::Key::P); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.load("GameLevel-01");
        game.seconds(0.1f);
        c.start(game);
        game.frame();
        EXPECT_FALSE(game.level().isPaused);
        EXPECT_EQ(timeScale(), 1);
        EXPECT_EQ(volume(), 1);
        EXPECT_FALSE(showing("StartPanel"));
        EXPECT_FALSE(showing("PausePlane"));
        game.seconds(2);
        EXPECT_EQ(game.component<GameController>("GameController")->gameTime, 2);
    }
}

TEST_F(PausePage, PauseButtonAndResumeButtonToggle) {
    game.tapObject("StartBtn");
    game.tapObject("PauseBtn");
    EXPECT_TRUE(game.level().isPaused);
    EXPECT_TRUE(showing("PausePlane"));
    game.tapObject("ResumeBtn");
    EXPECT_FALSE(game.level().isPaused);
    EXPECT_FALSE(showing("PausePlane"));
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(PausePage, NoPauseWhileTheTruckPanelIsOpen) {
    game.tapObject("StartBtn");
    game.level().truckLoadPanelIsActive = true;
    game.tapObject("PauseBtn");
    game.key(engine::Key::P);
    EXPECT_FALSE(game.level().isPaused);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(showing("PausePlane"));
}

// The window going away while the loading panel is open, or in the moment it
// takes to close, stops the level's clock until the window is back (four
// minutes away lose nothing), and the pause page shows once the panel closes.
TEST_F(PausePage, FocusLostAtTheLoadingPanelStopsTheClockAndPausesOnceItCloses) {
    for (bool whileOpen : {true, false}) {
        SCOPED_TRACE(whileOpen ? "while open" : "just after it closed");
        game.load("GameLevel-01");
        game.startLevel();
        game.seconds(0.5f);
        game.store(game::ProductId{1});  // an egg: the truck opens only on goods
        game.frame();
        game.tapObject("Truck");
        ASSERT_TRUE(game.level().truckLoadPanelIsActive);
        game.seconds(0.5f);
        auto* level = game.component<GameController>("GameController");
        if (!whileOpen) game.tapObject("BtnTLCancel");
        const float before = level->gameTime;
        game.engine().setApplicationFocus(false);
        game.seconds(240);
        EXPECT_EQ(level->gameTime, before);
        EXPECT_EQ(timeScale(), 0);
        EXPECT_EQ(volume(), 0);
        EXPECT_FALSE(game.level().gameIsFinished);

        game.engine().setApplicationFocus(true);
        game.frame();
        if (whileOpen) {
            // Back at the open panel: play goes on, the pause is still owed.
            EXPECT_TRUE(game.level().truckLoadPanelIsActive);
            EXPECT_FALSE(game.level().isPaused);
            EXPECT_EQ(timeScale(), 1);
            game.seconds(1);
            EXPECT_GT(level->gameTime, before + 0.9f);
            game.tapObject("BtnTLCancel");
        }
        game.seconds(0.5f);
        EXPECT_FALSE(game.level().truckLoadPanelIsActive);
        EXPECT_TRUE(game.level().isPaused);
        EXPECT_TRUE(showing("PausePlane"));
        EXPECT_EQ(timeScale(), 0);
        game.tapObject("ResumeBtn");
        EXPECT_EQ(timeScale(), 1);
        EXPECT_EQ(volume(), 1);
    }
}

// R and "RestartBtn" reload the level even while paused, with time and sound
// back to normal; the fresh level opens paused again.
TEST_F(PausePage, RestartWorksWhilePaused) {
    for (const char* how : {"R", "RestartBtn"}) {
        SCOPED_TRACE(how);
        game.load("GameLevel-01");
        game.seconds(0.1f);
        game.tapObject("StartBtn");
        game.seconds(3);
        game.tapObject("PauseBtn");
        ASSERT_TRUE(game.level().isPaused);
        if (std::string(how) == "R") {
            game.key(engine::Key::R);
        } else {
            game.tapObject("RestartBtn");
        }
        EXPECT_EQ(timeScale(), 1);
        EXPECT_EQ(volume(), 1);
        game.frame();
        EXPECT_EQ(game.component<GameController>("GameController")->gameTime, 0);
        game.seconds(0.1f);
        EXPECT_TRUE(game.level().isPaused);
        EXPECT_TRUE(showing("StartPanel"));
    }
}

TEST_F(PausePage, MenuButtonLeavesWithTimeAndSoundBack) {
    game.addScene("Menu", R"({"objects": []})");
    game.tapObject("StartBtn");
    game.tapObject("PauseBtn");
    ASSERT_EQ(volume(), 0);
    game.tapObject("MenuBtn");
    EXPECT_EQ(game.engine().scenes().activeName(), "Menu");
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(volume(), 1);
    EXPECT_EQ(game.engine().time().fixedDeltaTime(), 0.02f);
}

// Until the game has a "Menu" scene the button says so and the page stays as
// it was: paused, its panel up, its other buttons working.
TEST_F(PausePage, MenuButtonWithoutAMenuSceneStaysPaused) {
    // A build that lacks the menu scene.
    auto list = game.engine().scenes().buildList();
    std::erase(list, "Menu");
    game.engine().scenes().setBuildList(list);
    game.tapObject("StartBtn");
    game.tapObject("PauseBtn");
    game.tapObject("MenuBtn");
    game.frame();
    EXPECT_TRUE(game.logContains("Scene \"Menu\" couldn't be loaded"));
    EXPECT_EQ(game.engine().scenes().activeName(), "GameLevel-01");
    EXPECT_TRUE(game.level().isPaused);
    EXPECT_TRUE(showing("PausePlane"));
    game.tapObject("ResumeBtn");
    EXPECT_FALSE(game.level().isPaused);
}

}  // namespace
