#include "backdrop_baker.hpp"

namespace baker {

void BackdropBaker::bake(ArtKit& kit) {
    (void)kit;
}

}  // namespace baker
