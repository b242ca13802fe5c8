// The career map: its countryside picture, the road through a page's marker
// layout and the level markers.
#pragma once

#include "art_kit.hpp"

namespace baker {

class MapBaker {
public:
    static void bake(ArtKit& kit);
};

}  // namespace baker
