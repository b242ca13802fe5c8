// A product, its recipe and a factory kind added as rows of the data tables
// alone, with a template for the building and a level that places it: the
// factory makes the goods, the storehouse stores them and the truck sells them.
// Bad rows of the recipes and factory kinds tables stop the load naming the
// file, the row and the column.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene_error.hpp"
#include "engine/text_label.hpp"
#include "goods/factory_controller.hpp"
#include "shared/factory_kinds.hpp"
#include "shared/recipes.hpp"
#include "support/assets_with_rows.hpp"
#include "support/test_game.hpp"

namespace {

// The yogurt maker: the bakery's building with its own picture and kind.
const char* kYogurtMaker = R"({"object": {"template": "Bakery", "name": "YogurtMaker",
  "components": [
    {"type": "SpriteRenderer", "material": {"texture": "factory_yogurt"}},
    {"type": "FactoryController", "FactoryType": "MilkToYogurt", "inputItem": "MilkPicture",
     "outputItem": "Bread", "factoryProgressBar": {"ref": "YogurtMaker/Bar"}}]}})";
// The maker's inputItem names this template, so it is the picture that flies to the building. It
// is the egg's picture with only the texture replaced.
const char* kMilkPicture = R"({"object": {"template": "EggPicture", "name": "MilkPicture",
  "components": [{"type": "SpriteRenderer", "material": {"texture": "product_milk"}}]}})";
const char* kYogurtLevel = R"({"base": "LevelBase",
  "objects": [{"template": "YogurtMaker", "position": [-6.3, 2.45, -0.5]}]})";

// The first list adds one row to each table, the second adds whole files by path. The rows hold
// together by name: the recipe's "factory" is the kind's "kind", its "output" is the product's
// "name", and "building" is the name of the template below.
AssetsWithRows yogurtAssets() {
    return AssetsWithRows(
        {{"products.json",
          R"({"id": 30, "name": "YOGURT", "picture": "product_yogurt", "space": 2, "price": 40, "truckRow": 30, "emoji": "1f95b"})"},
         {"recipes.json",
          R"({"factory": "MilkToYogurt", "inputs": {"MILK": 2}, "output": "YOGURT", "seconds": 6})"},
         {"factories.json",
          R"({"kind": "MilkToYogurt", "building": "YogurtMaker", "picture": "factory_yogurt", "sign": "1f95b", "sound": "sfx_factory"})"}},
        {{"templates/YogurtMaker.json", kYogurtMaker},
         {"templates/MilkPicture.json", kMilkPicture},
         {"scenes/YogurtLevel.json", kYogurtLevel}});
}

}  // namespace

TEST(FactoryRows, AFactoryAddedAsTableRowsMakesGoodsThatAreStoredAndSoldByTruck) {
    // Declared before the game so that it is destroyed after it: the game's assetDir points into
    // this directory.
    const AssetsWithRows assets = yogurtAssets();
    TestGame game(3, false, {}, [&](engine::EngineConfig& c) { c.assetDir = assets.dir(); });
    game.load("YogurtLevel");
    game.startLevel();
    // Milk is a product of the shipped table; 30 is the id in the added row.
    const game::ProductId milk{5}, yogurt{30};
    game.level().storehouse.clear();
    // One more than a run takes, so the unit left over shows how many went.
    for (int i = 0; i < 3; ++i) game.store(milk);
    game.frame();

    auto* maker = game.component<game::FactoryController>("YogurtMaker");
    ASSERT_NE(maker, nullptr);
    // The maker's own template gives no count, time or sound. The 2 and the 6 are the recipe
    // row's, the sound is the factory row's.
    EXPECT_EQ(maker->requiredItems, 2);
    EXPECT_FLOAT_EQ(maker->productionTime, 6);
    EXPECT_EQ(maker->clickSfx.name, "sfx_factory");
    game.tapObject("YogurtMaker");
    ASSERT_TRUE(maker->isWorking);
    EXPECT_EQ(game.level().storehouse.count(milk), 1) << "a run takes two units of milk";
    // About a second for the milk's flight, then the recipe's 6 seconds of work.
    game.seconds(1.2f + 6);
    ASSERT_FALSE(maker->isWorking);
    engine::GameObject* made = nullptr;
    for (auto* p : game.engine().scene().findAllWithTag("Product")) {
        // The output's name has a changing end, so it is found by its prefix among the objects
        // tagged as products.
        if (p->name().starts_with("FactoryProduct-")) made = p;
    }
    ASSERT_NE(made, nullptr);
    game.tapObject(made->name());
    // The tapped yogurt needs time to reach the storehouse before it is counted. The count is in
    // units: one yogurt is 1, although its row gives it a space of 2.
    game.seconds(1.5f);
    ASSERT_EQ(game.level().storehouse.count(yogurt), 1);

    const int before = game.level().money();
    game.tapObject("Truck");
    ASSERT_TRUE(game.level().truckLoadPanelIsActive);
    game.frame();
    // The row's buttons carry the product's name with only its first letter in upper case: YOGURT
    // gives Yogurt-ToTruck.
    game.tapObject("Yogurt-ToTruck");
    // The panel ignores taps while a button's press animation runs, so without this wait the sell
    // tap below would be lost.
    game.seconds(0.35f);
    EXPECT_EQ(game.component<engine::TextLabel>("SelectedItemsPrice")->text, "$40");
    game.tapObject("BtnTLSell");
    // The unit leaves the storehouse at the sell tap, but the money comes only when the truck is
    // back, ten seconds later; hence the 11 seconds before the 40 is checked.
    EXPECT_EQ(game.level().storehouse.count(yogurt), 0);
    game.seconds(11);
    EXPECT_EQ(game.level().money(), before + 40);
}

TEST(FactoryRows, ABadRowStopsTheLoadNamingTheFileTheRowAndTheColumn) {
    // Recipes are checked against the shipped products and kinds, so each recipe case fails by its
    // own fault and not for want of the other tables. The factories table is parsed alone.
    const game::ProductTable products = game::ProductTable::load(FARM_TEST_ASSET_DIR);
    const game::FactoryKindTable kinds = game::FactoryKindTable::load(FARM_TEST_ASSET_DIR);
    const std::string bakery =
        R"({"kind": "EggToBread", "building": "Bakery", "picture": "factory_bread", "sound": "sfx_factory"})";
    struct Case {
        const char* what;
        const char* table;  // "recipes" or "factories"
        std::string rows;
        // Rows count from zero. When a kind has no recipe at all there is no row to blame, and the
        // table's name stands here instead.
        const char* row;
        const char* column;
    };
    // A misspelt column is reported under the name that is missing, "seconds", not the one that
    // was written. A bad unit count is reported under the input's name, EGG, rather than "inputs".
    // The last case cuts the closing brace off the good bakery row to append one more column.
    const Case cases[] = {
        {"an unknown product", "recipes",
         R"({"factory": "EggToBread", "inputs": {"EGGS": 1}, "output": "BREAD", "seconds": 5})",
         "recipes[0]", "inputs"},
        {"two kinds of input", "recipes",
         R"({"factory": "EggToBread", "inputs": {"EGG": 1, "MILK": 1}, "output": "BREAD", "seconds": 5})",
         "recipes[0]", "inputs"},
        {"no units", "recipes",
         R"({"factory": "EggToBread", "inputs": {"EGG": 0}, "output": "BREAD", "seconds": 5})",
         "recipes[0]", "EGG"},
        {"an unknown output", "recipes",
         R"({"factory": "EggToBread", "inputs": {"EGG": 1}, "output": "TOAST", "seconds": 5})",
         "recipes[0]", "output"},
        {"negative seconds", "recipes",
         R"({"factory": "EggToBread", "inputs": {"EGG": 1}, "output": "BREAD", "seconds": -1})",
         "recipes[0]", "seconds"},
        {"an unknown kind", "recipes",
         R"({"factory": "EggToToast", "inputs": {"EGG": 1}, "output": "BREAD", "seconds": 5})",
         "recipes[0]", "factory"},
        {"a misspelt column", "recipes",
         R"({"factory": "EggToBread", "inputs": {"EGG": 1}, "output": "BREAD", "second": 5})",
         "recipes[0]", "seconds"},
        {"a kind without its recipe", "recipes", "", "recipes", ""},
        {"a kind twice", "factories", bakery + ", " + bakery, "factories[1]", "kind"},
        {"no picture", "factories",
         R"({"kind": "EggToBread", "building": "Bakery", "sound": "sfx_factory"})", "factories[0]",
         "picture"},
        {"a place without a line", "factories",
         bakery.substr(0, bakery.size() - 1) + R"(, "taught": 2})", "factories[0]", "taught"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Wraps the rows in the table's own key: the doubled bakery becomes {"factories": [row,
        // row]}, and the second one, factories[1], is blamed.
        const std::string text = std::string("{\"") + c.table + "\": [" + c.rows + "]}";
        try {
            // Compared as a std::string because == on two char pointers would compare addresses.
            if (std::string(c.table) == "recipes")
                game::RecipeTable::parse("recipes.json", text, products, kinds);
            else
                game::FactoryKindTable::parse("factories.json", text);
            // Reached only when the bad row was accepted. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << "read";
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.file(), std::string(c.table) + ".json") << e.what();
            EXPECT_EQ(e.object(), c.row) << e.what();
            EXPECT_EQ(e.field(), c.column) << e.what();
        }
    }
}
