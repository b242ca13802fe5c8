#include "creature_baker.hpp"

namespace baker {

void CreatureBaker::bake(ArtKit& kit) {
    (void)kit;
}

}  // namespace baker
