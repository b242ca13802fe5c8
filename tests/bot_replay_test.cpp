// The bot's saved runs are ordinary headless scripts: the game's own headless
// mode plays them to the same end the bot saw, with the same seed.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app_options.hpp"
#include "app/headless_run.hpp"

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* scene;
    int seed;
};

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
    for (const Case& c :
         {Case{"GameLevel-01", 1}, Case{"GameLevel-08", 2}, Case{"GameLevel-15", 3}}) {
        SCOPED_TRACE(c.scene);
        const std::string script = std::string(FARM_SOURCE_DIR) + "/tools/bot/replays/" + c.scene +
                                   ".seed-" + std::to_string(c.seed) + ".script";
        std::ifstream in(script);
        ASSERT_TRUE(in) << script;
        std::stringstream text;
        text << in.rdbuf();
        const int clock = expectedClock(text.str());
        ASSERT_GT(clock, 0) << "the saved run is not a win";

        app::AppOptions options =
            app::parseOptions({"--headless", "--scene", c.scene, "--seed", std::to_string(c.seed),
                               "--script", script, "--dump", dump.string()});
        ASSERT_EQ(app::runHeadless(options, FARM_TEST_ASSET_DIR), 0);
        std::stringstream state;
        state << std::ifstream(dump).rdbuf();
        EXPECT_NE(state.str().find("\"GameController.gameIsWon\": true"), std::string::npos);
        // The level clock stopped where the bot saw it stop.
        EXPECT_NE(state.str().find("\"gameTime\": " + std::to_string(clock) + ","),
                  std::string::npos);
    }
    fs::remove(dump);
}
