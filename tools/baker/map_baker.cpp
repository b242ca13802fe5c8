#include "map_baker.hpp"

namespace baker {

void MapBaker::bake(ArtKit& kit) {
    (void)kit;
}

}  // namespace baker
