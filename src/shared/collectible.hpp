// What the rest of the level may know of a unit of goods on the field without
// seeing the goods subsystem: its product and whether it has been collected.
// The goods' own component implements it; a bear's cage switches it on and off
// and the hint hand looks for goods still lying about through it.
#pragma once

#include "engine/component.hpp"
#include "shared/products.hpp"

namespace game {

class Collectible : public engine::Component {
public:
    virtual ProductId product() const = 0;
    // True once the unit has gone into the storehouse.
    virtual bool collected() const = 0;
};

}  // namespace game
