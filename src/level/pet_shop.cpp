#include "level/pet_shop.hpp"

#include <cstdio>

#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/sprite_renderer.hpp"
#include "level/game_controller.hpp"
#include "level/label_text.hpp"
#include "shared/scene_fault.hpp"

namespace game {

std::string PetShop::buttonName(std::size_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "Button-Pet-%02zu", index + 1);
    return name;
}

void PetShop::checkScene() const {
    auto fail = [this](const std::string& field, const std::string& what) {
        sceneFault(c_, field, what);
    };
    const std::size_t count = c_.petButtons.size();
    auto sameLength = [&](const char* field, std::size_t size) {
        if (size != count) {
            fail(field, "needs one entry per animal button (" + std::to_string(count) + "), has " +
                            std::to_string(size));
        }
    };
    sameLength("petButtonsPriceText", c_.petButtonsPriceText.size());
    sameLength("petButtonsPrice", c_.petButtonsPrice.size());
    sameLength("petBtnImage", c_.petBtnImage.size());
    sameLength("availablePets", c_.availablePets.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        const engine::GameObject* button = c_.petButtons[i].get();
        if (!button || !button->getComponent<engine::SpriteRenderer>() ||
            !button->getComponent<engine::BoxCollider>()) {
            fail("petButtons" + at, "an animal button needs a sprite renderer and a box collider");
        } else if (button->name() != buttonName(i)) {
            fail("petButtons" + at, "the button must be named \"" + buttonName(i) +
                                        "\" for taps to reach it, is \"" + button->name() + "\"");
        }
        if (!c_.petButtonsPriceText[i]) fail("petButtonsPriceText" + at, "expected a text label");
        if (c_.petButtonsPrice[i] < 0) fail("petButtonsPrice" + at, "a price cannot be negative");
        if (!c_.availablePets[i]) fail("availablePets" + at, "expected an animal template");
    }
}

void PetShop::addTaps(TapPattern& taps) {
    for (std::size_t i = 0; i < c_.petButtons.size(); ++i) {
        TapAction entry{.matches = byName(buttonName(i)), .clearGate = true, .reenableAfter = 0.5f};
        entry.act = [this, i](const engine::ObjectRef&) {
            if (c_.buyPet(i) && i == GameController::kDogButton) c_.level().isDogAvailable = true;
        };
        taps.actions.push_back(std::move(entry));
    }
}

void PetShop::showButtons() {
    const int money = c_.level().money();
    for (std::size_t i = 0; i < c_.petButtons.size(); ++i) {
        const int price = c_.petButtonsPrice[i];
        setText(c_.petButtonsPriceText[i], std::to_string(price));
        engine::GameObject* button = c_.petButtons[i].get();
        if (!button) continue;
        const bool affordable = money >= price;
        if (auto* renderer = button->getComponent<engine::SpriteRenderer>()) {
            renderer->material.texture =
                affordable ? c_.petBtnImage[i].onImage : c_.petBtnImage[i].offImage;
        }
        // A button off is out of the tap ray's reach.
        if (auto* collider = button->getComponent<engine::BoxCollider>()) {
            collider->setEnabled(affordable);
        }
    }
}

bool PetShop::buy(std::size_t index) {
    if (index >= c_.petButtons.size()) return false;
    const int price = c_.petButtonsPrice[index];
    // The button was on when this frame began; something earlier in the frame
    // (a well refill) may have spent the money since.
    if (!c_.level().spend(price)) {
        playSfx(c_, c_.notPossibleSfx);
        c_.log().debug("Not enough money for animal " + std::to_string(index + 1) + ": it costs " +
                       std::to_string(price) + ", the level has " +
                       std::to_string(c_.level().money()));
        return false;
    }
    playSfx(c_, c_.buySfx);
    engine::GameObject& pet =
        c_.instantiate(c_.availablePets[index], GameController::kArrivalPoint, {0, 180, 0});
    pet.setName("Pet-" + std::to_string(c_.random().range(0, 1000)));
    return true;
}

}  // namespace game
