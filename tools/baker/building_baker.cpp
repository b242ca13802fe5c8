#include "building_baker.hpp"

namespace baker {

void BuildingBaker::bake(ArtKit& kit) {
    (void)kit;
}

}  // namespace baker
