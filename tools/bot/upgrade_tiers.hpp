// The farm's upgrade tiers a bot run plays with (`--upgrades well=1,truck=2`):
// read from the command line, written into the run's profile by the lines
// that open its saved script, so a replay plays with the same farm.
#pragma once

#include <string>

namespace bot {

struct UpgradeTiers {
    int well = 0, truck = 0, factories = 0, animals = 0, storehouse = 0;

    bool any() const { return well || truck || factories || animals || storehouse; }
    // "well=1,truck=2": the tiers above 0 in the option's own words; "" for none.
    std::string text() const;
    // Headless script lines that give the profile these tiers and open `scene`
    // again with them; "" for none, so a run without upgrades starts as it did.
    std::string prelude(const std::string& scene) const;
};

// Reads "well=N,truck=N,factories=N,animals=N,storehouse=N" (any of them,
// each once, N from 0 to 3); throws std::runtime_error saying what is wrong.
UpgradeTiers parseUpgradeTiers(const std::string& text);

}  // namespace bot
