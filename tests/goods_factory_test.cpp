// Factories: which stored goods a tap takes, refusals, the input's flight, the
// work with its pulse and bar, the output product, and a scene a factory
// cannot run with.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "effects/size_animator.hpp"
#include "engine/game_object.hpp"
#include "engine/scene_error.hpp"
#include "engine/transform.hpp"
#include "farm_scenes.hpp"
#include "goods/factory_controller.hpp"
#include "goods/hunger_controller.hpp"
#include "goods/product_controller.hpp"
#include "shared/factory_kinds.hpp"
#include "support/test_game.hpp"

using game::FactoryController;
using game::HungerController;

namespace {

// The factory at (0, 2) with a bar 0.8 long; `fields` adds or overrides its
// FactoryController fields, each followed by a comma.
std::string factory(const std::string& fields, float z = -0.5f) {
    // The fields go in just before factoryProgressBar, which is why each needs its comma. Tests
    // look the building up as "Bakery", and the bar's reference is a path through that name, so
    // the two names must change together.
    return R"({"name": "Bakery", "position": [0, 2, )" + std::to_string(z) + R"(],
      "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider", "size": [1.5, 1.5, 0.2]},
        {"type": "AudioSource"}, {"type": "SizeAnimator"},
        {"type": "FactoryController", )" +
           fields + R"( "factoryProgressBar": {"ref": "Bakery/Bar"}}],
      "children": [{"name": "Bar", "position": [0.9, 0, 0], "scale": [0.15, 0.8, 1],
                    "components": [{"type": "SpriteRenderer"}]}]})";
}

// Templates and sounds; the kind is added by each test.
const std::string kParts = R"("inputItem": "EggPicture", "outputItem": "Bread",
    "clickSfx": "sfx_factory", "notPossibleSfx": "sfx_not_possible",)";
// Ends in a comma like kParts, so a test can append further fields to it.
const std::string kBakery = kParts + R"("FactoryType": "EggToBread",)";

// Each test opens a scene with one factory, fills the storehouse, taps the building and lets time
// pass. The helpers look objects up afresh on each call, so they stay right when a test opens the
// scene again for its next case.
class Factory : public ::testing::Test {
protected:
    void open(const std::string& fields, float z = -0.5f) {
        // Calling this again puts new text under the same scene name and loads it. Pointers into
        // the earlier scene must not be used after that.
        game.addScene("Field",
                      farm_test::farmScene(
                          {farm_test::camera(), farm_test::storehouse(6, 0), factory(fields, z)}));
        game.load("Field");
        game.frame();
    }

    void store(std::initializer_list<int> ids) {
        // Cleared first, so the list is the whole content and its order is the order of storing,
        // the last id being the newest unit.
        game.level().storehouse.clear();
        for (int id : ids) game.store(game::ProductId{id});
        game.frame();  // the storehouse recounts
    }

    // Ids from oldest to newest, which lets a test see which units were taken and not only how
    // many.
    std::vector<int> stored() {
        std::vector<int> ids;
        for (const auto& item : game.level().storehouse.items()) {
            ids.push_back(item.product.value);
        }
        return ids;
    }

    // Counts over everything in the played list, not just the last tap. Tests that loop over cases
    // therefore compare the count before and after.
    int soundsNamed(const std::string& clip) {
        int n = 0;
        for (const auto& s : game.engine().audio().played()) n += s.clip == clip;
        return n;
    }

    FactoryController& bakery() { return *game.component<FactoryController>("Bakery"); }
    // The bar's length is its local y scale, 0.8 in the scene that factory() writes.
    float bar() { return bakery().factoryProgressBar->transform().localScale().y; }
    engine::GameObject* output() {
        for (const auto& o : game.engine().scene().objects()) {
            // A destroyed object can still be in the scene's list, so it is passed over. The
            // result is null when no output is out.
            if (o->name().starts_with("FactoryProduct-") && !o->isDestroyed()) return o.get();
        }
        return nullptr;
    }

    TestGame game{4};
};

// What a factory takes and makes: its kind's products unless the scene names
// others by id or by name; a run takes the one and puts out the other.
TEST_F(Factory, TakesAndMakesTheProductsItsSceneOrKindNames) {
    struct Case {
        const char* what;
        std::string fields;
        int input, output;
    };
    // The last two cases name the kind EggToBread, whose own products are 1 and 2, and still
    // expect 5 and 3: the scene's fields win over the kind's. An id and a name are two ways to say
    // the same product, 5 being MILK and 3 CAKE.
    const Case cases[] = {
        {"egg to bread", R"("FactoryType": "EggToBread",)", 1, 2},
        {"bread to cake", R"("FactoryType": "BreadToCake",)", 2, 3},
        {"bear to meat", R"("FactoryType": "AnimalToMeat",)", 6, 4},
        {"meat to burger", R"("FactoryType": "MeatToBurger",)", 4, 7},
        {"by id", R"("FactoryType": "EggToBread", "inputProduct": 5, "outputProduct": 3,)", 5, 3},
        {"by name",
         R"("FactoryType": "EggToBread", "inputProduct": "MILK", "outputProduct": "CAKE",)", 5, 3},
    };
    const auto table = game::ProductTable::load(FARM_TEST_ASSET_DIR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(kParts + c.fields + R"("productionTime": 1,)");
        EXPECT_EQ(bakery().input().value, c.input);
        EXPECT_EQ(bakery().output().value, c.output);
        // Two units are stored and one must stay, since these scenes leave the count to the kind.
        store({c.input, c.input});
        game.tapObject("Bakery");
        EXPECT_EQ(stored(), std::vector<int>{c.input});
        // About a second of flight, one second of work and some time to spare.
        game.seconds(2.5f);
        // The "Bread" template's goods come out as the factory's product.
        engine::GameObject* made = output();
        ASSERT_NE(made, nullptr);
        // The scene's outputItem is the Bread template in every case, so the id and price must be
        // set by the factory. For bread to cake the object made from Bread carries id 3 and the
        // price of row 3.
        const auto* goods = made->getComponent<game::ProductController>();
        EXPECT_EQ(goods->productID.value, c.output);
        EXPECT_EQ(goods->productPrice, table.rowOf(game::ProductId{c.output}).price);
    }
}

// Which units a tap takes, and what it refuses, for the table's factories.
TEST_F(Factory, ATapTakesTheNewestInputUnitsOrIsRefused) {
    struct Case {
        const char* what;
        const char* kind;
        int required;
        std::initializer_list<int> before;
        std::vector<int> after;  // equal to before when refused
        bool accepted;
    };
    // Units are taken from the newest end, passing over other goods: {1, 5, 1, 1, 1} with three
    // eggs wanted loses its last three and keeps {1, 5}. With {1, 5, 1} there are only two eggs,
    // and neither is taken: a refusal leaves the storehouse as it was.
    const Case cases[] = {
        {"no egg", "EggToBread", 1, {5, 5}, {5, 5}, false},
        {"three wanted, two there", "EggToBread", 3, {1, 5, 1}, {1, 5, 1}, false},
        {"three newest of four", "EggToBread", 3, {1, 5, 1, 1, 1}, {1, 5}, true},
        {"bears only", "AnimalToMeat", 1, {1, 6, 5, 6}, {1, 6, 5}, true},
        {"no bear among eggs and milk", "AnimalToMeat", 1, {1, 5}, {1, 5}, false},
        {"meat to burger", "MeatToBurger", 2, {4, 1, 4, 4}, {4, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(kParts + "\"FactoryType\": \"" + c.kind +
             "\", \"requiredItems\": " + std::to_string(c.required) + ",");
        store(c.before);
        // Read after the scene has opened and before the tap, so the differences below belong to
        // this tap alone.
        const int refusals = soundsNamed("sfx_not_possible");
        const int clicks = soundsNamed("sfx_factory");
        game.tapObject("Bakery");
        // No time has passed since the tap: the units leave the storehouse at once, not when the
        // picture arrives.
        EXPECT_EQ(stored(), c.after);
        EXPECT_EQ(bakery().isWorking, c.accepted);
        // A tap gives exactly one of the two sounds, never both or neither.
        EXPECT_EQ(soundsNamed("sfx_not_possible") - refusals, c.accepted ? 0 : 1);
        EXPECT_EQ(soundsNamed("sfx_factory") - clicks, c.accepted ? 1 : 0);
    }
}

TEST_F(Factory, ARunFliesWorksAndPutsItsOutputBelowTheBuilding) {
    open(kBakery + "\"productionTime\": 5,");
    EXPECT_FLOAT_EQ(bar(), FactoryController::kIdleBar);
    // The second egg is for the tap made during the work. With nothing left in store, that tap
    // would be refused for lack of eggs and prove nothing.
    store({1, 1});
    game.tapObject("Bakery");
    ASSERT_TRUE(bakery().isWorking);
    // The input picture flies from the storehouse for about a second, untappable.
    engine::GameObject* picture = game.find("EggPicture");
    ASSERT_NE(picture, nullptr);
    game.seconds(0.5f);
    // Halfway in time is halfway along: the storehouse stands at x 6 and the building at x 0, so
    // 3.
    EXPECT_NEAR(picture->transform().position().x, 3, 0.2f);
    // The pulse belongs to the work, not to the tap: isWorking is already true during the flight
    // while the animator is still off.
    EXPECT_FALSE(game.component<game::SizeAnimator>("Bakery")->enabled());
    game.seconds(0.6f);
    // Looked up by name again, because the pointer taken above may no longer be valid once the
    // picture is gone.
    EXPECT_EQ(game.find("EggPicture"), nullptr);
    EXPECT_TRUE(game.component<game::SizeAnimator>("Bakery")->enabled());

    // Working: the bar fills; a tap now is refused and takes nothing.
    game.seconds(2.5f);
    // 3.6 seconds after the tap, about 2.6 of them work: 2.6 / 5 of the full 0.8 is 0.42, within
    // the tolerance of 0.4.
    EXPECT_NEAR(bar(), 0.4f, 0.05f);
    game.tapObject("Bakery");
    EXPECT_EQ(stored(), std::vector<int>{1});
    // The first tap was accepted, so this one is the only refusal of the whole test.
    EXPECT_EQ(soundsNamed("sfx_not_possible"), 1);

    // Now 6.2 seconds after the tap, just past the flight and the 5 seconds of work.
    game.seconds(2.6f);
    EXPECT_FALSE(bakery().isWorking);
    EXPECT_FLOAT_EQ(bar(), FactoryController::kIdleBar);
    EXPECT_FALSE(game.component<game::SizeAnimator>("Bakery")->enabled());
    engine::GameObject* bread = output();
    ASSERT_NE(bread, nullptr);
    EXPECT_NEAR(bread->transform().position().x, 0, 1e-4f);
    // The output appears straight below the building, 1.55 under its centre: 2 - 1.55 = 0.45.
    EXPECT_NEAR(bread->transform().position().y, 2 - 1.55f, 1e-4f);
    EXPECT_EQ(bread->getComponent<game::ProductController>()->productID.value, 2);
    // One egg is still in store, yet the factory does not begin another run without a tap.
    game.frames(10);
    EXPECT_FLOAT_EQ(bar(), FactoryController::kIdleBar);
}

// A building that stands far from the depth the input flies at still works.
TEST_F(Factory, TheWorkStartsWhereverTheBuildingStands) {
    // The building stands at z 3, where the other tests have it at -0.5.
    open(kBakery + "\"productionTime\": 1,", 3);
    store({1});
    game.tapObject("Bakery");
    // The same wait as for a building at the usual depth, so the distance in z must not lengthen
    // the flight.
    game.seconds(2.5f);
    EXPECT_FALSE(bakery().isWorking);
    EXPECT_NE(output(), nullptr);
}

// The output comes out even with no room for it; the room is checked when it
// is tapped.
TEST_F(Factory, AFullStorehouseStillGetsItsOutput) {
    open(kBakery + "\"productionTime\": 1,");
    // One egg and 39 milk, 40 units that fill the storehouse.
    std::initializer_list<int> full = {1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
                                       5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    store(full);
    game.tapObject("Bakery");
    // The egg left at the tap and freed one place, which this milk takes: 40, then 39, then 40
    // again.
    game.store(game::ProductId{5});  // full again while it works
    game.seconds(2.5f);
    // Asserted first, since the tap below shows nothing unless the storehouse really is full.
    ASSERT_EQ(game.level().storehouse.freeSpace, 0);
    engine::GameObject* bread = output();
    ASSERT_NE(bread, nullptr);
    // The bread is refused here, at the tap, and the count stays at 40.
    game.tapObject(bread->name());
    EXPECT_EQ(game.level().storehouse.items().size(), 40u);
}

TEST(FactoryScene, AFactoryItCannotRunStopsTheLoad) {
    struct Case {
        const char* field;
        std::string fields;
        // Given only for the cases whose message is checked for its wording as well.
        const char* says = "";
    };
    // The first two cases each leave out one of the templates. They cannot build on kParts, which
    // has both, and so take the sounds from here.
    const std::string sounds =
        R"("clickSfx": "sfx_factory", "notPossibleSfx": "sfx_not_possible",)";
    // Product names are matched by case, so "bread" is unknown although BREAD exists. An id must
    // be in the table and whole, which rules out 99 and 2.5, and a kind must be a name, not a
    // number.
    const Case cases[] = {
        {"inputItem", R"("FactoryType": "EggToBread", "outputItem": "Bread",)" + sounds},
        {"outputItem", R"("FactoryType": "EggToBread", "inputItem": "EggPicture",)" + sounds},
        {"FactoryType", kParts, "every factory names its kind"},
        {"FactoryType", kParts + R"("FactoryType": "",)", "every factory names its kind"},
        {"FactoryType", kParts + R"("FactoryType": "EggToHoney",)"},
        {"FactoryType", kParts + R"("FactoryType": 0,)"},
        {"requiredItems", kBakery + R"("requiredItems": 0,)"},
        {"inputProduct", kBakery + R"("inputProduct": 99,)"},
        {"inputProduct", kBakery + R"("inputProduct": "JAM",)"},
        {"outputProduct", kBakery + R"("outputProduct": "bread",)"},
        {"outputProduct", kBakery + R"("outputProduct": 2.5,)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A new game for each case, so nothing of a load that stopped halfway reaches the next.
        TestGame game;
        game.addScene("Field",
                      farm_test::farmScene(
                          {farm_test::camera(), farm_test::storehouse(6, 0), factory(c.fields)}));
        try {
            game.load("Field");
            ADD_FAILURE() << "loaded";
        } catch (const engine::SceneError& e) {
            EXPECT_NE(e.file().find("Field"), std::string::npos) << e.what();
            EXPECT_EQ(e.object(), "Bakery");
            // The field is searched for the name, not compared with it, so the error may say more
            // than the bare name.
            EXPECT_NE(e.field().find(c.field), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // Without its bar too.
    TestGame game;
    std::string noBar = factory(kBakery);
    // Puts another field where the bar's reference was, which keeps the JSON valid after the comma
    // that ends kBakery. The length replaced is that of the text as factory() writes it, so a
    // change of spacing there must be made here too. The Bar child itself stays in the scene.
    noBar.replace(noBar.find(R"("factoryProgressBar")"),
                  std::string(R"("factoryProgressBar": {"ref": "Bakery/Bar"})").size(),
                  R"("productionTime": 5)");
    game.addScene("Field",
                  farm_test::farmScene({farm_test::camera(), farm_test::storehouse(6, 0), noBar}));
    EXPECT_THROW(game.load("Field"), engine::SceneError);
}

// Every scene of the build list loads with each factory naming a kind of the
// table, and between them the scenes use every kind.
TEST(FactoryScene, EveryShippedSceneLoadsWithItsFactoriesKinds) {
    // This game only supplies the build list; each scene is loaded in a game of its own.
    TestGame list;
    const game::FactoryKindTable kinds = game::FactoryKindTable::load(FARM_TEST_ASSET_DIR);
    std::set<std::string> used;
    for (const std::string& scene : list.engine().scenes().buildList()) {
        SCOPED_TRACE(scene);
        TestGame game;
        ASSERT_NO_THROW(game.load(scene));
        for (const auto& object : game.engine().scene().objects()) {
            const auto* factory = object->getComponent<FactoryController>();
            if (!factory) continue;
            // One direction of the check: a factory in a scene has a row in the table.
            EXPECT_NE(kinds.find(factory->FactoryType), nullptr) << object->name();
            used.insert(factory->FactoryType);
        }
    }
    // The other direction: a kind added to the shipped table fails here until some scene of the
    // build list has a factory of it.
    for (const game::FactoryKindRow& row : kinds.rows())
        EXPECT_TRUE(used.contains(row.kind)) << row.kind;
}

}  // namespace
