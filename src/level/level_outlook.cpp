#include "level/level_outlook.hpp"

#include <algorithm>

namespace game {

bool LevelOutlook::canStillBeWon() const {
    // A field that never had an animal is not one whose animals are gone.
    if (!hadAnimals || unmet.empty() || animalAlive || goodsUnderway) return true;
    if (cheapestAnimal && static_cast<long long>(money) + storedValue >= *cheapestAnimal)
        return true;
    auto needs = [this](auto test) { return std::any_of(unmet.begin(), unmet.end(), test); };
    // Stored goods may yet be sold or made into what is missing, but they never
    // become an animal a mission counts.
    if (storedItems > 0 && !needs([](missions m) {
            return m == missions::ChickenRequired || m == missions::CowRequired;
        }))
        return true;
    // A caught bear is meat, and money when sold: those missions wait for one.
    return bearsCome && needs([](missions m) {
               return m == missions::MeatRequired || m == missions::BurgerRequired ||
                      m == missions::MoneyRequired;
           });
}

}  // namespace game
