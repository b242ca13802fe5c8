// What every recipe gets: the emoji source and the place baked textures go.
#pragma once

#include <string>
#include <vector>

#include "affine.hpp"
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

// One row of the game's factory kinds table: the building's picture, the
// emoji on its sign and how the building is drawn ("cottage" or the factory).
struct FactoryArt {
    std::string picture;
    std::string sign;
    std::string look;
};

// One row of the game's producers table: the stem of its pictures (walk, eat
// and die sheets, shop button), its emoji and how its body moves.
struct ProducerArt {
    std::string look;
    std::string emoji;
    float size = 100;      // longest side of the drawn body in pixels
    float hop = 8;         // bounce height of a walk step
    float eatShift = -12;  // moves the eating body back so the lowered head stays in its cell
    bool pecks = false;    // eats in quick pecks, not a slow dip
};

// One row of the game's mission kinds table: the mission pill's picture and
// its emoji.
struct MissionArt {
    std::string picture;
    std::string emoji;
};

struct ArtKit {
    EmojiLibrary& emoji;
    Catalogue& out;
    std::vector<ProductArt> products;    // from assets/products.json
    std::vector<FactoryArt> factories;   // from assets/factories.json
    std::vector<ProducerArt> producers;  // from assets/producers.json
    std::vector<MissionArt> missions;    // from assets/missions.json
    // Where a career map page's markers stand, world units (the map scene's
    // markerLayout): the road is drawn through them.
    std::vector<Vec2> markerLayout;
};

}  // namespace baker
