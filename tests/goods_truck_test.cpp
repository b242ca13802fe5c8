// The truck and its loading panel on the shipped first level: opening on a
// copy of the storehouse, moving units across, cancel, the sale and the trip
// that pays for it, and the taps the two must agree on.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "goods/hunger_controller.hpp"
#include "goods/truck_load_panel_controller.hpp"
#include "goods/truck_manager.hpp"
#include "level/game_controller.hpp"
#include "level/pause_manager.hpp"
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
        game.level().storehouse.items.clear();
        for (int id : ids) game.level().storehouse.store(game::ProductId{id});
        game.frame();  // the storehouse recounts
    }
    std::vector<int> ids(const std::vector<game::StoredItem>& items) {
        std::vector<int> out;
        for (const auto& item : items) out.push_back(item.product.value);
        return out;
    }
    std::vector<int> stored() { return ids(game.level().storehouse.items); }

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

// Two eggs and a meat sold: 130 on the map truck, paid on its return ten
// seconds later and not before; it turns halfway, 2.3 units along.
TEST_F(Truck, ASaleDrivesTheMapTruckAndPaysOnItsReturn) {
    store({1, 4, 1, 5});
    const int before = game.level().playerMoney;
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
    EXPECT_EQ(game.level().playerMoney, before);
    game.key(engine::Key::P);

    game.seconds(2.5f);
    EXPECT_NEAR(mapTruck->transform().position().x, startX + 2.3f, 0.05f);
    game.seconds(0.3f);
    EXPECT_LT(body->transform().localScale().x, 0);
    game.seconds(4.4f);
    EXPECT_EQ(game.level().playerMoney, before);  // not yet
    EXPECT_EQ(soundsNamed("sfx_horn"), 0);
    game.seconds(0.5f);
    EXPECT_EQ(game.level().playerMoney, before + 130);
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
    const int before = game.level().playerMoney;
    openPanel();
    press("Egg-ToTruck");
    press("Egg-ToTruck");
    press("Meat-ToTruck");
    game.level().storehouse.store(game::ProductId{5});      // collected while the panel is open
    game.level().storehouse.remove(game::ProductId{4}, 1);  // and the meat taken by a factory
    game.tapObject("BtnTLSell");
    EXPECT_EQ(stored(), std::vector<int>{5});
    game.seconds(10.1f);
    EXPECT_EQ(game.level().playerMoney, before + 30);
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

}  // namespace
