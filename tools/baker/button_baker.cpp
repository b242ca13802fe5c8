#include "button_baker.hpp"

namespace baker {

void ButtonBaker::bake(ArtKit& kit) {
    (void)kit;
}

}  // namespace baker
