// Small pictures: products, missions, result badges, HUD symbols, hint arrows, shop packs.
#pragma once

#include "art_kit.hpp"

namespace baker {

class IconBaker {
public:
    static void bake(ArtKit& kit);
};

}  // namespace baker
