// The storehouse's landing effect bumps the heads-up display's mission pills
// that count a product, without seeing the level subsystem: the level
// controller implements this. Called when a collected unit lands.
#pragma once

#include <vector>

#include "engine/game_object.hpp"
#include "shared/products.hpp"

namespace game {

class MissionPills {
public:
    // The pills of the missions that count this product.
    virtual std::vector<engine::GameObject*> pillsCounting(ProductId product) const = 0;

protected:
    ~MissionPills() = default;
};

}  // namespace game
