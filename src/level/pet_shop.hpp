// The level's animal shop, on the "PetShop" object of the heads-up display:
// button i, named "Button-Pet-01", "Button-Pet-02", ..., buys availablePets[i]
// for petButtonsPrice[i] of the level's money (LevelState::spend); the third
// animal is the dog, and while it is on the field bears spare the chickens.
// The level controller's tap routine dispatches taps on the buttons to
// buyPet() and refreshes them with checkPetButtonState() while the level runs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/math.hpp"
#include "engine/refs.hpp"
#include "engine/text_label.hpp"
#include "level/pet_button_image.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

class PetShop final : public engine::Component {
public:
    static void describe(engine::Fields<PetShop>& f) {
        f.field("petButtons", &PetShop::petButtons)
            .field("petButtonsPriceText", &PetShop::petButtonsPriceText)
            .field("petButtonsPrice", &PetShop::petButtonsPrice)
            .field("petBtnImage", &PetShop::petBtnImage)
            .field("availablePets", &PetShop::availablePets)
            .field("buySfx", &PetShop::buySfx)
            .field("notPossibleSfx", &PetShop::notPossibleSfx);
    }

    static constexpr std::size_t kDogButton = 2;  // the third animal button buys the dog
    // Where bought animals appear: the middle of the field.
    static constexpr engine::Vec3 kArrivalPoint{0, 0, -0.1f};

    std::vector<engine::ObjectRef> petButtons;  // each with a renderer and a box collider
    std::vector<engine::ComponentRef<engine::TextLabel>> petButtonsPriceText;
    std::vector<int> petButtonsPrice;
    std::vector<PetButtonImage> petBtnImage;
    std::vector<engine::TemplateRef> availablePets;
    engine::ClipRef buySfx;
    engine::ClipRef notPossibleSfx;  // a purchase the money no longer covers

    // Stops the load on buttons, prices, pictures or animals that do not match.
    void awake() override;

    // The buttons' tap entries; taps on them are half a second apart.
    void addTaps(TapPattern& taps);
    // Shows every button on (money covers its price, tappable) or off.
    void checkPetButtonState();
    // Buys animal `index`; refused, with the not-possible sound, when the money
    // does not cover the price at this moment. True when bought.
    bool buyPet(std::size_t index);
    // The price of the cheapest chicken or cow on a shown button, if any.
    std::optional<int> cheapestAnimal() const;

    // "Button-Pet-01" for index 0.
    static std::string buttonName(std::size_t index);
};

}  // namespace game
