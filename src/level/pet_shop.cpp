/*
 * Sells animals for the level's money and keeps the shop's buttons in step with what that money
 * covers. The lists are parallel: one index picks the button, price, label, pictures and animal
 * template, so awake() checks them against each other before anything else uses them. addTaps()
 * hands the caller one entry per button, which leads to buyPet(). The level state carries what is
 * shared: the money, the names of the animals for sale and the dog flag.
 */
#include "level/pet_shop.hpp"

#include <cstdio>

#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "level/label_text.hpp"
#include "shared/level_state.hpp"
#include "shared/scene_fault.hpp"

namespace game {

std::string PetShop::buttonName(std::size_t index) {
    char name[32];
    // The number is one-based and padded to two digits, so index 9 gives "Button-Pet-10". awake()
    // holds the scene's button names to this format and addTaps() matches taps by it, so a change
    // here needs the scene's buttons renamed too.
    std::snprintf(name, sizeof name, "Button-Pet-%02zu", index + 1);
    return name;
}

void PetShop::awake() {
    needSoundSource(*this);
    auto fail = [this](const std::string& field, const std::string& what) {
        sceneFault(*this, field, what);
    };
    const std::size_t count = petButtons.size();
    auto sameLength = [&](const char* field, std::size_t size) {
        if (size != count) {
            fail(field, "needs one entry per animal button (" + std::to_string(count) + "), has " +
                            std::to_string(size));
        }
    };
    // The lengths are checked before the loop below, which reads prices, labels and templates by
    // button index.
    sameLength("petButtonsPriceText", petButtonsPriceText.size());
    sameLength("petButtonsPrice", petButtonsPrice.size());
    sameLength("petBtnImage", petBtnImage.size());
    sameLength("availablePets", availablePets.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        const engine::GameObject* button = petButtons[i].get();
        if (!button || !button->getComponent<engine::SpriteRenderer>() ||
            !button->getComponent<engine::BoxCollider>()) {
            fail("petButtons" + at, "an animal button needs a sprite renderer and a box collider");
        } else if (button->name() != buttonName(i)) {
            fail("petButtons" + at, "the button must be named \"" + buttonName(i) +
                                        "\" for taps to reach it, is \"" + button->name() + "\"");
        }
        if (!petButtonsPriceText[i]) fail("petButtonsPriceText" + at, "expected a text label");
        if (petButtonsPrice[i] < 0) fail("petButtonsPrice" + at, "a price cannot be negative");
        if (!availablePets[i]) fail("availablePets" + at, "expected an animal template");
    }
    LevelState& level = levelState(scene());
    // Emptied first, so that the list holds exactly this shop's templates, in button order.
    level.animalsForSale.clear();
    for (const engine::TemplateRef& pet : availablePets) level.animalsForSale.push_back(pet.name);
}

void PetShop::addTaps(TapPattern& taps) {
    // The entries go into the caller's pattern, so they hold a reference that is looked up at each
    // tap instead of a bare this; once the shop is gone, a tap does nothing.
    const engine::ComponentRef<PetShop> shop(gameObject().ref());
    for (std::size_t i = 0; i < petButtons.size(); ++i) {
        TapAction entry{.matches = byName(buttonName(i)), .clearGate = true, .reenableAfter = 0.5f};
        entry.act = [shop, i](const engine::ObjectRef&) {
            PetShop* self = shop.get();
            // The purchase comes first in the condition, so the dog flag is set only after the dog
            // was really bought; a refused purchase leaves it alone.
            if (self && self->buyPet(i) && i == kDogButton)
                levelState(self->scene()).isDogAvailable = true;
        };
        taps.actions.push_back(std::move(entry));
    }
}

void PetShop::checkPetButtonState() {
    const int money = levelState(scene()).money();
    for (std::size_t i = 0; i < petButtons.size(); ++i) {
        const int price = petButtonsPrice[i];
        setText(petButtonsPriceText[i], std::to_string(price));
        engine::GameObject* button = petButtons[i].get();
        if (!button) continue;
        // Money equal to the price is enough: with 100 in hand, a price of 100 is on and 101 is
        // off.
        const bool affordable = money >= price;
        if (auto* renderer = button->getComponent<engine::SpriteRenderer>()) {
            renderer->material.texture =
                affordable ? petBtnImage[i].onImage : petBtnImage[i].offImage;
        }
        // A button off is out of the tap ray's reach.
        if (auto* collider = button->getComponent<engine::BoxCollider>()) {
            collider->setEnabled(affordable);
        }
    }
}

bool PetShop::buyPet(std::size_t index) {
    if (index >= petButtons.size()) return false;
    LevelState& level = levelState(scene());
    const int price = petButtonsPrice[index];
    // The button was on when this frame began; something earlier in the frame
    // (a well refill) may have spent the money since.
    if (!level.spend(price)) {
        // Nothing has been created at this point, so a refusal ends with the sound and a log
        // entry.
        playSfx(*this, notPossibleSfx);
        log().debug("Not enough money for animal " + std::to_string(index + 1) + ": it costs " +
                    std::to_string(price) + ", the level has " + std::to_string(level.money()));
        return false;
    }
    playSfx(*this, buySfx);
    // Reached only after spend() has accepted the price, so no animal appears unpaid.
    engine::GameObject& pet = instantiate(availablePets[index], kArrivalPoint, {0, 180, 0});
    pet.setName("Pet-" + std::to_string(random().range(0, 1000)));
    return true;
}

std::optional<int> PetShop::cheapestAnimal() const {
    std::optional<int> cheapest;
    // The second bound keeps the price lookup in range should the two lists differ in length.
    for (std::size_t i = 0; i < petButtons.size() && i < petButtonsPrice.size(); ++i) {
        const engine::GameObject* button = petButtons[i].get();
        // The dog is passed over even when it costs least: prices of 100, 500 and 50 give 100.
        // Buttons that are missing or hidden are skipped as well, but one that is merely too
        // expensive right now still counts. With no button left the result is empty, not 0.
        if (i == kDogButton || !button || !button->activeInHierarchy()) continue;
        if (!cheapest || petButtonsPrice[i] < *cheapest) cheapest = petButtonsPrice[i];
    }
    return cheapest;
}

}  // namespace game
