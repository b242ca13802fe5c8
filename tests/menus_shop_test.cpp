// The shop and its purchases through the sandbox store: the panels, Escape,
// both packs, the one purchase manager, and the purchases that must not be
// granted (an unknown product) or granted twice (a purchase delivered again).
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "menus/iap_manager.hpp"
#include "shared/language_setting.hpp"
#include "support/test_game.hpp"

namespace {

using Answer = platform::SandboxStore::Answer;

struct Shop {
    TestGame game;

    // The shop opened directly: its own purchase manager starts the store.
    Shop() {
        game.load("Shop");
        game.frames(2);
    }
    bool shown(const char* name) { return game.find(name) != nullptr; }
    std::string scene() { return game.engine().scenes().activeName(); }

    void openAndBuy(const char* card, const char* item) {
        game.tapObject(card);
        game.seconds(0.3f);
        ASSERT_TRUE(shown(item)) << item;
        game.tapObject(item);
        game.seconds(0.3f);
        ASSERT_TRUE(game.store().purchaseWaiting());
    }
    // The store's answer reaches the game in the next frame.
    void answer(Answer a) {
        ASSERT_TRUE(game.store().answer(a));
        game.frames(2);
    }
    int energy() { return game.profile().getInt("PlayerEnergy"); }
};

}  // namespace

TEST(Shop, PanelsOpenOneEachAndCancelClosesBoth) {
    Shop shop;
    EXPECT_FALSE(shop.shown("BuyEnergyPlane"));
    EXPECT_FALSE(shop.shown("BuyCoinPlane"));
    shop.game.tapObject("BuyEnergy");
    shop.game.seconds(0.2f);
    EXPECT_FALSE(shop.shown("BuyEnergyPlane"));  // the press is seen first
    shop.game.seconds(0.1f);
    EXPECT_TRUE(shop.shown("BuyEnergyPlane"));

    // The energy panel hides the coin card, so open the coin panel by hand too.
    shop.game.findAny("BuyCoinPlane")->setActive(true);
    shop.game.tapObject("BtnCancel");
    shop.game.seconds(0.2f);
    EXPECT_FALSE(shop.shown("BuyEnergyPlane"));
    EXPECT_FALSE(shop.shown("BuyCoinPlane"));
}

TEST(Shop, EscapeLeavesForTheMenuAtOnceAndBackAfterASecond) {
    Shop shop;
    shop.game.tapObject("BuyEnergy");  // the gate is closed while the press runs
    shop.game.key(engine::Key::Escape);
    EXPECT_EQ(shop.scene(), "Menu");

    Shop other;
    other.game.tapObject("BtnBack");
    other.game.seconds(0.9f);
    EXPECT_EQ(other.scene(), "Shop");
    other.game.seconds(0.2f);
    EXPECT_EQ(other.scene(), "Menu");
}

TEST(Shop, ThePacksAddTwentyEnergyOrAThousandCoinsPerPurchase) {
    Shop shop;
    shop.game.profile().setInt("PlayerEnergy", 7);
    shop.game.profile().setInt("PlayerMoney", 250);
    shop.openAndBuy("BuyEnergy", "BuyEnergyItem-01");
    shop.answer(Answer::Complete);
    EXPECT_EQ(shop.energy(), 27);
    // The grant reloaded the shop: panels closed, labels fresh.
    EXPECT_FALSE(shop.shown("BuyEnergyPlane"));
    EXPECT_EQ(shop.game.find("EnergyText")->getComponent<engine::TextLabel>()->text, "27/10");

    shop.openAndBuy("BuyEnergy", "BuyEnergyItem-01");
    shop.answer(Answer::Complete);
    EXPECT_EQ(shop.energy(), 47);

    shop.openAndBuy("BuyCoin", "BuyCoinItem-01");
    shop.answer(Answer::Complete);
    EXPECT_EQ(shop.game.profile().getInt("PlayerMoney"), 1250);
    EXPECT_TRUE(shop.game.store().pendingPurchases().empty());
}

TEST(Shop, ACancelledOrFailedPurchaseGrantsNothing) {
    for (Answer a : {Answer::Cancel, Answer::Fail}) {
        Shop shop;
        shop.game.profile().setInt("PlayerEnergy", 7);
        shop.openAndBuy("BuyEnergy", "BuyEnergyItem-01");
        shop.answer(a);
        EXPECT_EQ(shop.energy(), 7);
        EXPECT_TRUE(shop.game.logContains(a == Answer::Cancel
                                              ? "PurchaseFailureReason: UserCancelled"
                                              : "PurchaseFailureReason: PaymentDeclined"));
        EXPECT_TRUE(shop.shown("BuyEnergyPlane"));  // no reload: the player may try again
    }
}

TEST(PurchaseManager, ASecondManagerRemovesItselfAndTheFirstKeepsItsState) {
    Shop shop;
    game::IAPManager* first = game::IAPManager::live(shop.game.engine().scene());
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->IsInitialized());
    shop.game.engine().scenes().reloadActive();  // the shop's own manager comes again
    shop.game.frames(2);
    EXPECT_EQ(game::IAPManager::live(shop.game.engine().scene()), first);
    EXPECT_TRUE(first->IsInitialized());
    int managers = 0;
    for (const auto& o : shop.game.engine().scene().objects()) {
        managers += o->getComponent<game::IAPManager>() != nullptr;
    }
    EXPECT_EQ(managers, 1);
}

TEST(PurchaseManager, BuyingBeforeTheStoreAnsweredIsRefused) {
    TestGame game;
    game.load("Shop");
    game::IAPManager::live(game.engine().scene())->Buyenergy();
    EXPECT_TRUE(game.logContains("BuyProductID FAIL. Not initialized."));
    game.frames(2);
    EXPECT_FALSE(game.store().purchaseWaiting());
}

TEST(PurchaseManager, APurchaseDeliveredAgainIsGrantedOnce) {
    Shop shop;
    shop.game.profile().setInt("PlayerEnergy", 7);
    shop.openAndBuy("BuyEnergy", "BuyEnergyItem-01");
    shop.answer(Answer::Complete);
    ASSERT_EQ(shop.energy(), 27);
    ASSERT_TRUE(shop.game.store().redeliver());
    shop.game.frames(2);
    EXPECT_EQ(shop.energy(), 27);
    EXPECT_TRUE(shop.game.store().pendingPurchases().empty());
}

TEST(PurchaseManager, AGrantWhoseAcknowledgementWasLostIsNotRepeatedOnTheNextStart) {
    // The last run wrote the grant with its record, then stopped before the
    // store heard of it: the store still holds the purchase.
    TestGame game;
    game.profile().setInt("PlayerEnergy", 27);
    game.profile().setInt("grantedPurchase.sandbox-3", 1);
    game.profile().setString(platform::SandboxStore::kPendingKey, "sandbox-3 coin.energy1\n");
    game.load("Shop");
    game.frames(2);
    EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 27);
    EXPECT_TRUE(game.store().pendingPurchases().empty());
}

TEST(PurchaseManager, APurchaseOfAnUnknownProductStaysPendingAndGrantsNothing) {
    TestGame game;
    game.profile().setInt("PlayerEnergy", 7);
    game.profile().setString(platform::SandboxStore::kPendingKey, "sandbox-9 coin.gems\n");
    game.load("Shop");
    game.frames(2);
    EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 7);
    EXPECT_EQ(game.profile().getInt("PlayerMoney"), 0);
    EXPECT_TRUE(game.logContains("Purchase Failed: unknown product 'coin.gems'"));
    ASSERT_EQ(game.store().pendingPurchases().size(), 1u);
    EXPECT_EQ(game.store().pendingPurchases()[0].transactionId, "sandbox-9");
    EXPECT_FALSE(game.profile().hasKey("grantedPurchase.sandbox-9"));
}

// A completed purchase, reached the way a player does (through the start-up
// scene), flies the pack's icon into its counter once the shop is back.
TEST(Shop, APurchaseFliesItsIconIntoItsCounter) {
    TestGame game;
    game.load("Startup");
    game.seconds(1.5f);
    game.load("Shop");
    game.frames(2);
    game.tapObject("BuyCoin");
    game.seconds(0.3f);
    game.tapObject("BuyCoinItem-01");
    game.seconds(0.3f);
    ASSERT_TRUE(game.store().purchaseWaiting());
    ASSERT_TRUE(game.store().answer(Answer::Complete));
    game.frames(3);
    EXPECT_EQ(game.profile().getInt("PlayerMoney"), 1000);
    EXPECT_NE(game.findAny("RewardMoment"), nullptr);
    engine::GameObject* icon = game.find("RewardIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getComponent<engine::SpriteRenderer>()->material.texture, "coin");
    game.seconds(1);
    EXPECT_EQ(game.find("RewardIcon"), nullptr);
}

// The game asks the player itself (no system dialog, which some desktops and
// the browser cannot show): the product's name, a plain line that no money
// moves, and Buy, Cancel and Decline, each answering the store.
TEST(PurchasePanel, NamesTheProductAndAnswersTheStore) {
    struct Case {
        const char* button;
        int energy;
        const char* logged;  // the failure reason, for a purchase not made
    };
    for (const Case& c : {Case{"StoreBuy", 27, nullptr},
                          Case{"StoreCancel", 7, "PurchaseFailureReason: UserCancelled"},
                          Case{"StoreDecline", 7, "PurchaseFailureReason: PaymentDeclined"}}) {
        SCOPED_TRACE(c.button);
        Shop shop;
        shop.game.profile().setInt("PlayerEnergy", 7);
        EXPECT_FALSE(shop.shown("PurchasePanel"));
        shop.openAndBuy("BuyEnergy", "BuyEnergyItem-01");
        shop.game.frame();
        ASSERT_TRUE(shop.shown("PurchasePanel"));
        EXPECT_EQ(shop.game.find("StoreProductName")->getComponent<engine::TextLabel>()->text,
                  "Energy pack: 20 energy");
        EXPECT_EQ(shop.game.find("StoreTestLine")->getComponent<engine::TextLabel>()->text,
                  "Test purchase: no money moves");
        // The panel takes the taps meant for the shop behind it.
        shop.game.tapObject("BtnBack");
        shop.game.seconds(1.2f);
        EXPECT_EQ(shop.scene(), "Shop");

        shop.game.tapObject(c.button);
        shop.game.frames(2);
        EXPECT_FALSE(shop.game.store().purchaseWaiting());
        EXPECT_FALSE(shop.shown("PurchasePanel"));
        EXPECT_EQ(shop.energy(), c.energy);
        if (c.logged) {
            EXPECT_TRUE(shop.game.logContains(c.logged));
        }
    }
}

// The store is told the packs' names once, as it starts; a language chosen
// later names them in the panel all the same.
TEST(PurchasePanel, NamesThePackInTheLanguageChosenSinceTheStoreStarted) {
    struct Case {
        const char* card;
        const char* item;
        const char* name;
    };
    for (const Case& c : {Case{"BuyEnergy", "BuyEnergyItem-01", "Energiepaket: 20 Energie"},
                          Case{"BuyCoin", "BuyCoinItem-01", "Münzpaket: 1000 Münzen"}}) {
        SCOPED_TRACE(c.card);
        Shop shop;
        ASSERT_TRUE(game::LanguageSetting::choose(shop.game.engine(), "de"));
        shop.openAndBuy(c.card, c.item);
        shop.game.frame();
        ASSERT_TRUE(shop.shown("PurchasePanel"));
        EXPECT_EQ(shop.game.find("StoreProductName")->getComponent<engine::TextLabel>()->text,
                  c.name);
    }
}
