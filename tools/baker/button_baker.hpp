// Glossy buttons: plain bases, round icon buttons and the animal shop buttons.
#pragma once

#include "art_kit.hpp"

namespace baker {

class ButtonBaker {
public:
    static void bake(ArtKit& kit);
};

}  // namespace baker
