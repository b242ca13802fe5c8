// Rendering as data: each frame the engine turns the visible sprites and text
// into a back-to-front draw list in design pixels (origin bottom left, y up),
// and the backend draws it.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "engine/math.hpp"

namespace engine {

struct SpriteDraw {
    std::string texture;
    // Corners in design pixels: bottom-left, bottom-right, top-right, top-left
    // of the quad before any mirroring, so a mirrored quad has them swapped.
    std::array<Vec2, 4> corners;
    Vec2 uvMin, uvMax;  // texture window, v growing upward
    Color tint;
};

struct TextDraw {
    std::string text;
    std::string font;
    float pixelHeight = 24;  // height of a line in design pixels
    Vec2 anchor;             // design pixels: the line box's centre-left/centre/centre-right
    int align = 1;           // 0 left, 1 centre, 2 right
    Color color, outline;
};

struct DrawList {
    Color clear;
    std::vector<std::variant<SpriteDraw, TextDraw>> items;  // back to front
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void render(const DrawList& list) = 0;
    // False for a backend that only saves pictures (a headless run): the engine
    // then hands it a frame only when one is about to be saved or replaced.
    virtual bool drawsEveryFrame() const { return true; }
    // After a scene loads, with the textures its sprite renderers name: a
    // backend may ready them now rather than on the first frame that draws them.
    virtual void prepareTextures(const std::vector<std::string>& /*names*/) {}
    // Writes the last rendered frame as a PNG; false with a logged reason.
    virtual bool screenshot(const std::string& path) = 0;
};

}  // namespace engine
