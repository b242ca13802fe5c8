/*
 * Runs the farm's shop page, with the profile as the one source of tiers and coins. On awake each
 * upgrade's row is checked, its button gets a tap action, and refresh writes the page; a tap then
 * goes to buy, which asks FarmUpgrades for the purchase and refreshes again whatever the answer.
 * refresh also records in shownTier_ which tier each row displays, and buy passes that on, so the
 * page must have been written before a tap is handled.
 */
#include "menus/farm_controller.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/strings.hpp"
#include "engine/text_label.hpp"
#include "shared/player_profile.hpp"
#include "shared/scene_fault.hpp"

namespace game {

namespace {

// A null object gives a null label, so the result of rowPart can be passed straight in.
engine::TextLabel* labelOf(engine::GameObject* o) {
    return o ? o->getComponentInChildren<engine::TextLabel>() : nullptr;
}

// "Row-upgradeWell/Tier" and the like.
engine::GameObject* rowPart(engine::Scene& scene, const UpgradeRow& u, const char* part) {
    // The row is looked up by name in the scene, but the part only among the row's direct
    // children, since the part names repeat from row to row.
    engine::GameObject* row = scene.find(std::string("Row-") + u.key);
    if (!row) return nullptr;
    for (engine::Transform* child : row->transform().children()) {
        if (child->gameObject().name() == part) return &child->gameObject();
    }
    return nullptr;
}

}  // namespace

void FarmController::awake() {
    needSoundSource(*this);
    const FarmUpgrades upgrades = farmUpgrades(*this);
    for (const UpgradeRow& u : upgrades.all()) {
        // Only these three parts are demanded. "Picture" and "Coin" may be absent, and the code
        // that uses them checks for null.
        for (const char* part : {"Tier", "Price", "BtnBuy"}) {
            if (!rowPart(scene(), u, part)) {
                sceneFault(*this, "rows", std::string("no \"Row-") + u.key + "/" + part + "\"");
            }
        }
    }
    taps.pointer = TapPointer::TouchThenMouse;
    taps.pressFactor = 1.1f;
    for (const UpgradeRow& u : upgrades.all()) {
        // The row's picture, where it has one, is the table's.
        engine::GameObject* picture = rowPart(scene(), u, "Picture");
        if (auto* sprite = picture ? picture->getComponent<engine::SpriteRenderer>() : nullptr)
            sprite->material = engine::Material{u.picture};
        // The lambdas below outlive this function and its local `upgrades`, so they capture copies
        // of the kind and the button's reference, not `u`.
        const Upgrade kind = u.kind;
        engine::GameObject* button = rowPart(scene(), u, "BtnBuy");
        const engine::ObjectRef target = button ? button->ref() : engine::ObjectRef();
        // Every row's button is named "BtnBuy", so the match is by object and not by name. The
        // gate shuts at the tap and opens again after kBuySpacing.
        taps.actions.push_back(
            {.matches = [target](const engine::GameObject& o) { return target.get() == &o; },
             .clearGate = true,
             .reenableAfter = kBuySpacing,
             .pressAnimation = true,
             .act = [this, kind](const engine::ObjectRef&) { buy(kind); }});
    }
    taps.actions.push_back({.matches = byName("BtnBack"),
                            .pressAnimation = true,
                            .sound = menuTap,
                            .waitBeforeAct = kBackDelay,
                            .leadsAway = true,
                            .act = [this](const engine::ObjectRef&) {
                                // Where the farm was opened from: the map, else the menu.
                                const bool fromMap = scenes().previousName() == kMapScene;
                                scenes().load(fromMap ? kMapScene : kMenuScene);
                            }});
    // The coins lead to the shop, as the coin labels of the menu and the map do.
    taps.actions.push_back({.matches = byName("MoneyUI"),
                            .clearGate = true,
                            .sound = menuTap,
                            .waitBeforeAct = kShopDelay,
                            .leadsAway = true,
                            .act = [this](const engine::ObjectRef&) { scenes().load("Shop"); }});
    // Fills shownTier_ as well as the labels, so the first buy already has a tier to name.
    refresh();
}

void FarmController::buy(Upgrade kind) {
    // The tier passed is the one the player saw, not one read now: if the profile has moved on
    // since the page was written, the tap does not stand for a tier that was never shown.
    const FarmUpgrades::Buy result = farmUpgrades(*this).buy(kind, shownTier_[kind]);
    if (result == FarmUpgrades::Buy::NotStored)
        log().error("An upgrade could not be saved; nothing was bought");
    // A one-shot: the answer to every tap is heard.
    playOneshotSFX(*this, result == FarmUpgrades::Buy::Bought ? buySfx : notPossibleSfx);
    // The coins pulse only when they are too few; a failed save gets the same sound but no pulse.
    if (result == FarmUpgrades::Buy::NotEnough && moneyText)
        startRoutine(animateButton(moneyText, taps.pressFactor, taps.animationSpeed));
    // Done after a refusal too, so a page that had fallen behind the profile shows the current
    // tiers and prices before the next tap.
    refresh();
}

void FarmController::onLanguageChanged() {
    refresh();
}

void FarmController::update() {
    taps.tick(*this, canTap_);
}

void FarmController::refresh() {
    const FarmUpgrades upgrades = farmUpgrades(*this);
    const int money = PlayerProfile(profile()).playerMoney();
    for (const UpgradeRow& u : upgrades.all()) {
        const int tier = upgrades.tier(u.kind);
        shownTier_[u.kind] = tier;
        if (auto* label = labelOf(rowPart(scene(), u, "Tier"))) {
            label->text = strings().format(
                "farm.tier",
                {{"tier", std::to_string(tier)}, {"tiers", std::to_string(FarmUpgrades::kTiers)}});
        }
        // Empty when the upgrade has no further tier to sell; the row then shows the "farm.done"
        // text instead of a price.
        const auto next = upgrades.nextPrice(u.kind);
        // A price equal to the coins is covered: with 100 coins, 100 stays bright and 101 is
        // dimmed. A finished row also stays bright, as nothing is lacking there.
        const bool covered = next && *next <= money;
        const engine::Color tint = covered || !next ? engine::Color{1, 1, 1, 1} : kDimmed;
        if (auto* price = labelOf(rowPart(scene(), u, "Price"))) {
            price->text = next ? std::to_string(*next) : strings().text("farm.done");
            price->color = tint;
        }
        for (const char* part : {"BtnBuy", "Coin"}) {
            engine::GameObject* o = rowPart(scene(), u, part);
            // The tint only changes the look. A dimmed button still takes taps, and buy gives the
            // refusal.
            if (auto* sprite = o ? o->getComponent<engine::SpriteRenderer>() : nullptr)
                sprite->material.color = tint;
        }
    }
    if (auto* coins = labelOf(moneyText.get())) coins->text = std::to_string(money);
}

}  // namespace game
