// Producers and mission kinds as rows of data tables: a producer, its goods
// and two mission kinds added as rows alone, with templates for the animal
// and its goods and a level that places it: the animal eats, lays, its goods
// are stored and the missions count them and the animals until the level is
// won. The shipped rows name templates and texts that exist; bad rows stop the
// load naming the file, the row and the column.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene.hpp"
#include "engine/scene_error.hpp"
#include "engine/strings.hpp"
#include "field/pet_manager.hpp"
#include "goods/product_controller.hpp"
#include "level/game_controller.hpp"
#include "shared/factory_kinds.hpp"
#include "shared/mission_kinds.hpp"
#include "shared/producer_kinds.hpp"
#include "support/assets_with_rows.hpp"
#include "support/test_game.hpp"

namespace {

// The duck: the chicken's template under its own name and tag, laying duck eggs.
const char* kDuck = R"({"object": {"template": "Chicken", "name": "Duck", "tag": "Duck",
  "components": [{"type": "PetManager", "product": "DuckEgg"}]}})";
// The id 21 here must be the id of the DUCK_EGG row in duckAssets. The producer row names its
// goods by name, while the laid object carries only this number, and the test both checks the
// number on each egg and counts it in the storehouse.
const char* kDuckEgg = R"({"object": {"template": "Egg", "name": "DuckEgg",
  "components": [{"type": "ProductController", "productID": 21}]}})";
// The order of the missions matters: the test reads missions[0] as the eggs and missions[1] as the
// ducks. The level places exactly the two ducks that the second mission asks for, so there is none
// to spare.
const char* kDuckLevel = R"({"base": "LevelBase",
  "changes": [{"name": "GameController", "components": [{"type": "GameController",
    "missions": [{"missionType": "DuckEggsRequired", "requiredAmount": 2},
                 {"missionType": "DuckRequired", "requiredAmount": 2}],
    "levelGoldTime": 200, "levelFailTime": 400}]}],
  "objects": [{"template": "Duck", "name": "Duck-1", "position": [-1, 0, -0.1]},
              {"template": "Duck", "name": "Duck-2", "position": [1, -0.5, -0.105]}]})";

// The first list adds rows to tables that exist, the second adds whole files. The rows lean on
// each other by name: the producer and the first mission name the product DUCK_EGG, and the second
// mission names the producer's kind, Duck. The text for missions.json holds two rows in one
// string, with the comma between them written out.
AssetsWithRows duckAssets() {
    return AssetsWithRows(
        {{"products.json",
          R"({"id": 21, "name": "DUCK_EGG", "picture": "product_egg", "space": 1, "price": 20, "truckRow": 21, "emoji": "1f95a"})"},
         {"producers.json",
          R"({"kind": "Duck", "look": "duck", "emoji": "1f986", "product": "DUCK_EGG", "eats": "grass", "price": 60,
              "sounds": {"hungry": "sfx_cow_hungry", "die": "sfx_cow_die", "lay": "sfx_lay_milk"}})"},
         {"missions.json",
          R"({"kind": "DuckEggsRequired", "goods": "DUCK_EGG", "picture": "mission_eggs", "missing": "result.missing.eggs"},
    {"kind": "DuckRequired", "animal": "Duck", "picture": "mission_chicken", "missing": "result.missing.chickens"})"}},
        {{"templates/Duck.json", kDuck},
         {"templates/DuckEgg.json", kDuckEgg},
         {"scenes/DuckLevel.json", kDuckLevel}});
}

}  // namespace

TEST(ProducerRows, AProducerAndMissionKindsAddedAsTableRowsLayGoodsThatWinTheLevel) {
    // Declared before the game that reads its directory, so it is destroyed after it.
    const AssetsWithRows assets = duckAssets();
    TestGame game(5, false, {}, [&](engine::EngineConfig& c) { c.assetDir = assets.dir(); });
    game.load("DuckLevel");
    game.startLevel();
    engine::Scene& scene = game.engine().scene();
    auto* duck = game.component<game::PetManager>("Duck-1");
    ASSERT_NE(duck, nullptr);
    // Its calls are its row's.
    EXPECT_EQ(duck->hungerSfx.name, "sfx_cow_hungry");
    EXPECT_EQ(duck->produceSfx.name, "sfx_lay_milk");
    auto* level = game.component<game::GameController>("GameController");
    ASSERT_NE(level, nullptr);
    // This count comes from the animals on the field and not from the storehouse, so it is already
    // 2 before anything has been laid.
    EXPECT_EQ(level->resolveMissionCurrentInventory(level->missions[1]), 2) << "two ducks";
    EXPECT_EQ(level->resolveMissionMaterial(level->missions[0]).texture, "mission_eggs");

    // Grass beside each duck; every duck egg laid is tapped into the storehouse.
    for (const float x : {-1.0f, 1.0f, 0.0f}) {
        // Two patches share the x of a duck, at -1 and 1, and the third lies between them.
        game.engine().instantiate(engine::TemplateRef{"Grass"}, {x, -0.2f, -0.05f}, {0, 180, 0});
    }
    const game::ProductId duckEgg{21};
    // The loop ends when the level does, or after 120 * 60 = 7200 frames, so a level that never
    // finishes fails the checks below instead of hanging the test.
    for (int i = 0; i < 120 * 60 && !game.level().gameIsFinished; ++i) {
        for (engine::GameObject* laid : scene.findAllWithTag("Product")) {
            // Other things can carry the Product tag, so the name's prefix picks out what an
            // animal laid.
            if (!laid->name().starts_with("PetProduct-")) continue;
            // A wrong id ends the test here, at the first egg, rather than after thousands of
            // frames with a mission that cannot be met.
            ASSERT_EQ(laid->getComponent<game::ProductController>()->productID.value, 21);
            game.tapObject(laid->name());
        }
        game.frame();
    }
    // At least two, not exactly two: one pass taps every egg lying on the field before the loop
    // looks again at whether the level has finished.
    EXPECT_GE(game.level().storehouse.count(duckEgg), 2);
    EXPECT_TRUE(game.level().gameIsWon) << "two duck eggs stored and two ducks on the field";
}

// Each table is walked row by row. A producer is followed from its row to its template, from there
// to the goods that template lays, and back to the product the row names, so a row and a template
// that disagree are caught.
TEST(ProducerRows, EveryShippedRowNamesATemplateAndTextsThatExist) {
    TestGame game;
    game.load("GameLevel-01");
    engine::Engine& engine = game.engine();
    // The binary search below is right only if this list is in sorted order.
    const std::vector<std::string> keys = engine.strings().keys("en");
    auto hasText = [&](const std::string& key) {
        return std::binary_search(keys.begin(), keys.end(), key);
    };
    for (const game::ProducerRow& row : game::producers(engine).rows()) {
        SCOPED_TRACE(row.kind);
        // The row's kind doubles as the template's name, so renaming one without the other breaks
        // this step.
        engine::GameObject& animal =
            engine.instantiate(engine::TemplateRef{row.kind}, {0, 0, -0.1f}, {0, 180, 0});
        EXPECT_EQ(animal.tag(), row.kind) << "its copies are counted by their tag";
        auto* pet = animal.getComponent<game::PetManager>();
        ASSERT_NE(pet, nullptr);
        // The goods come from the template the animal itself points to, not from the row; that is
        // what makes the comparison with row.product worth doing.
        engine::GameObject& laid = engine.instantiate(pet->product, {0, 0, 0}, {0, 180, 0});
        ASSERT_NE(laid.getComponent<game::ProductController>(), nullptr);
        EXPECT_EQ(laid.getComponent<game::ProductController>()->productID, row.product)
            << "it lays the goods its row names";
        // An empty line is allowed and means the row has no text to look up; only a filled one
        // must be a known key.
        EXPECT_TRUE(row.newLine.empty() || hasText(row.newLine)) << row.newLine;
        EXPECT_TRUE(row.hint.empty() || hasText(row.hint)) << row.hint;
        engine.destroy(animal);
        engine.destroy(laid);
    }
    for (const game::MissionKindRow& row : game::missionKinds(engine).rows()) {
        SCOPED_TRACE(row.kind);
        // The column holds only the stem of a key. For "result.missing.eggs" both
        // "result.missing.eggs.one" and "result.missing.eggs.other" must exist.
        EXPECT_TRUE(hasText(row.missing + ".one") && hasText(row.missing + ".other"))
            << row.missing;
    }
    for (const game::FactoryKindRow& row : game::factoryKinds(engine).rows()) {
        EXPECT_TRUE(row.newLine.empty() || hasText(row.newLine)) << row.newLine;
    }
    game.frame();
}

TEST(ProducerRows, ABadRowStopsTheLoadNamingTheFileTheRowAndTheColumn) {
    // Products are loaded first because producers are read against them, and missions against
    // both. With the shipped rows, EGG and Chicken are known names while DUCK_EGG and Duck are
    // not, which several cases below rely on.
    const game::ProductTable products = game::ProductTable::load(FARM_TEST_ASSET_DIR);
    const game::ProducerTable producers = game::ProducerTable::load(FARM_TEST_ASSET_DIR, products);
    const std::string sounds =
        R"("sounds": {"hungry": "sfx_chicken_hungry", "die": "sfx_chicken_die", "lay": "sfx_lay_egg"})";
    // A row that is valid as it stands, so that a case built from it has just the one fault it
    // adds.
    const std::string hen =
        R"({"kind": "Chicken", "look": "chicken", "product": "EGG", "eats": "grass", "price": 50, )" +
        sounds + "}";
    // Cuts the closing brace off a row and puts it back after the extra column: {"a": 1} with "b":
    // 2 becomes {"a": 1, "b": 2}. The row must therefore end in its brace, with no space after it.
    auto with = [](const std::string& row, const std::string& more) {
        return row.substr(0, row.size() - 1) + ", " + more + "}";
    };
    // The row is given as the path the error should report, counted from 0, and the column as the
    // field it should blame.
    struct Case {
        const char* what;
        const char* table;  // "producers" or "missions"
        std::string rows;
        const char* row;
        const char* column;
    };
    // Some places are less than obvious. Of two clashing rows the later one is blamed, hence
    // producers[1] and missions[1]. A missing sound is reported inside the nested object, as
    // producers[0].sounds. A mission that counts two things, or nothing, is reported at goods.
    const Case cases[] = {
        {"a kind twice", "producers", hen + ", " + hen, "producers[1]", "kind"},
        {"an unknown product", "producers",
         R"({"kind": "Duck", "look": "duck", "product": "DUCK_EGG", "eats": "grass", "price": 5, )" +
             sounds + "}",
         "producers[0]", "product"},
        {"food the field does not grow", "producers",
         R"({"kind": "Duck", "look": "duck", "product": "EGG", "eats": "bread", "price": 5, )" +
             sounds + "}",
         "producers[0]", "eats"},
        {"a negative price", "producers",
         R"({"kind": "Duck", "look": "duck", "product": "EGG", "eats": "grass", "price": -5, )" +
             sounds + "}",
         "producers[0]", "price"},
        {"no lay sound", "producers",
         R"({"kind": "Duck", "look": "duck", "product": "EGG", "eats": "grass", "price": 5,
             "sounds": {"hungry": "a", "die": "b"}})",
         "producers[0].sounds", "lay"},
        {"a place without a line", "producers", with(hen, R"("taught": 3)"), "producers[0]",
         "taught"},
        {"a misspelt column", "producers", with(hen, R"("bearTakes": true)"), "producers[0]",
         "bearTakes"},
        {"a mission counting two things", "missions",
         R"({"kind": "X", "goods": "EGG", "animal": "Chicken", "picture": "p", "missing": "m"})",
         "missions[0]", "goods"},
        {"a mission counting nothing", "missions",
         R"({"kind": "X", "picture": "p", "missing": "m"})", "missions[0]", "goods"},
        {"an unknown animal", "missions",
         R"({"kind": "X", "animal": "Duck", "picture": "p", "missing": "m"})", "missions[0]",
         "animal"},
        {"two kinds counting eggs", "missions",
         R"({"kind": "X", "goods": "EGG", "picture": "p", "missing": "m"},
            {"kind": "Y", "goods": "EGG", "picture": "p", "missing": "m"})",
         "missions[1]", "goods"},
        {"no picture", "missions", R"({"kind": "X", "money": true, "missing": "m"})", "missions[0]",
         "picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Wraps the rows as a whole table file, for example {"producers": [ ... ]}.
        const std::string text = std::string("{\"") + c.table + "\": [" + c.rows + "]}";
        try {
            // The table is a plain character pointer, so it is made a string to compare the text
            // and not the address.
            if (std::string(c.table) == "producers")
                game::ProducerTable::parse("producers.json", text, products);
            else
                game::MissionKindTable::parse("missions.json", text, products, producers);
            // Reached only when the parser accepted the bad row. The failure is recorded and the
            // remaining cases still run.
            ADD_FAILURE() << "read";
        } catch (const engine::SceneError& e) {
            // The file in the error is the name handed to parse above, which is why it can be
            // built from the table's name.
            EXPECT_EQ(e.file(), std::string(c.table) + ".json") << e.what();
            EXPECT_EQ(e.object(), c.row) << e.what();
            EXPECT_EQ(e.field(), c.column) << e.what();
        }
    }
}
