// The pictures of headless runs: frames drawn on the CPU by the game's own
// rasteriser, with no window and no OpenGL (which would cost a one-picture run
// ten times its memory); SDL_ttf still draws the text. Only the program that links SDL has this file's
// runHeadless; the headless program hands runs that save pictures to it.
#include <memory>

#include "app/headless_run.hpp"
#include "platform/sdl_render_backend.hpp"

namespace app {

namespace {

// The design every scene is laid out for; --screen changes only the picture's size.
constexpr float kDesignWidth = 1280, kDesignHeight = 720;

class SoftwarePictures final : public PictureRenderer {
public:
    SoftwarePictures(const AppOptions& options, const std::string& assetDir,
                     platform::PlatformLog& log)
        : renderer_(assetDir, log, platform::SdlRenderBackend::Mode::OnDemand) {
        renderer_.startSoftware(kDesignWidth, kDesignHeight);
        if (options.screen)
            renderer_.setScreenshotSize(options.screen->first, options.screen->second);
    }
    engine::RenderBackend& renderer() override { return renderer_; }

private:
    platform::SdlRenderBackend renderer_;
};

std::unique_ptr<PictureRenderer> makeSoftwarePictures(const AppOptions& options,
                                                      const std::string& assetDir,
                                                      platform::PlatformLog& log) {
    return std::make_unique<SoftwarePictures>(options, assetDir, log);
}

}  // namespace

int runHeadless(const AppOptions& options, const std::string& assetDir) {
    return runHeadlessWith(options, assetDir, &makeSoftwarePictures);
}

}  // namespace app
