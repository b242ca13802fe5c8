// The grass patch growth sheet, whose key frames double as its health stages.
#pragma once

#include "art_kit.hpp"

namespace baker {

class GrassBaker {
public:
    static void bake(ArtKit& kit);
};

}  // namespace baker
