// What every recipe gets: the emoji source and the place baked textures go.
#pragma once

#include <string>
#include <vector>

#include "catalogue.hpp"
#include "emoji_library.hpp"

namespace baker {

// One row of the game's products table that names its art: the picture the
// game shows and the emoji it is baked from.
struct ProductArt {
    std::string picture;
    std::string emoji;
    std::string label;  // names the stand-in when the package is missing
};

struct ArtKit {
    EmojiLibrary& emoji;
    Catalogue& out;
    std::vector<ProductArt> products;  // from assets/products.json
};

}  // namespace baker
