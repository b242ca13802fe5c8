// Sprite sheets for the animals: walking, eating and dying, all facing right.
#pragma once

#include "art_kit.hpp"

namespace baker {

class CreatureBaker {
public:
    static void bake(ArtKit& kit);
};

}  // namespace baker
