// Draws the engine's draw list on the page's canvas with WebGL 2: sprites as
// textured quads through the letterbox, text drawn by the browser's canvas
// text into textures, the canvas at the device's pixel ratio so text is
// sharp on a phone. A scene's textures are decoded when it loads, the smaller
// ones packed into shared pages, and sprites that do not overlap are drawn
// together by texture, as on the desktop. A lost context is made again with
// every texture when the browser restores it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/render_backend.hpp"

namespace platform {

class PlatformLog;

class WebRenderBackend final : public engine::RenderBackend {
public:
    // Throws std::runtime_error when the canvas has no WebGL 2.
    WebRenderBackend(std::string canvas, std::string assetDir, const PlatformLog& log);
    ~WebRenderBackend() override;
    WebRenderBackend(const WebRenderBackend&) = delete;
    WebRenderBackend& operator=(const WebRenderBackend&) = delete;

    void render(const engine::DrawList& list) override;
    void prepareTextures(const std::vector<std::string>& names) override;
    bool screenshot(const std::string& path) override;

    // The canvas's size in CSS pixels (what pointer events use); also sizes
    // its drawing buffer to that times the device pixel ratio.
    engine::Vec2 fitCanvas();
    // While the context is lost nothing is drawn; restored, everything the
    // GPU held is made again.
    void contextLost();
    void contextRestored();
    std::size_t drawCalls() const;
    // Off: frames are built but not drawn (the benchmark's game-logic figure).
    void setDrawing(bool on);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
