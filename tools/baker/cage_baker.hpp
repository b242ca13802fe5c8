// The bear cage: stages of bars rising until the cage is shut.
#pragma once

#include "art_kit.hpp"

namespace baker {

class CageBaker {
public:
    static void bake(ArtKit& kit);
};

}  // namespace baker
