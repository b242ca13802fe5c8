// The bot's saved runs are ordinary headless scripts: the game's own headless
// mode plays them to the same end the bot saw, with the same seed.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app_options.hpp"
#include "app/headless_run.hpp"
#include "bot_session.hpp"

namespace {

namespace fs = std::filesystem;

// The clock shown when the level ended, from "# expect won clock 95 ...".
int expectedClock(const std::string& script) {
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string hash, expect, result, clock;
        int seconds = -1;
        if (words >> hash >> expect >> result >> clock >> seconds && expect == "expect" &&
            result == "won")
            return seconds;
    }
    return -1;
}

}  // namespace

TEST(BotReplay, SavedRunsWinThroughTheHeadlessMode) {
    const fs::path dump =
        fs::temp_directory_path() / ("farm_bot_dump_" + std::to_string(::getpid()));
    int runs = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(FARM_SOURCE_DIR) / "tools/bot/replays")) {
        // GameLevel-08.seed-2.script
        const std::string name = entry.path().filename().string();
        const auto dot = name.find(".seed-");
        if (dot == std::string::npos || entry.path().extension() != ".script") continue;
        SCOPED_TRACE(name);
        ++runs;
        const std::string scene = name.substr(0, dot);
        const std::string seed = name.substr(dot + 6, name.size() - dot - 6 - 7);
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const int clock = expectedClock(text.str());
        ASSERT_GT(clock, 0) << "the saved run is not a win";

        app::AppOptions options =
            app::parseOptions({"--headless", "--scene", scene, "--seed", seed, "--script",
                               entry.path().string(), "--dump", dump.string()});
        ASSERT_EQ(app::runHeadless(options, FARM_TEST_ASSET_DIR), 0);
        std::stringstream state;
        state << std::ifstream(dump).rdbuf();
        EXPECT_NE(state.str().find("\"GameController.gameIsWon\": true"), std::string::npos);
        // The level clock stopped where the bot saw it stop.
        EXPECT_NE(state.str().find("\"gameTime\": " + std::to_string(clock) + ","),
                  std::string::npos);
    }
    EXPECT_GT(runs, 0) << "no saved runs found";
    fs::remove(dump);
}

// A saved run counts from its level's own first frame: whatever came before
// (the map, a half-played try restarted, a minute in the menu, a frame more
// or less) the level draws the same random stream and its clocks start at
// zero, so the run wins at the same clock.
TEST(BotReplay, SavedRunsWinHoweverTheLevelWasOpened) {
    struct Opening {
        const char* what;
        const char* startScene;  // "" opens like the game
        std::string prelude;
    };
    // The map opens the first fifteen levels, on its first page, with the energy for one.
    const std::string unlock = "profile-int userLevelAdvance 14\nprofile-int PlayerEnergy 5\n";
    for (const char* run : {"GameLevel-07.seed-1", "GameLevel-13.seed-2"}) {
        const std::string scene = std::string(run).substr(0, 12);
        const std::string marker = "Level-" + scene.substr(10);
        const Opening openings[] = {
            {"from the map", "Menu", unlock + "wait 1\ntap BtnStart\nwait 2\ntap " + marker},
            {"after a restart", scene.c_str(),
             "wait 0.1\ntap StartBtn\nwait 17\ntap PauseBtn\nwait 0.5\ntap RestartBtn\n"},
            {"after a minute in the menu", "",
             unlock + "wait 63\ntap BtnStart\nwait 2\ntap " + marker},
            {"one frame later by load", "Map", "frames 1\nload " + scene},
        };
        const fs::path file =
            fs::path(FARM_SOURCE_DIR) / "tools/bot/replays" / (std::string(run) + ".script");
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const int clock = expectedClock(text.str());
        ASSERT_GT(clock, 0) << run << " is not a saved win";
        for (const Opening& o : openings) {
            SCOPED_TRACE(std::string(run) + " " + o.what);
            const std::uint64_t seed = std::stoull(std::string(run).substr(18));
            const bot::BotScore score =
                bot::replayLevelAfter(FARM_TEST_ASSET_DIR, o.startScene, o.prelude, scene, seed,
                                      file.string(), text.str());
            EXPECT_TRUE(score.finished && score.won);
            EXPECT_EQ(score.finishClock, clock);
        }
    }
}
