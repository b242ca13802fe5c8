// One mission objective of a level: what to count and how much of it is
// needed. The level controller counts each mission live in every frame.
#pragma once

#include <array>
#include <cstdint>

#include "engine/fields.hpp"
#include "shared/products.hpp"

namespace game {

// What a mission counts. Milk comes before meat here, while the product ids
// put meat (4) before milk (5): they are matched by meaning, not by number.
enum class missions : std::int32_t {
    MoneyRequired = 0,    // the in-level money
    EggsRequired = 1,     // stored eggs
    BreadRequired = 2,    // stored bread
    CakeRequired = 3,     // stored cakes
    MilkRequired = 4,     // stored milk
    MeatRequired = 5,     // stored meat
    ChickenRequired = 6,  // objects tagged "Chicken"
    CowRequired = 7,      // objects tagged "Cow"
    BurgerRequired = 8,   // stored burgers
};

// The stored product a mission counts, or 0 for one that counts something
// else (money, animals) or a value past the list.
inline int productCountedBy(missions type) {
    switch (type) {
        case missions::EggsRequired:
            return Products::kEgg;
        case missions::BreadRequired:
            return Products::kBread;
        case missions::CakeRequired:
            return Products::kCake;
        case missions::MilkRequired:
            return Products::kMilk;
        case missions::MeatRequired:
            return Products::kMeat;
        case missions::BurgerRequired:
            return Products::kBurger;
        default:
            return 0;
    }
}

struct MissionConfig {
    static void describe(engine::Fields<MissionConfig>& f) {
        f.field("missionType", &MissionConfig::missionType)
            .field("requiredAmount", &MissionConfig::requiredAmount);
    }
    missions missionType = missions::MoneyRequired;
    int requiredAmount = 0;
};

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::missions> {
    static constexpr std::array names{"MoneyRequired",   "EggsRequired", "BreadRequired",
                                      "CakeRequired",    "MilkRequired", "MeatRequired",
                                      "ChickenRequired", "CowRequired",  "BurgerRequired"};
};

}  // namespace engine
