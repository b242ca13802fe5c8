#include "level/hint_hand.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "shared/animal_needs.hpp"
#include "shared/collectible.hpp"
#include "shared/level_state.hpp"
#include "shared/scene_fault.hpp"

namespace game {

void HintHand::awake() {
    if (!hand) sceneFault(*this, "HintHand.hand", "the hand picture is missing");
    current = 0;
    sawGoods_ = false;
    hand->setActive(false);
}

bool HintHand::isDone(HintStep step) const {
    switch (step) {
        case HintStep::Plant:
            return scene().findWithTag("Food") != nullptr;
        case HintStep::Collect:
            return !levelState(scene()).storehouse.items.empty();
        case HintStep::Sell:
            // The map truck drives only while a sale is on its way.
            return sawGoods_ && scene().findWithTag("MapTruck") != nullptr;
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
            return levelState(scene()).storehouse.items.empty() ? nullptr : truck.get();
        case HintStep::Bake:
            return levelState(scene()).storehouse.count(product::egg) > 0 ? bakery.get() : nullptr;
    }
    return nullptr;
}

void HintHand::update() {
    if (!levelState(scene()).storehouse.items.empty()) sawGoods_ = true;
    while (current < static_cast<int>(steps.size()) &&
           isDone(steps[static_cast<std::size_t>(current)]))
        ++current;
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
        return;
    }
    if (!hand->activeSelf()) hand->setActive(true);
    const engine::Vec3 p = at->transform().position();
    // The hand points down at its target from just above it, bobbing.
    const float bob = bobHeight * (0.5f + 0.5f * std::sin(time().time() * bobSpeed));
    hand->transform().setPosition({p.x, p.y + 1.05f + bob, -0.9f});
}

}  // namespace game
