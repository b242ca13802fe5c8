// The sheep, the goats and the bees, and the spinner, the tailor, the dairy
// and the sweet shop that work their goods, on a level of the shipped level
// base played by the bot as a player would: every animal lays its goods,
// every factory makes its own, the goods are stored and the truck sells them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "app/script_runner.hpp"
#include "bot/farm_bot.hpp"
#include "bot/screen_view.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/strings.hpp"
#include "field/pet_manager.hpp"
#include "goods/factory_controller.hpp"
#include "goods/product_controller.hpp"
#include "level/hint_hand.hpp"
#include "support/assets_with_rows.hpp"
#include "support/bot_at_play.hpp"
#include "support/test_game.hpp"

namespace {

// Two of each new animal and the four new buildings where a level's four
// buildings stand; shirts, cheese and money to make.
const char* kHerdLevel = R"({"base": "LevelBase",
  "changes": [{"name": "GameController", "components": [{"type": "GameController",
    "missions": [{"missionType": "ClothesRequired", "requiredAmount": 1},
                 {"missionType": "CheeseRequired", "requiredAmount": 2},
                 {"missionType": "MoneyRequired", "requiredAmount": 450}],
    "startingMoney": 150, "levelGoldTime": 300, "levelFailTime": 600,
    "animalsStarve": false}]}],
  "objects": [
    {"template": "Spinner", "position": [-6.3, 2.45, -0.5]},
    {"template": "Tailor", "position": [-3.6, 2.75, -0.5]},
    {"template": "Dairy", "position": [1.2, 2.75, -0.5]},
    {"template": "Confectioner", "position": [4.2, 2.75, -0.5]},
    {"template": "Sheep", "name": "Sheep-1", "position": [-2.5, 0.8, -0.092]},
    {"template": "Sheep", "name": "Sheep-2", "position": [0.5, -1.2, -0.112]},
    {"template": "Goat", "name": "Goat-1", "position": [2.8, 0.4, -0.096]},
    {"template": "Goat", "name": "Goat-2", "position": [-0.8, 0.2, -0.098]},
    {"template": "Bees", "name": "Bees-1", "position": [1.6, -0.6, -0.106]},
    {"template": "Bees", "name": "Bees-2", "position": [-1.8, -1.0, -0.11]}]})";

}  // namespace

TEST(Herds, TheBotKeepsEveryNewAnimalAndFactoryAtWorkAndSellsTheirGoods) {
    const AssetsWithRows assets({}, {{"scenes/HerdLevel.json", kHerdLevel}});
    TestGame game(7, /*render=*/true, {},
                  [&](engine::EngineConfig& c) { c.assetDir = assets.dir(); });
    app::ScriptRunner runner(game.engine(), 60);
    game.load("HerdLevel");
    BotAtPlay bot(game, runner, assets.dir());

    std::set<std::string> laid, made;  // goods by name, by who put them out
    std::set<std::string> working;     // factories seen at work
    engine::Scene& scene = game.engine().scene();
    bot.play(600 * 60, [&] {
        for (engine::GameObject* goods : scene.findAllWithTag("Product")) {
            const auto* p = goods->getComponent<game::ProductController>();
            if (!p) continue;
            if (goods->name().starts_with("PetProduct-")) laid.insert(p->productName);
            if (goods->name().starts_with("FactoryProduct-")) made.insert(p->productName);
        }
        for (engine::GameObject* building : scene.findAllWithTag("Factory")) {
            const auto* f = building->getComponent<game::FactoryController>();
            if (f && f->isWorking) working.insert(building->name());
        }
    });
    EXPECT_EQ(laid, (std::set<std::string>{"WOOL", "GOAT_MILK", "HONEY"}));
    EXPECT_EQ(working, (std::set<std::string>{"Spinner", "Tailor", "Dairy", "Confectioner"}));
    EXPECT_EQ(made, (std::set<std::string>{"YARN", "CLOTHES", "CHEESE", "CANDY"}));
    EXPECT_TRUE(bot.score().won) << "shirts and cheese stored, 450 coins from the truck";
    EXPECT_GT(bot.score().moneyEarned, 300);
    EXPECT_EQ(bot.score().animalsLost, 0);
}

// The pointing hand teaches each new animal and building once, one after the
// other: its bubble says the row's line until the thing's goods are stored,
// then moves on; a later level with the same things shows nothing.
TEST(Herds, ThePointingHandMeetsEachNewThingOnce) {
    const char* level = R"({"base": "LevelBase",
      "objects": [
        {"template": "HintHand", "components": [{"type": "HintHand", "steps": ["Meet"]}]},
        {"template": "Spinner", "position": [-6.3, 2.45, -0.5]},
        {"template": "Sheep", "name": "Sheep-1", "position": [-1.5, 0.2, -0.098]}]})";
    const AssetsWithRows assets({}, {{"scenes/MeetLevel.json", level}});
    TestGame game(3, false, {}, [&](engine::EngineConfig& c) { c.assetDir = assets.dir(); });
    game.load("MeetLevel");
    game.startLevel();
    game.frames(2);
    auto bubbleLine = [&] {
        const auto* hand = game.component<game::HintHand>("HintHand");
        if (!game.find("HintBubble") || !hand || !hand->bubbleText) return std::string();
        std::string text = hand->bubbleText->text;
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    };
    const engine::Strings& strings = game.engine().strings();
    EXPECT_EQ(bubbleLine(), strings.text("hint.sheep"));
    game.store(game::ProductId{8});  // its wool
    game.frames(2);
    EXPECT_EQ(bubbleLine(), strings.text("hint.spinner"));
    EXPECT_EQ(game.profile().getInt("hintSeen-Meet-Sheep"), 1);
    game.store(game::ProductId{9});  // the spinner's yarn
    game.frames(2);
    EXPECT_EQ(bubbleLine(), "");
    EXPECT_EQ(game.profile().getInt("hintSeen-Meet-WoolToYarn"), 1);

    game.load("MeetLevel");
    game.startLevel();
    game.frames(2);
    EXPECT_EQ(bubbleLine(), "") << "each thing is taught once";
}
