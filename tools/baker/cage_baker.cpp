#include "cage_baker.hpp"

namespace baker {

void CageBaker::bake(ArtKit& kit) {
    (void)kit;
}

}  // namespace baker
