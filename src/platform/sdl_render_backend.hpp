// Draws the engine's draw list with SDL's OpenGL renderer: sprites as textured
// quads through the letterbox, text with SDL_ttf, screenshots as PNG files at
// the design resolution. Textures, fonts and text images load lazily and are
// cached; a missing one is reported once and skipped. A scene's textures are
// decoded when it loads, the smaller ones packed into shared pages, and
// released when a scene that does not name them loads; sprites that do not
// overlap are drawn together by texture.
// A window waits for the display between frames; without one a frame waits
// either for itself to be drawn or for the one before it (so the next frame is
// made while this one draws), whichever is faster with the cores it has, so the
// driver never queues frames up. A headless run draws only the frames it saves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render_backend.hpp"

namespace platform {

class PlatformLog;
class SdlWindow;

class SdlRenderBackend final : public engine::RenderBackend {
public:
    enum class Mode {
        Vsync,       // every frame, presents wait for the display where it allows
        EveryFrame,  // every frame, each waiting for the one before to be drawn
        OnDemand,    // only the frames that are saved as screenshots
    };
    // Throws std::runtime_error when no OpenGL renderer can be created.
    SdlRenderBackend(SdlWindow& window, std::string assetDir, const PlatformLog& log, Mode mode);
    // Not started yet: textures can be prepared (they begin decoding at once)
    // while the window opens; start() comes before the first frame.
    SdlRenderBackend(std::string assetDir, const PlatformLog& log, Mode mode);
    // Makes the OpenGL renderer of the window. Throws as the first constructor.
    void start(SdlWindow& window);
    // Draws on the CPU instead (SoftwareCanvas, straight from the decoded
    // textures), with no window, no renderer and no OpenGL; only for saving
    // screenshots (Mode::OnDemand) of a game laid out for a design of that
    // size. Its pictures differ from the OpenGL renderer's only in rounding at
    // sprite and glyph edges: at most 1 level of 255 on average, and at most
    // 0.1% of pixels off by more than a quarter (the tolerance its test holds
    // it to; measured 0.14 to 0.27 levels and 2 pixels in a million).
    void startSoftware(float designWidth, float designHeight);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    void render(const engine::DrawList& list) override;
    bool drawsEveryFrame() const override;
    // How a frame without vsync waits for the driver.
    enum class Wait {
        ThisFrame,      // until it is drawn
        PreviousFrame,  // until the one before it is drawn: the two overlap
    };
    // Overlapping frames pays where the driver has cores to itself: with
    // more than two cores to run on.
    static Wait fastestWait();
    void setWait(Wait wait);
    Wait wait() const;
    // Waits until every frame rendered so far is drawn, whatever the presents wait for.
    void finishFrames();
    // Decodes the scene's textures on several threads at once.
    void prepareTextures(const std::vector<std::string>& names) override;
    // Draws the last frame again into an image of the screenshot size (the
    // design size unless set) and saves it.
    bool screenshot(const std::string& path) override;
    // Screenshots as a screen of this size would show the game.
    void setScreenshotSize(int width, int height);

    std::string rendererName() const;
    // Geometry and copy calls the last drawn frame took.
    std::size_t drawCalls() const;
    // Whether presents wait for the display (else the caller paces frames).
    bool vsync() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
