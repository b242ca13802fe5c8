// The shipped example scripts of the career and the shop, run from the
// start-up scene over the shipped build list; each of their dump lines is a
// checkpoint here.
#include <gtest/gtest.h>

#include <map>

#include "app/script.hpp"
#include "app/script_runner.hpp"
#include "bot/farm_bot.hpp"
#include "bot/screen_view.hpp"
#include "effects/heart_beat_animation_effect.hpp"
#include "engine/box_collider.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "menus/career_level_setup.hpp"
#include "support/bot_at_play.hpp"
#include "support/test_game.hpp"

namespace {

// What one dump line records. The state is copied at that moment, so later script steps cannot
// change what the test compares.
struct Checkpoint {
    std::string scene;
    // Integer entries only; a string such as gameMode has to be read from the live profile after
    // the run.
    std::map<std::string, int> profile;
    std::vector<std::string> openMarkers, pulsingMarkers;
    bool prizeShown = false;
};

Checkpoint take(TestGame& game) {
    Checkpoint c;
    c.scene = game.engine().scenes().activeName();
    for (const auto& e : game.profile().entries()) {
        if (!e.isString) c.profile[e.key] = e.intValue;
    }
    // Names are kept in the order the scene returns its markers, and the tests compare whole
    // lists, so that order counts too. A marker needs both components, since both are read
    // directly.
    for (auto* marker : game.engine().scene().findAllWithTag("levelSelectionItem")) {
        if (marker->getComponent<game::CareerLevelSetup>()->isOpen())
            c.openMarkers.push_back(marker->name());
        if (marker->getComponent<game::HeartBeatAnimationEffect>()->enabled())
            c.pulsingMarkers.push_back(marker->name());
    }
    c.prizeShown = game.find("PrizeIcon") != nullptr;
    return c;
}

// The bot plays the level on screen, as a player would, for at most the
// level's fail time.
void playLevelAsTheBot(TestGame& game, app::ScriptRunner& runner) {
    BotAtPlay bot(game, runner, FARM_TEST_ASSET_DIR);
    // A bot that does not finish adds a failure without stopping the run, so the remaining scripts
    // still execute and their checkpoints are still returned.
    if (!bot.play(250 * 60)) ADD_FAILURE() << "the bot did not finish the level";
}

// Runs shipped scripts one after the other from the start-up scene; dump
// lines become checkpoints. A file named "bot" stands for the bot playing the
// level on screen until its result panel shows.
std::map<std::string, Checkpoint> runScripts(TestGame& game,
                                             const std::vector<std::string>& files) {
    app::ScriptHost host;
    host.answerStore = [&game](const std::string& answer) {
        return game.store().answerByName(answer);
    };
    app::ScriptRunner runner(game.engine(), 60, host);
    // Loaded once, before the first file: profile, scene and runner then carry over, which lets a
    // script start where the earlier one or the bot stopped.
    game.load(game.engine().scenes().buildList().front());
    std::map<std::string, Checkpoint> points;
    for (const std::string& file : files) {
        if (file == "bot") {
            playLevelAsTheBot(game, runner);
            continue;
        }
        const app::Script script = app::loadScript(std::string(FARM_SOURCE_DIR) + "/" + file);
        for (const auto& command : script.commands) {
            // A dump is not handed to the runner; its text serves only as the key here. The same
            // text dumped twice keeps the later state.
            if (command.kind == app::CommandKind::Dump) {
                points[command.text] = take(game);
            } else {
                runner.execute(script, command);
            }
        }
    }
    return points;
}

}  // namespace

TEST(CareerRun, AFreshPlayerCollectsThePrizeWinsLevelOneAndFindsLevelTwoOpen) {
    TestGame game(1, /*render=*/true);
    auto points = runScripts(game, {"scripts/examples/career_first_level.script", "bot",
                                    "scripts/examples/career_next_level.script"});

    // Looking up with at throws for a text no script dumped, so a renamed dump line fails the test
    // rather than comparing an empty checkpoint.
    const Checkpoint& menu = points.at("/tmp/career_menu.json");
    EXPECT_EQ(menu.scene, "Menu");
    EXPECT_EQ(menu.profile.at("PlayerEnergy"), 10);
    EXPECT_TRUE(menu.prizeShown);
    // The prize adds 3 to the 10 seen in the menu; by the time the level is on screen 1 has been
    // spent, leaving 12.
    EXPECT_EQ(points.at("/tmp/career_prize.json").profile.at("PlayerEnergy"), 13);

    const Checkpoint& map = points.at("/tmp/career_map.json");
    EXPECT_EQ(map.scene, "Map");
    EXPECT_EQ(map.openMarkers, std::vector<std::string>{"Level-01"});
    EXPECT_EQ(map.pulsingMarkers, std::vector<std::string>{"Level-01"});

    const Checkpoint& level = points.at("/tmp/career_level.json");
    EXPECT_EQ(level.scene, "GameLevel-01");
    EXPECT_EQ(level.profile.at("PlayerEnergy"), 12);
    EXPECT_EQ(level.profile.at("careerLevelID"), 1);
    EXPECT_EQ(game.profile().getString("gameMode"), "CAREER");

    EXPECT_EQ(points.at("/tmp/career_won.json").profile.at("userLevelAdvance"), 1);
    const Checkpoint& after = points.at("/tmp/career_map_after.json");
    EXPECT_EQ(after.scene, "Map");
    // The won level stays open, while the pulse moves on to the newly opened one.
    EXPECT_EQ(after.openMarkers, (std::vector<std::string>{"Level-01", "Level-02"}));
    EXPECT_EQ(after.pulsingMarkers, std::vector<std::string>{"Level-02"});
}

TEST(CareerRun, TheEnergyPackIsGrantedOnceEvenWhenDeliveredTwice) {
    TestGame game;
    auto points = runScripts(game, {"scripts/examples/shop_energy_pack.script"});
    EXPECT_EQ(points.at("/tmp/shop_bought.json").scene, "Shop");
    EXPECT_EQ(points.at("/tmp/shop_bought.json").profile.at("PlayerEnergy"), 30);
    EXPECT_EQ(points.at("/tmp/shop_redelivered.json").profile.at("PlayerEnergy"), 30);
    // Equal energy alone would also pass if the second delivery had never arrived; the log line
    // shows that it did and was turned down.
    EXPECT_TRUE(game.logContains("was granted before; nothing more"));
}
