// A call from the level layer into goods/, which it may not use: linked with
// the level layer alone it must fail with an undefined reference
// (layers.planted_call_fails). Never part of the game.
#include "goods/truck_manager.hpp"

namespace game {

void plantedCallAcrossTheLayers(TruckManager& truck) {
    truck.refuseSale();
}

}  // namespace game
