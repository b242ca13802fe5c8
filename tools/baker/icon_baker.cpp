#include "icon_baker.hpp"

namespace baker {

void IconBaker::bake(ArtKit& kit) {
    (void)kit;
}

}  // namespace baker
