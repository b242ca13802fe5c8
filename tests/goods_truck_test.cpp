// The truck and its loading panel on the shipped first level: opening on a
// copy of the storehouse, moving units across, cancel, the sale and the trip
// that pays for it, and the taps the two must agree on.
#include <gtest/gtest.h>

#include <limits>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/scene_error.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "goods/hunger_controller.hpp"
#include "goods/truck_load_panel_controller.hpp"
#include "goods/truck_manager.hpp"
#include "level/game_controller.hpp"
#include "level/pause_manager.hpp"
#include "support/assets_with_product.hpp"
#include "support/test_game.hpp"

using game::GameController;
using game::HungerController;
using game::TruckLoadPanelController;
using game::TruckManager;

namespace {

class Truck : public ::testing::Test {
protected:
    void SetUp() override {
        game.load("GameLevel-01");
        game.startLevel();
    }

    void store(std::initializer_list<int> ids) {
        game.level().storehouse.clear();
        for (int id : ids) game.store(game::ProductId{id});
        game.frame();  // the storehouse recounts
    }
    std::vector<int> ids(const std::vector<game::StoredItem>& items) {
        std::vector<int> out;
        for (const auto& item : items) out.push_back(item.product.value);
        return out;
    }
    std::vector<int> stored() { return ids(game.level().storehouse.items()); }

    void openPanel() {
        game.tapObject("Truck");
        ASSERT_TRUE(game.level().truckLoadPanelIsActive);
        ASSERT_NE(game.find("TruckLoadPanel"), nullptr);
    }
    // Taps a panel button and waits out its press animation.
    void press(const std::string& button) {
        game.tapObject(button);
        game.seconds(0.35f);
    }

    TruckLoadPanelController& panel() {
        return *game.component<TruckLoadPanelController>("TruckLoadPanel");
    }
    std::string text(const std::string& name) {
        return game.component<engine::TextLabel>(name)->text;
    }
    bool tappable(const std::string& name) {
        engine::GameObject* o = game.findAny(name);
        return o->getComponent<engine::SpriteRenderer>()->visible &&
               o->getComponent<engine::BoxCollider>()->enabled();
    }
    int soundsNamed(const std::string& clip) {
        int n = 0;
        for (const auto& s : game.engine().audio().played()) n += s.clip == clip;
        return n;
    }

    TestGame game{2};
};

TEST_F(Truck, ThePanelOpensOnACopyOfTheStorehouse) {
    store({1, 1, 1, 4});
    openPanel();
    game.frame();
    EXPECT_EQ(text("Egg-StoreCount"), "x3");
    EXPECT_EQ(text("Meat-StoreCount"), "x1");
    EXPECT_EQ(text("Egg-TruckCount"), "x0");
    EXPECT_EQ(text("SelectedItemsPrice"), "$0");
    EXPECT_TRUE(tappable("Egg-ToTruck"));
    EXPECT_FALSE(tappable("Egg-ToStore"));
    EXPECT_FALSE(tappable("Milk-ToTruck"));
}

TEST_F(Truck, MovesChangeOnlyThePanelAndItsPrice) {
    store({1, 1, 1, 4});
    openPanel();
    press("Egg-ToTruck");
    press("Egg-ToTruck");
    EXPECT_EQ(text("Egg-StoreCount"), "x1");
    EXPECT_EQ(text("Egg-TruckCount"), "x2");
    EXPECT_EQ(text("SelectedItemsPrice"), "$30");
    EXPECT_EQ(stored(), (std::vector<int>{1, 1, 1, 4}));  // untouched

    press("Egg-ToStore");
    EXPECT_EQ(text("Egg-StoreCount"), "x2");
    EXPECT_EQ(text("Egg-TruckCount"), "x1");
    EXPECT_EQ(text("SelectedItemsPrice"), "$15");
    EXPECT_EQ(ids(panel().availableItemIDs), (std::vector<int>{1, 4, 1}));  // back at the end
}

// A panel button's signed id at the ends of int names no product: nothing
// moves and the count stays 0 (the lowest int has no positive counterpart).
TEST_F(Truck, SignedIdsAtTheEndsOfIntMoveNothing) {
    store({1, 1});
    openPanel();
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    for (int id : {lowest, highest, -highest}) {
        SCOPED_TRACE(id);
        panel().updateTruckArrays(id);
        EXPECT_EQ(panel().getItemQuantity(id), 0);
    }
    EXPECT_EQ(ids(panel().availableItemIDs), (std::vector<int>{1, 1}));
    EXPECT_TRUE(panel().exportItemIDs.empty());
}

TEST_F(Truck, ASecondTapDuringThePressIsIgnored) {
    store({1, 1, 1});
    openPanel();
    game.tapObject("Egg-ToTruck");
    game.frames(3);
    game.tapObject("Egg-ToTruck");
    game.seconds(0.4f);
    EXPECT_EQ(text("Egg-TruckCount"), "x1");
}

TEST_F(Truck, CloseAndCancelPutNothingBack) {
    for (const char* button : {"BtnTLCancel", "BtnTLClose"}) {
        SCOPED_TRACE(button);
        store({1, 5, 1});
        openPanel();
        press("Egg-ToTruck");
        game.tapObject(button);
        EXPECT_TRUE(panel().exportItemIDs.empty());
        EXPECT_TRUE(panel().availableItemIDs.empty());
        EXPECT_TRUE(game.level().truckLoadPanelIsActive);  // closes 0.15 s later
        game.seconds(0.2f);
        EXPECT_FALSE(game.level().truckLoadPanelIsActive);
        EXPECT_EQ(game.find("TruckLoadPanel"), nullptr);
        EXPECT_EQ(stored(), (std::vector<int>{1, 5, 1}));
        game.seconds(0.3f);
    }
}

// The first level counts eggs and milk: their rows carry the mission star,
// loading an egg warns that selling it drops the egg mission, and "All" loads
// every unit of its kind in one tap.
TEST_F(Truck, MissionGoodsAreMarkedWarnedAboutAndLoadedAllAtOnce) {
    store({1, 1, 1, 2, 5});
    openPanel();
    game.frame();
    auto shown = [this](const char* name) {
        return game.findAny(name)->getComponent<engine::SpriteRenderer>()->visible;
    };
    EXPECT_TRUE(shown("Egg-MissionMark"));
    EXPECT_TRUE(shown("Milk-MissionMark"));
    EXPECT_FALSE(shown("Bread-MissionMark"));
    EXPECT_EQ(text("MissionWarning"), "");

    press("Bread-ToTruck");
    EXPECT_EQ(text("MissionWarning"), "") << "no mission counts bread";
    press("Egg-AllToTruck");
    EXPECT_EQ(text("Egg-TruckCount"), "x3");
    EXPECT_EQ(text("Egg-StoreCount"), "x0");
    EXPECT_EQ(text("MissionWarning"), "Selling these drops the egg mission");
    EXPECT_FALSE(tappable("Egg-AllToTruck")) << "nothing left to load";
    press("Egg-ToStore");
    press("Egg-ToStore");
    press("Egg-ToStore");
    EXPECT_EQ(text("MissionWarning"), "");
}

// Quick cancels and reopens, each press cut short by the panel closing: every
// button comes back at its own size.
TEST_F(Truck, CancelAndReopenLeaveTheButtonsTheirSize) {
    store({1, 5});
    const char* buttons[] = {"BtnTLCancel", "BtnTLClose", "BtnTLSell", "Egg-ToTruck"};
    openPanel();
    std::vector<engine::Vec3> sizes;
    for (const char* b : buttons) sizes.push_back(game.findAny(b)->transform().localScale());
    for (int round = 0; round < 3; ++round) {
        game.tapObject("BtnTLCancel");
        for (int f = 0; f < 30 && game.level().truckLoadPanelIsActive; ++f) game.frame();
        openPanel();
    }
    game.tapObject("BtnTLCancel");
    game.seconds(0.2f);
    openPanel();
    game.seconds(1);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(buttons[i]);
        const engine::Vec3 now = game.findAny(buttons[i])->transform().localScale();
        EXPECT_FLOAT_EQ(now.x, sizes[i].x);
        EXPECT_FLOAT_EQ(now.y, sizes[i].y);
    }
}

// Two eggs and a meat sold: 130 on the map truck, paid on its return ten
// seconds later and not before; it turns halfway, 2.3 units along.
TEST_F(Truck, ASaleDrivesTheMapTruckAndPaysOnItsReturn) {
    store({1, 4, 1, 5});
    const int before = game.level().money();
    openPanel();
    press("Egg-ToTruck");
    press("Egg-ToTruck");
    press("Meat-ToTruck");
    game.tapObject("BtnTLSell");
    EXPECT_EQ(stored(), std::vector<int>{5});
    engine::GameObject* mapTruck = game.find("MapTruck");
    ASSERT_NE(mapTruck, nullptr);
    auto* truck = game.component<TruckManager>("Truck");
    EXPECT_EQ(truck->mapTruckMoneyText->getComponent<engine::TextLabel>()->text, "130");
    const float startX = mapTruck->transform().position().x;
    engine::GameObject* body = truck->mapTruckBody.get();
    // The field truck is gone and cannot be tapped.
    EXPECT_FALSE(game.component<engine::BoxCollider>("Truck")->enabled());
    EXPECT_FALSE(game.component<engine::SpriteRenderer>("Truck")->visible);

    game.seconds(2.5f);
    EXPECT_GT(body->transform().localScale().x, 0);
    // Paused: it stands still and nothing is paid.
    game.key(engine::Key::P);
    const float pausedAt = mapTruck->transform().position().x;
    game.seconds(20);
    EXPECT_FLOAT_EQ(mapTruck->transform().position().x, pausedAt);
    EXPECT_EQ(game.level().money(), before);
    game.key(engine::Key::P);

    game.seconds(2.5f);
    EXPECT_NEAR(mapTruck->transform().position().x, startX + 2.3f, 0.05f);
    game.seconds(0.3f);
    EXPECT_LT(body->transform().localScale().x, 0);
    game.seconds(4.4f);
    EXPECT_EQ(game.level().money(), before);  // not yet
    EXPECT_EQ(soundsNamed("sfx_horn"), 0);
    game.seconds(0.5f);
    EXPECT_EQ(game.level().money(), before + 130);
    EXPECT_EQ(soundsNamed("sfx_horn"), 1);
    EXPECT_EQ(game.find("MapTruck"), nullptr);
    EXPECT_NEAR(mapTruck->transform().position().x, startX, 0.01f);
    EXPECT_TRUE(game.component<engine::BoxCollider>("Truck")->enabled());
}

// The sale takes the loaded units out of the live storehouse: an egg that
// came in while the panel was open stays, and a loaded unit that a factory
// took meanwhile is neither sold nor paid for.
TEST_F(Truck, ASaleLeavesWhatChangedMeanwhile) {
    store({1, 1, 4});
    const int before = game.level().money();
    openPanel();
    press("Egg-ToTruck");
    press("Egg-ToTruck");
    press("Meat-ToTruck");
    game.store(game::ProductId{5});                         // collected while the panel is open
    game.level().storehouse.remove(game::ProductId{4}, 1);  // and the meat taken by a factory
    game.tapObject("BtnTLSell");
    EXPECT_EQ(stored(), std::vector<int>{5});
    game.seconds(10.1f);
    EXPECT_EQ(game.level().money(), before + 30);
}

// While the panel's press runs it ignores taps; the truck must not sell on a
// sell tap the panel did not take.
TEST_F(Truck, ASellTapThePanelIgnoresSellsNothing) {
    store({1, 1});
    openPanel();
    game.tapObject("Egg-ToTruck");
    game.tapObject("BtnTLSell");  // the press animation is still running
    EXPECT_FALSE(panel().canTap);
    game.seconds(0.4f);
    EXPECT_TRUE(game.level().truckLoadPanelIsActive);
    EXPECT_NE(game.find("TruckLoadPanel"), nullptr);
    EXPECT_EQ(game.find("MapTruck"), nullptr);
    EXPECT_EQ(stored(), (std::vector<int>{1, 1}));
    EXPECT_EQ(text("Egg-TruckCount"), "x1");
    // Once the press is over, the same tap sells.
    game.tapObject("BtnTLSell");
    EXPECT_EQ(stored(), std::vector<int>{1});
    EXPECT_NE(game.find("MapTruck"), nullptr);
}

TEST_F(Truck, RefusalsPlayTheNotPossibleSound) {
    // An empty storehouse: the panel stays shut.
    game.tapObject("Truck");
    EXPECT_FALSE(game.level().truckLoadPanelIsActive);
    EXPECT_EQ(soundsNamed("sfx_not_possible"), 1);
    // Nothing loaded: the sell button says no and the panel stays open.
    store({1});
    game.seconds(2);  // the first sound has ended: playSfx does not restart one playing
    openPanel();
    game.tapObject("BtnTLSell");
    game.seconds(0.3f);
    EXPECT_EQ(soundsNamed("sfx_not_possible"), 2);
    EXPECT_TRUE(game.level().truckLoadPanelIsActive);
    EXPECT_EQ(stored(), std::vector<int>{1});
}

TEST_F(Truck, NoPauseAndNoPlantingWhileThePanelIsOpen) {
    store({1});
    openPanel();
    game.key(engine::Key::P);
    EXPECT_FALSE(game.level().isPaused);
    EXPECT_EQ(game.engine().time().timeScale(), 1);
    game.pressAt(0, 0);
    game.releaseAt(0, 0);
    EXPECT_EQ(game.engine().scene().countWithTag("Food"), 0);
}

// A product added as one row of the table, on the shipped first level: the
// truck's panel shows the first seven goods' rows in two columns between the
// same top and bottom while the level has only those goods, and the rows of
// the goods the level has once it holds another: the new one with its
// picture, mission star and All button. A sale of it pays its price.
TEST(TruckProducts, AProductAddedAsOneTableRowIsOfferedAndSoldOnTheTruck) {
    const AssetsWithProduct assets(
        R"({"id": 30, "name": "JAM", "picture": "product_jam", "space": 3, "price": 45, "truckRow": 30, "emoji": "1fad9"})");
    {
        TestGame game(2, false, {}, [&](engine::EngineConfig& c) { c.assetDir = assets.dir(); });
        game.load("GameLevel-01");
        game.startLevel();
        game.level().storehouse.clear();
        game.store(game::ProductId{1});
        game.frame();
        game.tapObject("Truck");
        ASSERT_TRUE(game.level().truckLoadPanelIsActive);
        game.frame();
        // Seven rows in two columns of four and three, each from the top row's
        // height down, top to bottom in the table's order, the move buttons no
        // taller than a row; the rows of goods the level cannot have are hidden.
        const std::vector<std::vector<const char*>> columns = {{"Egg", "Milk", "Bread", "Cake"},
                                                               {"Meat", "Burger", "Bear"}};
        for (const auto& column : columns) {
            float above = 3;
            for (const char* name : column) {
                SCOPED_TRACE(name);
                engine::GameObject* button = game.find(std::string(name) + "-ToStore");
                ASSERT_NE(button, nullptr);
                const float y = button->transform().position().y;
                EXPECT_LT(y, above);
                const float height = button->transform().lossyScale().y *
                                     button->getComponent<engine::BoxCollider>()->size.y;
                if (above < 3) {
                    EXPECT_LE(height, above - y + 1e-4f);
                }
                above = y;
            }
        }
        EXPECT_LT(game.find("Cake-ToTruck")->transform().position().x,
                  game.find("Meat-ToTruck")->transform().position().x - 8);
        for (const char* top : {"Egg-ToTruck", "Meat-ToTruck"})
            EXPECT_NEAR(game.find(top)->transform().position().y, 1.75f, 1e-4f) << top;
        EXPECT_NEAR(game.find("Cake-ToTruck")->transform().position().y, -2.15f, 1e-4f);
        for (const char* hidden : {"Jam-ToTruck", "Wool-ToTruck", "Candy-ToTruck"})
            EXPECT_EQ(game.find(hidden), nullptr) << hidden;
        game.tapObject("BtnTLClose");
        game.seconds(2);
        ASSERT_FALSE(game.level().truckLoadPanelIsActive);

        for (int i = 0; i < 2; ++i) game.store(game::ProductId{30});
        game.frame();
        const int before = game.level().money();
        game.tapObject("Truck");
        ASSERT_TRUE(game.level().truckLoadPanelIsActive);
        game.frame();  // the counts recount
        ASSERT_NE(game.find("Jam-StorePicture"), nullptr);
        for (const char* picture : {"Jam-StorePicture", "Jam-TruckPicture"}) {
            EXPECT_EQ(game.component<engine::SpriteRenderer>(picture)->material.texture,
                      "product_jam");
        }
        EXPECT_EQ(game.component<engine::TextLabel>("Jam-StoreCount")->text, "x2");
        // The level's goods now: its animals' egg and milk, and the jam.
        for (const char* top : {"Egg-ToTruck", "Jam-ToTruck"})
            EXPECT_NEAR(game.find(top)->transform().position().y, 1.75f, 1e-4f) << top;
        EXPECT_LT(game.find("Milk-ToTruck")->transform().position().y, 1.75f);
        EXPECT_EQ(game.find("Bread-ToTruck"), nullptr);

        // Every row has its mission star and its All button: no mission of the
        // first level counts jam, one counts eggs.
        auto shown = [&](const char* name) {
            return game.component<engine::SpriteRenderer>(name)->visible;
        };
        EXPECT_FALSE(shown("Jam-MissionMark"));
        EXPECT_TRUE(shown("Egg-MissionMark"));
        game.tapObject("Jam-AllToTruck");
        game.seconds(0.35f);
        EXPECT_EQ(game.component<engine::TextLabel>("Jam-TruckCount")->text, "x2");
        EXPECT_EQ(game.component<engine::TextLabel>("MissionWarning")->text, "");
        for (int i = 0; i < 2; ++i) {
            game.tapObject("Jam-ToStore");
            game.seconds(0.35f);
        }
        ASSERT_EQ(game.component<engine::TextLabel>("Jam-StoreCount")->text, "x2");

        for (int i = 0; i < 2; ++i) {
            game.tapObject("Jam-ToTruck");
            game.seconds(0.35f);
        }
        EXPECT_EQ(game.component<engine::TextLabel>("Jam-TruckCount")->text, "x2");
        EXPECT_EQ(game.component<engine::TextLabel>("SelectedItemsPrice")->text, "$90");
        game.tapObject("BtnTLSell");
        EXPECT_EQ(game.level().storehouse.count(game::ProductId{30}), 0);
        game.seconds(11);
        EXPECT_EQ(game.level().money(), before + 90);
    }
}

// The panel's rows come from its row template: one without it, or whose
// count or button says a side other than +1 or -1, stops the load.
TEST(TruckPanelRows, ABadRowTemplateStopsTheLoad) {
    const std::string count = R"({"name": "StoreCount", "components": [{"type": "TextLabel"},
        {"type": "ItemQuantityCounter", "counterID": )";
    const std::string button = R"({"name": "ToTruck", "components": [{"type": "SpriteRenderer"},
        {"type": "BoxCollider"}, {"type": "TruckSellBtnController", "btnID": )";
    struct Case {
        const char* what;
        std::string rowTemplate;  // its JSON, or empty for no template
        const char* reason;
    };
    const Case cases[] = {
        {"no row template", "", "template of a row"},
        {"a count of product 2", count + "2}]}", "counterID is +1"},
        {"a button of no side", button + "0}]}", "btnID is +1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game;
        std::string panel =
            R"({"template": "TruckLoadPanel", "components": [{"type": "AudioSource"},
            {"type": "TruckLoadPanelController", "rowTemplate": )";
        if (c.rowTemplate.empty()) {
            panel += "\"\"}]}";
        } else {
            game.addTemplate(
                "BadRow", R"({"object": {"name": "BadRow", "children": [)" + c.rowTemplate + "]}}");
            panel += "\"BadRow\"}]}";
        }
        game.addScene("Panel", R"({"objects": [)" + panel + "]}");
        try {
            game.load("Panel");
            ADD_FAILURE() << "loaded";
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.object(), "TruckLoadPanel") << e.what();
            EXPECT_EQ(e.field(), "rowTemplate") << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
