// The proof a level must pass before the game offers it: the bot plays the
// scene text at the steady player's pace on the proof's seeds, inside the
// running game, and each run's script replays to the same end.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/script.hpp"
#include "app/script_runner.hpp"
#include "bot/level_proof.hpp"
#include "bot/side_game.hpp"
#include "support/test_game.hpp"

namespace {

std::string shippedScene(const std::string& name) {
    std::ifstream in(std::string(FARM_TEST_ASSET_DIR) + "/scenes/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A shipped level's text stands for a level made today.
constexpr const char* kLevel = "GameLevel-12";

}  // namespace

TEST(LevelProof, ProvesAShippedLevelAndItsRunsReplayToTheSameEnd) {
    TestGame game;
    const std::string text = shippedScene(kLevel);
    bot::LevelProof proof(game.engine().registry(), FARM_TEST_ASSET_DIR, "DailyFarm", text, 600);
    proof.run();
    ASSERT_TRUE(proof.done());
    EXPECT_EQ(proof.problem(), "");
    ASSERT_TRUE(proof.proven());
    ASSERT_EQ(proof.runs().size(), std::size(bot::LevelProof::kSeeds));
    EXPECT_EQ(proof.progress(), 1);

    // Played a few frames at a time, as the game spreads it over its frames,
    // the proof gives the very same runs.
    bot::LevelProof sliced(game.engine().registry(), FARM_TEST_ASSET_DIR, "DailyFarm", text, 600);
    double lastProgress = 0;
    while (!sliced.step(7)) {
        EXPECT_GE(sliced.progress(), lastProgress);
        EXPECT_LT(sliced.progress(), 1);
        lastProgress = sliced.progress();
    }
    ASSERT_EQ(sliced.runs().size(), proof.runs().size());
    for (std::size_t i = 0; i < proof.runs().size(); ++i) {
        const bot::ProofRun& run = proof.runs()[i];
        SCOPED_TRACE("seed " + std::to_string(run.seed));
        EXPECT_EQ(sliced.runs()[i].script, run.script);
        EXPECT_EQ(sliced.runs()[i].score.finishClock, run.score.finishClock);
        EXPECT_TRUE(run.score.won);

        // The saved script, replayed by the headless mode's runner on the same
        // text and seed, ends where the bot saw it end.
        bot::SideGame replay(game.engine().registry(), FARM_TEST_ASSET_DIR, "DailyFarm", run.seed,
                             &text);
        bot::ScoreKeeper score(bot::animalLooks(FARM_TEST_ASSET_DIR));
        app::ScriptHost host;
        host.afterFrame = [&] { score.watch(replay.view()); };
        app::ScriptRunner runner(replay.engine(), bot::SideGame::kFps, host);
        const app::Script script = app::parseScript("proof", run.script);
        for (const auto& command : script.commands) {
            if (command.kind == app::CommandKind::Press) score.countTap();
            runner.execute(script, command);
        }
        EXPECT_TRUE(score.score().won);
        EXPECT_EQ(score.score().finishClock, run.score.finishClock);
        EXPECT_EQ(score.score().taps, run.score.taps);
        EXPECT_EQ(score.score().moneyEarned, run.score.moneyEarned);
    }
    // None of it reached the player's own game.
    EXPECT_TRUE(game.profile().entries().empty());
}

TEST(LevelProof, ALevelNotWonInTimeOrNotBuiltIsNotProven) {
    TestGame game;
    // Ten seconds are too few to win: the first run is lost and the others
    // are not played.
    bot::LevelProof slow(game.engine().registry(), FARM_TEST_ASSET_DIR, "DailyFarm",
                         shippedScene(kLevel), 10);
    slow.run();
    EXPECT_TRUE(slow.done());
    EXPECT_FALSE(slow.proven());
    ASSERT_EQ(slow.runs().size(), 1u);
    EXPECT_FALSE(slow.runs()[0].score.won);
    EXPECT_EQ(slow.problem(), "");

    bot::LevelProof broken(game.engine().registry(), FARM_TEST_ASSET_DIR, "DailyFarm",
                           R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                           600);
    broken.run();
    EXPECT_TRUE(broken.done());
    EXPECT_FALSE(broken.proven());
    EXPECT_TRUE(broken.runs().empty());
    EXPECT_NE(broken.problem().find("Nope"), std::string::npos) << broken.problem();
}
