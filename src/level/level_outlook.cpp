#include "level/level_outlook.hpp"

#include <algorithm>

#include "shared/mission_kinds.hpp"
#include "shared/recipes.hpp"

namespace game {

bool LevelOutlook::canStillBeWon() const {
    // A field that never had an animal is not one whose animals are gone.
    if (!hadAnimals || unmet.empty() || animalAlive || goodsUnderway) return true;
    if (cheapestAnimal && static_cast<long long>(money) + storedValue >= *cheapestAnimal)
        return true;
    auto needs = [this](auto test) { return std::any_of(unmet.begin(), unmet.end(), test); };
    // Stored goods may yet be sold or made into what is missing, but they never
    // become an animal a mission counts.
    if (storedItems > 0 && !needs([](const UnmetMission& m) { return m.countsAnimals; }))
        return true;
    // A caught bear is meat, and money when sold: those missions wait for one.
    return bearsCome && needs([](const UnmetMission& m) { return m.bearsCanMeet; });
}

UnmetMission LevelOutlook::about(const MissionKindRow& kind, const RecipeTable& recipes) {
    using Counts = MissionKindRow::Counts;
    UnmetMission m;
    m.countsAnimals = kind.counts == Counts::Animals;
    if (kind.counts == Counts::Money) m.bearsCanMeet = true;
    if (kind.counts != Counts::Goods) return m;
    // Follow the bear down its chain of recipes (a bear, its meat, a burger).
    ProductId goods = product::bear;
    for (std::size_t steps = 0; steps <= recipes.rows().size(); ++steps) {
        if (goods == kind.goods) {
            m.bearsCanMeet = true;
            break;
        }
        const auto next = std::find_if(recipes.rows().begin(), recipes.rows().end(),
                                       [&](const RecipeRow& r) { return r.input == goods; });
        if (next == recipes.rows().end()) break;
        goods = next->output;
    }
    return m;
}

}  // namespace game
