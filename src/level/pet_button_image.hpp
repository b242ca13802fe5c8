// The two looks of one animal button on the level's heads-up display.
#pragma once

#include <string>

#include "engine/fields.hpp"

namespace game {

struct PetButtonImage {
    static void describe(engine::Fields<PetButtonImage>& f) {
        f.field("offImage", &PetButtonImage::offImage).field("onImage", &PetButtonImage::onImage);
    }
    std::string offImage;  // texture while the animal cannot be afforded
    std::string onImage;   // texture while it can
};

}  // namespace game
