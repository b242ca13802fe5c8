// Full-screen backgrounds for the field, the title screen and the shop.
#pragma once

#include "art_kit.hpp"

namespace baker {

class BackdropBaker {
public:
    static void bake(ArtKit& kit);
};

}  // namespace baker
