// The level's animal shop, for the level controller: button i, named
// "Button-Pet-01", "Button-Pet-02", ..., buys availablePets[i] for
// petButtonsPrice[i] of the level's money; the third animal is the dog, and
// while it is on the field bears spare the chickens.
#pragma once

#include <cstddef>
#include <string>

#include "shared/tap_pattern.hpp"

namespace game {

class GameController;

class PetShop {
public:
    explicit PetShop(GameController& level) : c_(level) {}

    // Stops the load on buttons, prices, pictures or animals that do not match.
    void checkScene() const;
    // The buttons' tap entries; taps on them are half a second apart.
    void addTaps(TapPattern& taps);
    // Shows every button on (money covers its price, tappable) or off.
    void showButtons();
    // Refused, with the not-possible sound, when the money does not cover the
    // price at this moment. True when bought.
    bool buy(std::size_t index);

    // "Button-Pet-01" for index 0.
    static std::string buttonName(std::size_t index);

private:
    GameController& c_;
};

}  // namespace game
