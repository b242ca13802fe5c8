// Field buildings: the well, the storehouse, the factories and the trucks.
#pragma once

#include "art_kit.hpp"

namespace baker {

class BuildingBaker {
public:
    static void bake(ArtKit& kit);
};

}  // namespace baker
