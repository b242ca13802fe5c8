// The bot plays any farm: with each upgrade at any tier it wins what it wins
// without, its runs with upgrades replay through the headless mode, and the
// option that sets the tiers says plainly what it cannot take.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/app_options.hpp"
#include "app/headless_run.hpp"
#include "bot_session.hpp"
#include "level_table.hpp"
#include "upgrade_tiers.hpp"

namespace {

namespace fs = std::filesystem;

struct Tier {
    int bot::UpgradeTiers::*upgrade;
    const char* name;
};
constexpr Tier kUpgrades[] = {{&bot::UpgradeTiers::well, "well"},
                              {&bot::UpgradeTiers::truck, "truck"},
                              {&bot::UpgradeTiers::factories, "factories"},
                              {&bot::UpgradeTiers::animals, "animals"},
                              {&bot::UpgradeTiers::storehouse, "storehouse"}};

}  // namespace

// A deeper well holds more units, each a smaller share of its bar: a player
// who took a fifth of the bar for one unit never used the last one, so the
// well never ran dry, was never refilled and the animals starved.
TEST(BotUpgrades, EachPlayerWinsWithEachUpgradeAtEveryTierWhereItWinsWithout) {
    // The first farm level, the bakery's, and the first bear's with the butcher.
    for (const char* scene : {"GameLevel-01", "GameLevel-03", "GameLevel-06"}) {
        const bot::LevelFacts facts = bot::readLevelFacts(FARM_TEST_ASSET_DIR, scene);
        for (const bot::PlayerPace& pace : {bot::kFullSpeed, bot::kSteady, bot::kCasual}) {
            SCOPED_TRACE(std::string(scene) + " " + pace.name);
            const bot::LevelRun plain =
                bot::playLevel(FARM_TEST_ASSET_DIR, scene, 1, facts.failTime + 10, pace);
            ASSERT_TRUE(bot::wonInTime(plain, facts)) << "not won without upgrades";
            for (const Tier& u : kUpgrades) {
                for (int tier = 1; tier <= 3; ++tier) {
                    bot::UpgradeTiers farm;
                    farm.*u.upgrade = tier;
                    const bot::LevelRun run = bot::playLevel(FARM_TEST_ASSET_DIR, scene, 1,
                                                             facts.failTime + 10, pace, farm);
                    EXPECT_TRUE(bot::wonInTime(run, facts))
                        << farm.text() << ": " << (run.score.finished ? "lost" : "not finished")
                        << " at " << run.score.finishClock << " s, " << run.score.animalsLost
                        << " animals lost";
                }
            }
        }
    }
}

// The saved script puts the tiers into the profile and opens the level again:
// the game's own headless mode plays it to the end the bot saw, and so does
// the bot's replay.
TEST(BotUpgrades, ARunWithUpgradesReplaysThroughTheHeadlessMode) {
    bot::UpgradeTiers farm;
    farm.well = 2;
    farm.animals = 1;
    farm.storehouse = 2;
    const std::string scene = "GameLevel-01";
    const bot::LevelRun run =
        bot::playLevel(FARM_TEST_ASSET_DIR, scene, 3, 300, bot::kFullSpeed, farm);
    ASSERT_TRUE(run.score.finished && run.score.won);
    EXPECT_NE(run.script.find("profile-int upgradeWell 2\nprofile-int upgradePatience 1\n"
                              "profile-int upgradeStorehouse 2\nload " +
                              scene + "\n"),
              std::string::npos);

    const fs::path base =
        fs::temp_directory_path() / ("farm_bot_upgrades_" + std::to_string(::getpid()));
    const fs::path script = base.string() + ".script", dump = base.string() + ".json";
    std::ofstream(script) << run.script;
    app::AppOptions options =
        app::parseOptions({"--headless", "--scene", scene, "--seed", "3", "--script",
                           script.string(), "--dump", dump.string()});
    ASSERT_EQ(app::runHeadless(options, FARM_TEST_ASSET_DIR), 0);
    std::stringstream state;
    state << std::ifstream(dump).rdbuf();
    EXPECT_NE(state.str().find("\"GameController.gameIsWon\": true"), std::string::npos);
    EXPECT_NE(state.str().find("\"gameTime\": " + std::to_string(run.score.finishClock) + ","),
              std::string::npos);
    // Played on the upgraded farm.
    EXPECT_NE(state.str().find("\"upgradeWell\": 2"), std::string::npos);
    EXPECT_NE(state.str().find("\"upgradePatience\": 1"), std::string::npos);
    EXPECT_NE(state.str().find("\"upgradeStorehouse\": 2"), std::string::npos);

    const bot::BotScore again =
        bot::replayLevel(FARM_TEST_ASSET_DIR, scene, 3, script.string(), run.script);
    EXPECT_EQ(bot::expectLine(again), bot::expectLine(run.score));
    fs::remove(script);
    fs::remove(dump);
}

TEST(BotUpgrades, TheOptionTakesEachUpgradeOnceAtATierFromZeroToThree) {
    struct Good {
        const char* text;
        bot::UpgradeTiers tiers;
        const char* shown;
    };
    const Good good[] = {
        {"well=1", {1, 0, 0, 0}, "well=1"},
        {"animals=3,well=2", {2, 0, 0, 3}, "well=2,animals=3"},
        {"well=0,truck=2,factories=3,animals=1,storehouse=0",
         {0, 2, 3, 1},
         "truck=2,factories=3,animals=1"},
        {"storehouse=0", {0, 0, 0, 0}, ""},
        {"storehouse=3,well=1", {1, 0, 0, 0, 3}, "well=1,storehouse=3"},
    };
    for (const Good& g : good) {
        SCOPED_TRACE(g.text);
        const bot::UpgradeTiers t = bot::parseUpgradeTiers(g.text);
        EXPECT_EQ(t.well, g.tiers.well);
        EXPECT_EQ(t.truck, g.tiers.truck);
        EXPECT_EQ(t.factories, g.tiers.factories);
        EXPECT_EQ(t.animals, g.tiers.animals);
        EXPECT_EQ(t.storehouse, g.tiers.storehouse);
        EXPECT_EQ(t.text(), g.shown);
    }
    // No tier above 0 leaves the run as it was: no lines before the play.
    EXPECT_EQ(bot::parseUpgradeTiers("storehouse=0,well=0").prelude("GameLevel-01"), "");

    struct Bad {
        const char* text;
        const char* says;
    };
    const Bad bad[] = {
        {"well=4", "well=4: a tier is a whole number from 0 to 3"},
        {"truck=-1", "truck=-1: a tier is a whole number from 0 to 3"},
        {"factories=x", "factories=x: a tier is a whole number from 0 to 3"},
        {"animals=1.5", "animals=1.5: a tier is a whole number from 0 to 3"},
        {"well=99999999999999999999", "a tier is a whole number from 0 to 3"},
        {"well=", "well needs a tier: well=N"},
        {"truck", "truck needs a tier: truck=N"},
        {"wel=1",
         "\"wel\" is no upgrade; the upgrades are well, truck, factories, animals and storehouse"},
        {"patience=1", "\"patience\" is no upgrade"},
        {"well=1,well=2", "well is given twice"},
        {"storehouse=4", "storehouse=4: a tier is a whole number from 0 to 3"},
        {"", "expected upgrade=tier items separated by commas"},
        {"well=1,", "expected upgrade=tier items separated by commas"},
        {"well=1,,truck=1", "\"\" is no upgrade"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        try {
            bot::parseUpgradeTiers(b.text);
            ADD_FAILURE() << "taken";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("--upgrades: ", 0), 0u) << what;
            EXPECT_NE(what.find(b.says), std::string::npos) << what;
        }
    }
}
