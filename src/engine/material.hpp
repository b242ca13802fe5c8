// What a sprite renderer draws: a texture (assets/textures/<name>.png), the
// window into it (offset and scale in texture coordinates, v growing upward, so
// (0, 1 - h) is a top-left cell) and a tint. Materials are values: every
// renderer owns its own copy, so objects that share a look animate independently.
#pragma once

#include <string>

#include "engine/math.hpp"

namespace engine {

struct Material {
    std::string texture;
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    Color color{1, 1, 1, 1};

    friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace engine
