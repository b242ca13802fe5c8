// The level's animal shop (buttons on or off by the money, purchases, the dog)
// and the arrival of bears (the minute before the first, the shadow, the rest
// time between bears, the debug key B).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/box_collider.hpp"
#include "engine/component_registry.hpp"
#include "engine/game_object.hpp"
#include "engine/scene_error.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/time.hpp"
#include "farm_scenes.hpp"
#include "field/bear_manager.hpp"
#include "field/dog_manager.hpp"
#include "level/game_controller.hpp"
#include "support/test_game.hpp"

using game::GameController;

namespace {

// Spends money in its own step when armed; it comes before the level
// controller, as a well refill tapped in the same frame would.
class Spender final : public engine::Component {
public:
    // Only amount is offered to scene data; armed stays a plain member, so nothing is spent until
    // a test sets it.
    static void describe(engine::Fields<Spender>& f) { f.field("amount", &Spender::amount); }
    int amount = 0;
    bool armed = false;
    void update() override {
        if (!armed) return;
        // Disarmed before spending, so one arming costs the amount once, however many frames
        // follow.
        armed = false;
        game::levelState(scene()).spend(amount);
    }
};

// The shop "PetShop" with the buttons "Button-Pet-01" to "-03" along the
// bottom, each with its price label; `fields` are its PetShop's.
std::string petShop(const std::string& fields) {
    // Each pass adds two children, a button and its price label, and the comma goes in front of
    // all passes but the first to keep the JSON list valid.
    std::string buttons;
    for (int i = 1; i <= 3; ++i) {
        const std::string k = "0" + std::to_string(i);
        if (i > 1) buttons += ",\n";
        // The buttons stand at x = -6.5, -5 and -3.5.
        buttons += R"({"name": "Button-Pet-)" + k + R"(", "position": [)" +
                   std::to_string(-8 + 1.5 * i) +
                   R"(, -4, -1], "components": [{"type": "SpriteRenderer"},
                 {"type": "BoxCollider", "size": [1, 1, 0.2]}]},
               )" + farm_test::label("Price-" + k);
    }
    // The closing brace follows `fields` directly, so they must not end in a comma.
    return R"({"name": "PetShop", "components": [{"type": "AudioSource"}, {"type": "PetShop", )" +
           fields + R"(}], "children": [)" + buttons + "]}";
}

// A level with a shop of three animals at these prices: the controller's
// fields (`bears` sets isBearAvailable) and the shop's.
struct Shop {
    std::string controller;
    std::string shop;
};

// The five shop lists run in parallel: entry i of the buttons, labels, prices, images and animals
// belongs to one purchase. The controller text ends in a comma and the shop text doesn't, as each
// is spliced in differently. The load test below replaces exact pieces of this text, line breaks
// and spaces included, so a change of layout here must be made there too.
Shop shopFields(int money, int a, int b, int c, bool bears = false) {
    return {R"("startingMoney": )" + std::to_string(money) + R"(, "isBearAvailable": )" +
                (bears ? "true" : "false") + R"(, "bear": "Bear", "shadow": "BearShadow",)",
            R"("petButtons": [{"ref": "PetShop/Button-Pet-01"}, {"ref": "PetShop/Button-Pet-02"},
                       {"ref": "PetShop/Button-Pet-03"}],
        "petButtonsPriceText": [{"ref": "PetShop/Price-01"}, {"ref": "PetShop/Price-02"},
                                {"ref": "PetShop/Price-03"}],
        "petButtonsPrice": [)" +
                std::to_string(a) + ", " + std::to_string(b) + ", " + std::to_string(c) + R"(],
        "petBtnImage": [{"offImage": "chicken_off", "onImage": "chicken_on"},
                        {"offImage": "cow_off", "onImage": "cow_on"},
                        {"offImage": "dog_off", "onImage": "dog_on"}],
        "availablePets": ["Chicken", "Cow", "Dog"],
        "buySfx": "sfx_buy", "notPossibleSfx": "sfx_not_possible")"};
}

// The level; `spender` adds the test's Spender before the controller.
std::string shopLevel(const Shop& shop, bool spender = true) {
    // The load test runs on a plain TestGame, which isn't given the Spender type, so its scene
    // must not name one.
    if (!spender) {
        return farm_test::farmScene(
            {farm_test::camera(), farm_test::gameController(shop.controller), petShop(shop.shop)});
    }
    return farm_test::farmScene({farm_test::camera(),
                                 R"({"name": "Spender", "components": [{"type": "Spender"}]})",
                                 farm_test::gameController(shop.controller), petShop(shop.shop)});
}

// Each test opens its own shop first; the helpers then read the running scene, so `button` must
// name an object in it.
class LevelPetShop : public ::testing::Test {
protected:
    void open(const Shop& shop) {
        game.addScene("Shop", shopLevel(shop));
        game.load("Shop");
        game.frames(3);
    }

    std::string texture(const std::string& button) {
        return game.find(button)->getComponent<engine::SpriteRenderer>()->material.texture;
    }
    bool tappable(const std::string& button) {
        // A button that is off stays in the scene; its disabled collider is what marks it as not
        // for tapping.
        return game.find(button)->getComponent<engine::BoxCollider>()->enabled();
    }
    int sounds(const std::string& clip) {
        int n = 0;
        for (const auto& s : game.engine().audio().played()) n += s.clip == clip;
        return n;
    }
    int pets() {
        int n = 0;
        // Counts names that start with "Pet-". Searching at position 0 alone keeps "Button-Pet-01"
        // out, and objects already destroyed but still listed are skipped.
        for (const auto& o : game.engine().scene().objects())
            n += !o->isDestroyed() && o->name().rfind("Pet-", 0) == 0;
        return n;
    }

    // The type is registered as the game is built, since open() loads a scene that refers to it by
    // name.
    TestGame game{3, false, [](engine::ComponentRegistry& r) { r.add<Spender>("Spender"); }};
};

}  // namespace

TEST_F(LevelPetShop, APriceTheMoneyJustCoversBuysAndLeavesNothing) {
    // With 50 coins, the prices 50 and 51 sit on either side of the limit: the first is just
    // affordable, the second is one coin too dear.
    open(shopFields(50, 50, 51, 500));
    EXPECT_EQ(texture("Button-Pet-01"), "chicken_on");
    EXPECT_TRUE(tappable("Button-Pet-01"));
    EXPECT_EQ(texture("Button-Pet-02"), "cow_off");
    EXPECT_FALSE(tappable("Button-Pet-02"));
    // petShop() gives the label no price, so this text has to come from the petButtonsPrice entry.
    EXPECT_EQ(game.find("Price-02")->getComponent<engine::TextLabel>()->text, "51");

    // One above the money: off, and a tap on it buys nothing.
    game.tapObject("Button-Pet-02");
    EXPECT_EQ(game.level().money(), 50);
    EXPECT_EQ(pets(), 0);

    game.tapObject("Button-Pet-01");
    EXPECT_EQ(game.level().money(), 0);
    EXPECT_EQ(sounds("sfx_buy"), 1);
    // Turned off in the frame of the purchase.
    EXPECT_EQ(texture("Button-Pet-01"), "chicken_off");
    EXPECT_FALSE(tappable("Button-Pet-01"));
    ASSERT_EQ(pets(), 1);
    auto chickens = game.engine().scene().findAllWithTag("Chicken");
    // Stops the test here if the list is empty, because the next check indexes it.
    ASSERT_EQ(chickens.size(), 1u);
    EXPECT_EQ(chickens[0]->name().rfind("Pet-", 0), 0u);
}

TEST_F(LevelPetShop, OnlyTheThirdAnimalBringsTheDogFlag) {
    // The three prices add up to 60, so with 1000 coins money never decides whether a tap buys.
    open(shopFields(1000, 10, 20, 30));
    game.tapObject("Button-Pet-01");
    game.tapObject("Button-Pet-01");  // within half a second: ignored
    EXPECT_EQ(pets(), 1);
    game.seconds(0.6f);
    game.tapObject("Button-Pet-02");
    // Checked after both other animals are bought, so the flag can't come from just any purchase.
    EXPECT_FALSE(game.level().isDogAvailable);
    game.seconds(0.6f);
    game.tapObject("Button-Pet-03");
    EXPECT_TRUE(game.level().isDogAvailable);
    // This gives 940. Had the ignored second tap been charged, 930 would be left.
    EXPECT_EQ(game.level().money(), 1000 - 10 - 20 - 30);
    EXPECT_EQ(game.engine().scene().countWithTag("Cow"), 1);
    EXPECT_NE(game.engine().scene().findWithTag("Dog")->getComponent<game::DogManager>(), nullptr);
}

TEST_F(LevelPetShop, APurchaseTheMoneyNoLongerCoversIsRefused) {
    open(shopFields(50, 50, 100, 100));
    ASSERT_TRUE(tappable("Button-Pet-01"));
    // The button is on as the frame begins; the spender runs first in it.
    auto* spender = game.component<Spender>("Spender");
    // Spending 25 of the 50 coins leaves less than the price of 50.
    spender->amount = 25;
    const engine::Vec3 at = game.find("Button-Pet-01")->transform().position();
    game.pressAt(at.x, at.y);
    // Armed between press and release, so that the money goes in the frame that handles the
    // release, while the button still looks affordable.
    spender->armed = true;
    game.releaseAt(at.x, at.y);
    // Only the spender's 25 is gone: a refused purchase takes nothing.
    EXPECT_EQ(game.level().money(), 25);
    EXPECT_EQ(pets(), 0);
    EXPECT_EQ(sounds("sfx_not_possible"), 1);
    EXPECT_EQ(sounds("sfx_buy"), 0);
    EXPECT_FALSE(tappable("Button-Pet-01"));
}

TEST(LevelPetShopData, AShopThatCannotWorkStopsTheLoad) {
    struct Case {
        Shop fields;
        const char* object;
        const char* field;
    };
    const Shop good = shopFields(50, 1, 2, 3);
    // Copies the good shop and swaps one piece of text, in the controller's fields if it occurs
    // there, otherwise in the shop's. `from` must match one of them exactly, as replace() throws
    // when the position isn't found.
    auto with = [&](const std::string& from, const std::string& to) {
        Shop s = good;
        std::string& f = s.controller.find(from) != std::string::npos ? s.controller : s.shop;
        f.replace(f.find(from), from.size(), to);
        return s;
    };
    // In turn: two prices for three buttons, a negative price, buttons 2 and 3 swapped so that
    // entry 1 refers to the wrong one, and bears switched on with no "bear" named. The last shows
    // that the field is needed once bears are available.
    const Case cases[] = {
        {with("\"petButtonsPrice\": [1, 2, 3]", "\"petButtonsPrice\": [1, 2]"), "PetShop",
         "petButtonsPrice"},
        {with("\"petButtonsPrice\": [1, 2, 3]", "\"petButtonsPrice\": [1, -2, 3]"), "PetShop",
         "petButtonsPrice[1]"},
        {with("{\"ref\": \"PetShop/Button-Pet-02\"},\n                       {\"ref\": "
              "\"PetShop/Button-Pet-03\"}",
              "{\"ref\": \"PetShop/Button-Pet-03\"}, {\"ref\": \"PetShop/Button-Pet-02\"}"),
         "PetShop", "petButtons[1]"},
        {with("\"isBearAvailable\": false, \"bear\": \"Bear\"", "\"isBearAvailable\": true"),
         "GameController", "bear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A new game for each case, so one failed load can't affect the next.
        TestGame game;
        game.addScene("Shop", shopLevel(c.fields, false));
        try {
            game.load("Shop");
            ADD_FAILURE() << "loaded";
        } catch (const engine::SceneError& e) {
            const std::string what = e.what();
            // The closing quote is part of the search, so "petButtonsPrice" isn't satisfied by a
            // message about "petButtonsPrice[1]".
            EXPECT_NE(what.find(std::string("object \"") + c.object + "\""), std::string::npos)
                << what;
            EXPECT_NE(what.find(std::string("field \"") + c.field + "\""), std::string::npos)
                << what;
        }
    }
}

namespace {

class LevelBearArrival : public LevelPetShop {
protected:
    // Runs until a shadow shows (at most `limit` seconds); the game clock then.
    std::optional<float> untilShadow(float limit) {
        // The limit is turned into frames at 60 a second, so 70 s allows 4200. The check comes
        // before the step, so a shadow already there returns the current clock without advancing
        // it.
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (game.find("Bear-Shadow")) return game.engine().time().time();
            game.frame();
        }
        return std::nullopt;
    }
    game::BearManager* untilBear(float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (auto* bear = game.component<game::BearManager>("Bear")) return bear;
            game.frame();
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(LevelBearArrival, ALevelWithoutBearsNeverBringsOneButKeyBDoes) {
    open(shopFields(0, 10, 20, 30, false));
    // 200 s is far beyond the minute after which a level with bears shows its first shadow.
    EXPECT_FALSE(untilShadow(200));
    EXPECT_EQ(game.engine().scene().countWithTag("Bear"), 0);

    game.key(engine::Key::B);
    ASSERT_TRUE(game.find("Bear-Shadow"));
    // The flag is already set while only the shadow is there, before the bear itself arrives.
    EXPECT_TRUE(game.level().isBearInTheScene);
    const float start = game.engine().time().time();
    game::BearManager* bear = untilBear(5);
    ASSERT_NE(bear, nullptr);
    // The shadow lasts 1 / 0.3, about 3.33 s, so the 5 s limit above leaves room to spare.
    EXPECT_NEAR(game.engine().time().time() - start, 1 / 0.3f, 0.1f);
    EXPECT_FALSE(game.find("Bear-Shadow"));
    // The new bear harms nothing for a second and a half.
    auto* volume = bear->getComponent<engine::BoxCollider>();
    // 1.4 s and then 0.2 s more put the two checks at 1.4 and 1.6 s, on either side of the 1.5 s
    // limit.
    game.seconds(1.4f);
    EXPECT_FALSE(volume->enabled());
    game.seconds(0.2f);
    EXPECT_TRUE(volume->enabled());
}

TEST_F(LevelBearArrival, TheNextBearRestsUntilThePreviousIsCaughtAndItsTimeIsUp) {
    open(shopFields(0, 10, 20, 30, true));
    const std::optional<float> first = untilShadow(70);
    ASSERT_TRUE(first);
    EXPECT_NEAR(*first, 60, 0.1f);

    // Caught at once: the next shadow comes 46.5 to 90.5 s after the bear.
    game::BearManager* bear = untilBear(5);
    ASSERT_NE(bear, nullptr);
    const float arrived = game.engine().time().time();
    // One level short of cageCreationLevels, the capture is completed by the single frame that
    // follows.
    bear->cageCurrentLevel = bear->cageCreationLevels - 1;
    game.frame();
    ASSERT_FALSE(game.level().isBearInTheScene);
    const std::optional<float> second = untilShadow(100);
    ASSERT_TRUE(second);
    EXPECT_GE(*second - arrived, 46.5f);
    // The extra 0.05 s allows for the clock moving in whole frames.
    EXPECT_LE(*second - arrived, 90.5f + 0.05f);

    // Caught only after its rest time: the next shadow follows the capture.
    game::BearManager* late = nullptr;
    // Searches by tag and skips captured bears, since the first one may still be in the scene and
    // a lookup by name could return it.
    for (int i = 0; i < 600 && !late; ++i) {
        game.frame();
        for (auto* b : game.engine().scene().findAllWithTag("Bear")) {
            auto* m = b->getComponent<game::BearManager>();
            if (m && !m->capturedState) late = m;
        }
    }
    ASSERT_NE(late, nullptr);
    // Longer than the longest wait of 90.5 s, so by now only the uncaught bear holds back the next
    // shadow.
    game.seconds(100);
    EXPECT_FALSE(game.find("Bear-Shadow"));
    late->cageCurrentLevel = late->cageCreationLevels - 1;
    game.frames(2);
    EXPECT_TRUE(game.find("Bear-Shadow"));
}
