// What every recipe gets: the emoji source and the place baked textures go.
#pragma once

#include "catalogue.hpp"
#include "emoji_library.hpp"

namespace baker {

struct ArtKit {
    EmojiLibrary& emoji;
    Catalogue& out;
};

}  // namespace baker
