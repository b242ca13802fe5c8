// Panels, labels, bars and item slots of the HUD and menus.
#pragma once

#include "art_kit.hpp"

namespace baker {

class PanelBaker {
public:
    static void bake(ArtKit& kit);
};

}  // namespace baker
