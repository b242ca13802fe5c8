#include "level/hint_hand.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "field/pet_manager.hpp"
#include "goods/hunger_controller.hpp"
#include "goods/product_controller.hpp"
#include "goods/truck_manager.hpp"
#include "level/game_controller.hpp"
#include "level/pause_manager.hpp"
#include "level/scene_fault.hpp"

namespace game {

namespace {
constexpr int kBread = 2;
}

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
            return !HungerController::availableProductIDs.empty();
        case HintStep::Sell:
            // The map truck drives only while a sale is on its way.
            return sawGoods_ && scene().findWithTag("MapTruck") != nullptr;
        case HintStep::Bake: {
            if (HungerController::checkItemAvailability(kBread) > 0) return true;
            for (engine::GameObject* p : scene().findAllWithTag("Product")) {
                auto* product = p->getComponent<ProductController>();
                if (product && product->productID == kBread) return true;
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
                    auto* pet = animal->getComponent<PetManager>();
                    if (!pet || pet->deathState) continue;
                    if (!best || pet->visitsBeforeEat < fewest) {
                        best = animal;
                        fewest = pet->visitsBeforeEat;
                    }
                }
            }
            return best;
        }
        case HintStep::Collect:
            for (engine::GameObject* p : scene().findAllWithTag("Product")) {
                auto* product = p->getComponent<ProductController>();
                if (!product || !product->isCollected) return p;
            }
            return nullptr;
        case HintStep::Sell:
            return HungerController::availableProductIDs.empty() ? nullptr : truck.get();
        case HintStep::Bake:
            return HungerController::checkItemAvailability(1) > 0 ? bakery.get() : nullptr;
    }
    return nullptr;
}

void HintHand::update() {
    if (!HungerController::availableProductIDs.empty()) sawGoods_ = true;
    while (current < static_cast<int>(steps.size()) &&
           isDone(steps[static_cast<std::size_t>(current)]))
        ++current;
    const bool covered = PauseManager::isPaused || TruckManager::truckLoadPanelIsActive ||
                         GameController::gameIsFinished;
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
    const float bob = bobHeight * (0.5f + 0.5f * std::sin(time().timeSinceLevelLoad() * bobSpeed));
    hand->transform().setPosition({p.x, p.y + 1.05f + bob, -0.9f});
}

}  // namespace game
