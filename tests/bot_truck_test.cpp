// What the full-speed bot puts on the truck: never goods a mission still needs
// at any step down their chain, and only what the loading panel's own rows
// show, whatever lies on the field behind the panel.
#include <gtest/gtest.h>

#include "bot_session.hpp"
#include "level_table.hpp"

namespace {

struct Case {
    const char* scene;
    int seed;
    const char* what;
};

}  // namespace

// Both runs were lost: on level 54 the bot sold the caught bear though the
// burger the mission wants is made from its meat; on level 36 an egg lying
// on the field behind the panel, on the line of the bear's row, passed for
// the egg row, and the tap meant for eggs loaded the bear the meat mission
// wanted.
TEST(BotTruck, KeepsTheBearAMissionNeedsAndLoadsOnlyThePanelsRows) {
    const Case cases[] = {
        {"GameLevel-54", 16, "a bear for the burger"},
        {"GameLevel-54", 17, "a bear for the burger"},
        {"GameLevel-36", 17, "an egg behind the bear's row"},
        {"GameLevel-36", 20, "an egg behind the bear's row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " seed " + std::to_string(c.seed) + ": " + c.what);
        const bot::LevelFacts facts = bot::readLevelFacts(FARM_TEST_ASSET_DIR, c.scene);
        const bot::LevelRun run =
            bot::playLevel(FARM_TEST_ASSET_DIR, c.scene, static_cast<std::uint64_t>(c.seed),
                           facts.failTime + 10, bot::kFullSpeed);
        EXPECT_TRUE(bot::wonInTime(run, facts)) << (run.score.finished ? "lost" : "not finished")
                                                << " at " << run.score.finishClock << " s";
        EXPECT_EQ(run.script.find("# load bear"), std::string::npos);
    }
}
