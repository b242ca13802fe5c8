#include "level/hint_hand.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/profile_store.hpp"
#include "engine/scene.hpp"
#include "engine/strings.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "shared/animal_needs.hpp"
#include "shared/collectible.hpp"
#include "shared/level_state.hpp"
#include "shared/scene_fault.hpp"

namespace game {

namespace {

// A good of this kind lying on the field, not yet tapped.
engine::GameObject* lyingProduct(engine::Scene& scene, ProductId id) {
    for (engine::GameObject* p : scene.findAllWithTag("Product")) {
        auto* product = p->getComponent<Collectible>();
        if (product && product->product() == id && !product->collected()) return p;
    }
    return nullptr;
}

}  // namespace

void HintHand::awake() {
    if (!hand) sceneFault(*this, "HintHand.hand", "the hand picture is missing");
    current = 0;
    sawGoods_ = false;
    sawDryWell_ = false;
    hand->setActive(false);
    if (bubble) bubble->setActive(false);
    taps_.pointer = TapPointer::TouchThenMouse;
    taps_.actions = {TapAction{
        .matches = [this](const engine::GameObject& o) { return skip && &o == skip.get(); },
        .act =
            [this](const engine::ObjectRef&) {
                if (current < static_cast<int>(steps.size()))
                    markSeen(steps[static_cast<std::size_t>(current)]);
            }}};
}

std::string HintHand::seenKey(HintStep step) {
    return std::string("hintSeen-") +
           engine::EnumNames<HintStep>::names[static_cast<std::size_t>(step)];
}

bool HintHand::seen(HintStep step) const {
    return profile().hasKey(seenKey(step)) && profile().getInt(seenKey(step)) != 0;
}

void HintHand::markSeen(HintStep step) {
    profile().setInt(seenKey(step), 1);
}

const char* HintHand::lineKey(HintStep step, const engine::GameObject* at) {
    switch (step) {
        case HintStep::Plant:
            return "hint.plant";
        case HintStep::Collect: {
            const auto* product = at ? at->getComponent<Collectible>() : nullptr;
            const ProductId id = product ? product->product() : product::egg;
            if (id == product::milk) return "hint.collect.milk";
            if (id == product::bread) return "hint.collect.bread";
            return "hint.collect.egg";
        }
        case HintStep::Sell:
            return "hint.sell";
        case HintStep::Bake:
            return "hint.bake";
        case HintStep::Well:
            return "hint.well";
        case HintStep::Bread:
            return "hint.collect.bread";
        case HintStep::Cage:
            return "hint.cage";
    }
    return "";
}

bool HintHand::isDone(HintStep step) const {
    switch (step) {
        case HintStep::Plant:
            return scene().findWithTag("Food") != nullptr;
        case HintStep::Collect:
            return !levelState(scene()).storehouse.items().empty();
        case HintStep::Sell:
            // The map truck drives only while a sale is on its way.
            return sawGoods_ && scene().findWithTag("MapTruck") != nullptr;
        case HintStep::Bread:
            return levelState(scene()).storehouse.count(product::bread) > 0;
        case HintStep::Cage:
            return levelState(scene()).storehouse.count(product::bear) > 0 ||
                   lyingProduct(scene(), product::bear) != nullptr;
        case HintStep::Well:
            // Taught once the player has seen it dry and it holds water again.
            return sawDryWell_ && !scene().find("WaterPriceHolder");
        case HintStep::Bake: {
            if (levelState(scene()).storehouse.count(product::bread) > 0) return true;
            for (engine::GameObject* p : scene().findAllWithTag("Product")) {
                auto* product = p->getComponent<Collectible>();
                if (product && product->product() == product::bread) return true;
            }
            return false;
        }
    }
    return true;
}

engine::GameObject* HintHand::target(HintStep step) const {
    switch (step) {
        case HintStep::Plant: {
            // The animal that will be hungry first.
            engine::GameObject* best = nullptr;
            int fewest = 0;
            for (const char* tag : {"Chicken", "Cow"}) {
                for (engine::GameObject* animal : scene().findAllWithTag(tag)) {
                    auto* pet = animal->getComponent<AnimalNeeds>();
                    if (!pet || !pet->alive()) continue;
                    if (!best || pet->visitsBeforeMeal() < fewest) {
                        best = animal;
                        fewest = pet->visitsBeforeMeal();
                    }
                }
            }
            return best;
        }
        case HintStep::Collect:
            for (engine::GameObject* p : scene().findAllWithTag("Product")) {
                auto* product = p->getComponent<Collectible>();
                if (!product || !product->collected()) return p;
            }
            return nullptr;
        case HintStep::Sell:
            return levelState(scene()).storehouse.items().empty() ? nullptr : truck.get();
        case HintStep::Bake:
            return levelState(scene()).storehouse.count(product::egg) > 0 ? bakery.get() : nullptr;
        case HintStep::Bread:
            return lyingProduct(scene(), product::bread);
        case HintStep::Cage:
            return scene().findWithTag("Cage");
        case HintStep::Well:
            // The refill price shows only while the well is dry.
            return scene().find("WaterPriceHolder") ? scene().findWithTag("Well") : nullptr;
    }
    return nullptr;
}

void HintHand::update() {
    if (!levelState(scene()).storehouse.items().empty()) sawGoods_ = true;
    if (scene().find("WaterPriceHolder")) sawDryWell_ = true;
    if (bubble && bubble->activeSelf()) taps_.handleNow(*this, nullptr);
    while (current < static_cast<int>(steps.size())) {
        const HintStep step = steps[static_cast<std::size_t>(current)];
        if (seen(step)) {
            ++current;
        } else if (isDone(step)) {
            markSeen(step);
            ++current;
        } else {
            break;
        }
    }
    const bool covered = levelState(scene()).fieldCovered();
    if (covered || current >= static_cast<int>(steps.size())) {
        show(nullptr);
        return;
    }
    show(target(steps[static_cast<std::size_t>(current)]));
}

void HintHand::show(engine::GameObject* at) {
    if (!hand) return;
    if (!at) {
        if (hand->activeSelf()) hand->setActive(false);
        if (bubble && bubble->activeSelf()) bubble->setActive(false);
        return;
    }
    if (!hand->activeSelf()) hand->setActive(true);
    const engine::Vec3 p = at->transform().position();
    // The hand points down at its target from just above it, bobbing.
    const float bob = bobHeight * (0.5f + 0.5f * std::sin(time().timeSinceLevelLoad() * bobSpeed));
    hand->transform().setPosition({p.x, p.y + 1.05f + bob, -0.9f});
    if (!bubble) return;
    if (!bubble->activeSelf()) bubble->setActive(true);
    if (auto* text = bubbleText.get())
        text->text = strings().text(lineKey(steps[static_cast<std::size_t>(current)], at));
    // Above the hand and still, kept inside the field's part of the screen.
    const float halfWidth = bubble->transform().localScale().x * 0.5f;
    const float x = std::clamp(p.x, -kBubbleRoomX + halfWidth, kBubbleRoomX - halfWidth);
    const float y = std::min(p.y + 2.05f, kBubbleTop);
    bubble->transform().setPosition({x, y, -0.95f});
}

}  // namespace game
