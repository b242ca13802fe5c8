#include "panel_baker.hpp"

namespace baker {

void PanelBaker::bake(ArtKit& kit) {
    (void)kit;
}

}  // namespace baker
