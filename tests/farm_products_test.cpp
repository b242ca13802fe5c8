// Goods: the catalogue, and products lying on the field (lifetime, blinking,
// the storehouse space check and collection by tap).
#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/scene_error.hpp"
#include "engine/sprite_renderer.hpp"
#include "farm_scenes.hpp"
#include "goods/hunger_controller.hpp"
#include "goods/product_controller.hpp"
#include "shared/mission_kinds.hpp"
#include "shared/producer_kinds.hpp"
#include "shared/products.hpp"
#include "support/test_game.hpp"

using game::HungerController;
using game::ProductController;

TEST(FarmCatalogue, TheShippedTableAndIdsOutsideIt) {
    const game::ProductTable table = game::ProductTable::load(FARM_TEST_ASSET_DIR);
    struct Row {
        int id;
        const char* name;
        const char* picture;
        int space, price;
    };
    const Row rows[] = {
        {1, "EGG", "product_egg", 1, 15},       {2, "BREAD", "product_bread", 2, 35},
        {3, "CAKE", "product_cake", 3, 60},     {4, "MEAT", "product_meat", 4, 100},
        {5, "MILK", "product_milk", 1, 30},     {6, "BEAR", "product_bear", 6, 60},
        {7, "BURGER", "product_burger", 2, 80}, {0, "NotDefined", "", 1, 10},
        {99, "NotDefined", "", 1, 10},          {-1, "NotDefined", "", 1, 10}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const game::ProductRow& row = table.rowOf(game::ProductId{r.id});
        EXPECT_EQ(row.name, r.name);
        EXPECT_EQ(row.picture, r.picture);
        EXPECT_EQ(row.space, r.space);
        EXPECT_EQ(row.price, r.price);
    }
    // Missions count by meaning: milk's mission comes before meat's, the ids the other way.
    const game::ProducerTable producers = game::ProducerTable::load(FARM_TEST_ASSET_DIR, table);
    const game::MissionKindTable kinds =
        game::MissionKindTable::load(FARM_TEST_ASSET_DIR, table, producers);
    EXPECT_TRUE(kinds.countsGoods("MilkRequired", game::product::milk));
    EXPECT_TRUE(kinds.countsGoods("MeatRequired", game::product::meat));
    EXPECT_TRUE(kinds.countsGoods("BurgerRequired", game::product::burger));
    EXPECT_FALSE(kinds.countsGoods("MeatRequired", game::product::milk));
    for (const game::ProductId id : {game::product::egg, game::product::meat}) {
        EXPECT_FALSE(kinds.countsGoods("MoneyRequired", id));
        EXPECT_FALSE(kinds.countsGoods("ChickenRequired", id));
    }
}

TEST(FarmCatalogue, ABadRowStopsLoadingNamingItsRowAndField) {
    const std::string good =
        R"({"id": 1, "name": "EGG", "picture": "product_egg", "space": 1, "price": 15})";
    const std::string rest =
        R"(, {"id": 2, "name": "BREAD", "picture": "p", "space": 2, "price": 35},
        {"id": 3, "name": "CAKE", "picture": "p", "space": 3, "price": 60},
        {"id": 4, "name": "MEAT", "picture": "p", "space": 4, "price": 100},
        {"id": 5, "name": "MILK", "picture": "p", "space": 1, "price": 30},
        {"id": 6, "name": "BEAR", "picture": "p", "space": 6, "price": 60},
        {"id": 7, "name": "BURGER", "picture": "p", "space": 2, "price": 80})";
    struct Case {
        std::string rows;
        std::string object, field, reason;
    };
    const Case cases[] = {
        {R"({"id": 1, "name": "EGG", "picture": "e", "space": 1, "price": 1.5})" + rest,
         "products[0]", "price", "whole number"},
        {R"({"id": 2147483648, "name": "EGG", "picture": "e", "space": 1, "price": 1})" + rest,
         "products[0]", "id", "whole number"},
        {R"({"id": 1, "name": "EGG", "picture": "e", "space": 0, "price": 1})" + rest,
         "products[0]", "space", "from 1"},
        {R"({"id": 1, "name": "EGG", "space": 1, "price": 1})" + rest, "products[0]", "picture",
         "needs it"},
        {good + R"(, {"id": 1, "name": "EGG2", "picture": "e", "space": 1, "price": 1})" + rest,
         "products[1]", "id", "twice"},
        {R"({"id": 1, "name": "EGG", "picture": "e", "space": 1, "price": 1, "mission": "Gold"})" +
             rest,
         "products[0]", "mission", "not a column"},
        {R"({"id": 1, "name": "EGG", "picture": "e", "space": 1, "price": 1, "colour": 2})" + rest,
         "products[0]", "colour", "not a column"},
        {R"({"id": 9, "name": "HAY", "picture": "h", "space": 1, "price": 1})" + rest, "products",
         "", "id 1"},
        {good + R"(, {"id": 8, "name": "EGG", "picture": "e", "space": 1, "price": 1})" + rest,
         "products[1]", "name", "twice"},
        {R"({"id": 1, "name": "EGG", "picture": "e", "space": 1, "price": 1, "truckRow": -1})" +
             rest,
         "products[0]", "truckRow", "from 0"},
        {R"({"id": 8, "name": "HAY", "picture": "h", "space": 1, "price": 1, "truckRow": 0},
           {"id": 1, "name": "EGG", "picture": "e", "space": 1, "price": 1, "truckRow": 0})" +
             rest,
         "products[1]", "truckRow", "another product"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.substr(0, 90));
        try {
            game::ProductTable::parse("products.json", R"({"products": [)" + c.rows + "]}");
            ADD_FAILURE() << "loaded";
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.file(), "products.json");
            EXPECT_EQ(e.object(), c.object);
            EXPECT_EQ(e.field(), c.field);
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // The good rows alone load, and a row may add a product the game never named.
    const game::ProductTable table = game::ProductTable::parse(
        "products.json",
        R"({"products": [)" + good + rest +
            R"(, {"id": 2147483647, "name": "HAY", "picture": "h", "space": 1, "price": 5}]})");
    ASSERT_NE(table.find(game::ProductId{2147483647}), nullptr);
    EXPECT_EQ(table.find(game::ProductId{2147483647})->name, "HAY");
}

namespace {

// A field with the storehouse one unit right of the products' spot, so a
// flight is short and a tap can follow the flying product.
class FieldProducts : public ::testing::Test {
protected:
    void SetUp() override {
        game.addTemplate("Crate", R"({"object": {"name": "Crate", "tag": "Product",
            "scale": [0.6, 0.6, 1],
            "components": [{"type": "SpriteRenderer", "material": {"texture": "white"}},
              {"type": "BoxCollider"}, {"type": "AudioSource"},
              {"type": "ProductController", "productID": 99}]}})");
        // An egg whose tap area is its own spot (the shipped egg's picture
        // hops aside and takes its tap area along).
        game.addTemplate("PlainEgg", R"({"object": {"name": "PlainEgg", "tag": "Product",
            "scale": [0.55, 0.55, 1],
            "components": [{"type": "SpriteRenderer", "material": {"texture": "product_egg"}},
              {"type": "BoxCollider"}, {"type": "AudioSource"},
              {"type": "ProductController", "productID": 1}]}})");
        game.addTemplate("CaughtBear", R"({"object": {"name": "CaughtBear", "tag": "Product",
            "components": [{"type": "SpriteRenderer", "material": {"texture": "product_bear"}},
              {"type": "BoxCollider"}, {"type": "AudioSource"},
              {"type": "ProductController", "productID": 6,
               "notPossibleSfx": "sfx_not_possible", "takeSfx": "sfx_take"}]}})");
        game.addScene("Field",
                      farm_test::farmScene({farm_test::camera(), farm_test::storehouse(1, 0)}));
        game.load("Field");
    }

    // Products are found by name, and those that share a name are collected together by one tap,
    // so the name passed here decides what a tap takes. They all start at z -0.75.
    engine::GameObject& lay(const std::string& tmpl, const std::string& name, float x = 0,
                            float y = 0) {
        auto& obj =
            game.engine().instantiate(engine::TemplateRef{tmpl}, {x, y, -0.75f}, {0, 180, 0});
        obj.setName(name);
        return obj;
    }

    void fillStorehouse(int eggs) {
        game.level().storehouse.clear();
        for (int i = 0; i < eggs; ++i) game.store(game::ProductId{1});
        game.frame();  // the storehouse recounts
    }

    int soundsNamed(const std::string& clip) {
        int n = 0;
        for (const auto& s : game.engine().audio().played()) n += s.clip == clip;
        return n;
    }

    TestGame game{7};
};

}  // namespace

TEST_F(FieldProducts, UnresolvedIdTakesNoSpaceAndFetchesNothing) {
    auto* p = lay("Crate", "Crate-1").getComponent<ProductController>();
    // Unlike rowOf(), which answers an unknown id with the fallback row of space 1 and price 10,
    // the component keeps zeros and an empty name.
    EXPECT_EQ(p->requiredSpace, 0);
    EXPECT_EQ(p->productPrice, 0);
    EXPECT_EQ(p->productName, "");
    auto* egg = lay("Egg", "Egg-1", 2).getComponent<ProductController>();
    EXPECT_EQ(egg->requiredSpace, 1);
    EXPECT_EQ(egg->productPrice, 15);
    EXPECT_EQ(egg->productName, "EGG");
}

TEST_F(FieldProducts, VisibleFifteenSecondsThenTenBlinksThenGoneAtTwenty) {
    lay("Egg", "PetProduct-1");
    // Counts changes from visible to hidden, not hidden frames, so one blink counts once however
    // many frames it lasts.
    int hides = 0;
    bool wasVisible = true;
    float firstHide = -1;
    const float t0 = game.engine().time().time();
    while (game.find("PetProduct-1")) {
        game.frame();
        auto* obj = game.find("PetProduct-1");
        // The frame just run may have removed the product, so it is looked up again before its
        // renderer is read.
        if (!obj) break;
        const bool visible = obj->getComponentInChildren<engine::SpriteRenderer>()->visible;
        if (wasVisible && !visible) {
            ++hides;
            if (firstHide < 0) firstHide = game.engine().time().time() - t0;
        }
        wasVisible = visible;
        // Ends the loop with a failure if the product is never removed.
        ASSERT_LT(game.engine().time().time() - t0, 21.0f);
    }
    const float gone = game.engine().time().time() - t0;
    EXPECT_NEAR(firstHide, 15.0f, 0.05f);
    // Ten blinks over the five seconds from 15 to 20 make one every half second.
    EXPECT_EQ(hides, 10);
    EXPECT_NEAR(gone, 20.0f, 0.05f);
}

TEST_F(FieldProducts, BearNeedsSixFreeUnits) {
    fillStorehouse(35);
    ASSERT_EQ(game.level().storehouse.freeSpace, 5);
    lay("CaughtBear", "Bear");
    game.tapObject("Bear");
    EXPECT_EQ(game.level().storehouse.items().size(), 35u);
    EXPECT_EQ(soundsNamed("sfx_not_possible"), 1);
    ASSERT_NE(game.find("Arrow"), nullptr);  // the storehouse's hint shows
    ASSERT_NE(game.find("Bear"), nullptr);   // still lying

    fillStorehouse(34);
    game.seconds(0.6f);  // past the tap lock
    game.tapObject("Bear");
    ASSERT_EQ(game.level().storehouse.items().size(), 35u);
    EXPECT_EQ(game.level().storehouse.items().back().product.value, 6);
    EXPECT_EQ(soundsNamed("sfx_take"), 1);
    game.frame();
    EXPECT_EQ(game.level().storehouse.freeSpace, 0);
}

TEST_F(FieldProducts, OneTapCollectsEverySameNamedProduct) {
    lay("Egg", "PetProduct-7", -1, 0);
    lay("Egg", "PetProduct-7", -3, 0);
    lay("Egg", "PetProduct-8", -2, 1);
    game.tapObject("PetProduct-7");
    EXPECT_EQ(game.level().storehouse.items().size(), 2u);
    game.seconds(1);
    EXPECT_EQ(game.find("PetProduct-7"), nullptr);
    EXPECT_NE(game.find("PetProduct-8"), nullptr);
}

// Egg A lies in front of egg B and is tapped near its left edge. A's first
// step of flight toward the storehouse uncovers B at that point; B must not
// take the same tap for its own.
TEST_F(FieldProducts, ATapStoresOnlyTheProductItLandedOn) {
    lay("PlainEgg", "PetProduct-1", 0, 0);
    engine::GameObject& behind = lay("PlainEgg", "PetProduct-2", -0.3f, 0);
    behind.transform().setPosition({-0.3f, 0, -0.5f});
    game.frame();
    game.tapAt(-0.265f, 0);
    EXPECT_EQ(game.level().storehouse.items().size(), 1u);
    EXPECT_TRUE(game.component<ProductController>("PetProduct-1")->isCollected);
    EXPECT_FALSE(game.component<ProductController>("PetProduct-2")->isCollected);
}

// Goods' hit areas are wider than their pictures and overlap where goods lie
// close: a tap inside two takes the one whose middle is nearer, whichever was
// laid first, and only that one.
TEST_F(FieldProducts, ATapWhereAreasOverlapTakesTheNearerGood) {
    struct Case {
        float x;
        const char* taken;
    };
    // Boxes of 0.55 around x = 0 and x = 0.4 overlap from 0.125 to 0.275.
    const Case cases[] = {{0.13f, "PetProduct-1"},
                          {0.18f, "PetProduct-1"},
                          {0.22f, "PetProduct-2"},
                          {0.27f, "PetProduct-2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        for (const char* name : {"PetProduct-1", "PetProduct-2"}) {
            if (auto* left = game.find(name)) game.engine().destroy(*left);
        }
        game.level().storehouse.clear();
        game.frame();
        lay("PlainEgg", "PetProduct-1", 0, 0);
        lay("PlainEgg", "PetProduct-2", 0.4f, 0);
        game.frame();
        game.tapAt(c.x, 0);
        EXPECT_EQ(game.level().storehouse.items().size(), 1u);
        EXPECT_TRUE(game.component<ProductController>(c.taken)->isCollected);
        const std::string other =
            std::string(c.taken) == "PetProduct-1" ? "PetProduct-2" : "PetProduct-1";
        EXPECT_FALSE(game.component<ProductController>(other)->isCollected);
    }
}

// A collected product can still be flying when its tap lock runs out (here
// at 4 frames a second, where the flight ends a frame after the lock): a
// finger lifted over it then must not store it a second time.
TEST_F(FieldProducts, FlyingProductIgnoresTaps) {
    lay("Egg", "PetProduct-3", 0.2f, 0);
    game.setFps(4);
    game.tapObject("PetProduct-3");
    ASSERT_EQ(game.level().storehouse.items().size(), 1u);
    for (int i = 0; i < 10; ++i) {
        auto* flying = game.find("PetProduct-3");
        if (!flying) break;
        game.releaseAt(flying->transform().position().x, flying->transform().position().y);
    }
    EXPECT_EQ(game.find("PetProduct-3"), nullptr);
    EXPECT_EQ(game.level().storehouse.items().size(), 1u);
}

TEST_F(FieldProducts, FlightStoresAtOnceAndReachesTheStorehouseInHalfASecond) {
    lay("Egg", "PetProduct-4", -1, 0.5f);
    game.tapObject("PetProduct-4");
    ASSERT_EQ(game.level().storehouse.items().size(), 1u);
    EXPECT_EQ(game.level().storehouse.items()[0], (game::StoredItem{game::product::egg, 1, 15}));
    float lastX = -1;
    int flyingFrames = 0;
    while (auto* egg = game.find("PetProduct-4")) {
        const engine::Vec3 p = egg->transform().position();
        EXPECT_FLOAT_EQ(p.z, -0.75f);
        EXPECT_GT(p.x, lastX);  // towards the storehouse at (1, 0)
        lastX = p.x;
        ASSERT_LT(++flyingFrames, 40);
        game.frame();
    }
    EXPECT_FLOAT_EQ(lastX, 1);  // it arrived before going
    EXPECT_NEAR(flyingFrames / 60.0f, 0.5f, 0.04f);
    EXPECT_EQ(game.level().storehouse.items().size(), 1u);
}

TEST_F(FieldProducts, TapInTheLastHalfSecondStoresEvenIfTheFlightIsCutShort) {
    lay("Egg", "PetProduct-5");
    game.seconds(19.7f);
    game.tapObject("PetProduct-5");
    ASSERT_EQ(game.level().storehouse.items().size(), 1u);
    game.seconds(0.3f);  // the removal at 20 s comes before the flight ends
    EXPECT_EQ(game.find("PetProduct-5"), nullptr);
    EXPECT_EQ(game.level().storehouse.items().size(), 1u);
}

TEST_F(FieldProducts, TapLockLastsHalfASecondAfterARefusal) {
    fillStorehouse(40);
    lay("Egg", "PetProduct-6");
    game.tapObject("PetProduct-6");  // refused: full
    ASSERT_EQ(game.level().storehouse.items().size(), 40u);
    fillStorehouse(39);
    game.tapObject("PetProduct-6");  // within the lock: ignored
    EXPECT_EQ(game.level().storehouse.items().size(), 39u);
    game.seconds(0.5f);
    game.tapObject("PetProduct-6");
    EXPECT_EQ(game.level().storehouse.items().size(), 40u);
}

// Blinking as long as it lives (howManyFlash not below lifeTime) and on
// through the flight.
TEST_F(FieldProducts, BlinksFromTheFirstFrameAndWhileFlying) {
    auto& egg = lay("Egg", "PetProduct-9", -1, 0);
    auto* p = egg.getComponent<ProductController>();
    // Set before the first frame runs, so the blinking covers the whole life instead of its last
    // five seconds.
    p->howManyFlash = p->lifeTime;
    auto* renderer = egg.getComponentInChildren<engine::SpriteRenderer>();
    game.frame();
    EXPECT_TRUE(p->isFlashing);
    EXPECT_FALSE(renderer->visible);
    game.seconds(0.2f);
    game.tapObject("PetProduct-9");
    bool hidden = false, shown = false;
    // The egg is looked up on each pass because it is removed when the flight ends, after which
    // the references taken above must not be used.
    while (auto* flying = game.find("PetProduct-9")) {
        const bool v = flying->getComponentInChildren<engine::SpriteRenderer>()->visible;
        hidden |= !v;
        shown |= v;
        game.frame();
    }
    // Both states have to turn up during the flight: a product that stayed hidden or stayed
    // visible throughout would fail one of the two.
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(shown);
}

// Goods tapped one after another, nearest the storehouse last: each flies
// over the ones still lying on its way, and a tap meant for one of those must
// reach it, however soon it follows the one before.
TEST(FieldProductFlights, GoodsInFlightLeaveTheTapsOnTheirPathToTheGoodsUnder) {
    constexpr int kEggs = 8;
    for (int framesApart : {2, 3, 4, 6, 10, 30}) {  // from one finger down to the next
        SCOPED_TRACE(framesApart);
        TestGame game{7};
        game.addScene("Field",
                      farm_test::farmScene({farm_test::camera(), farm_test::storehouse(1, 0)}));
        game.load("Field");
        auto name = [](int i) { return "PetProduct-" + std::to_string(100 + i); };
        for (int i = 0; i < kEggs; ++i) {
            const float x = -8.0f + static_cast<float>(i);
            game.engine()
                .instantiate(engine::TemplateRef{"Egg"}, {x, 0, -0.75f}, {0, 180, 0})
                .setName(name(i));
        }
        game.seconds(1);  // the goods hop aside and settle
        for (int i = 0; i < kEggs; ++i) {
            game.tapObject(name(i));
            game.frames(framesApart - 2);
        }
        game.seconds(2);
        EXPECT_EQ(game.level().storehouse.count(game::ProductId{1}), kEggs);
    }
}
