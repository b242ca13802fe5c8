// The pictures of headless runs: frames drawn by the SDL renderer on the
// offscreen video driver. Only the program that links SDL has this file's
// runHeadless; the headless program hands runs that save pictures to it.
#include <sched.h>

#include <cstdlib>
#include <memory>

#include "app/headless_run.hpp"
#include "platform/sdl_render_backend.hpp"
#include "platform/sdl_window.hpp"

namespace app {

namespace {

// The software renderer starts a thread per core, each with its own tile
// memory; a headless run draws a frame or two, so a couple of threads do
// (none where the run has one core). An explicit LP_NUM_THREADS stands.
void capSoftwareRendererThreads() {
    if (std::getenv("LP_NUM_THREADS")) return;
    cpu_set_t cores;
    const bool known = sched_getaffinity(0, sizeof cores, &cores) == 0;
    const int count = known ? CPU_COUNT(&cores) : 2;
    setenv("LP_NUM_THREADS", count <= 1 ? "0" : "2", 0);
}

class SdlPictures final : public PictureRenderer {
public:
    SdlPictures(const AppOptions& options, const std::string& assetDir, platform::PlatformLog& log)
        : window_(platform::SdlWindow::Options{.offscreen = true}),
          renderer_(window_, assetDir, log, platform::SdlRenderBackend::Mode::OnDemand) {
        if (options.screen)
            renderer_.setScreenshotSize(options.screen->first, options.screen->second);
    }
    engine::RenderBackend& renderer() override { return renderer_; }

private:
    platform::SdlWindow window_;
    platform::SdlRenderBackend renderer_;
};

std::unique_ptr<PictureRenderer> makeSdlPictures(const AppOptions& options,
                                                 const std::string& assetDir,
                                                 platform::PlatformLog& log) {
    capSoftwareRendererThreads();
    return std::make_unique<SdlPictures>(options, assetDir, log);
}

}  // namespace

int runHeadless(const AppOptions& options, const std::string& assetDir) {
    return runHeadlessWith(options, assetDir, &makeSdlPictures);
}

}  // namespace app
