#include "grass_baker.hpp"

namespace baker {

void GrassBaker::bake(ArtKit& kit) {
    (void)kit;
}

}  // namespace baker
