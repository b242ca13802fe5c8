// Headless runs: a scene at a fixed frame time, driven by a script, with an
// in-memory profile (or a file), a movable wall clock, and optional dump and
// screenshot at the end.
#pragma once

#include <memory>
#include <string>

#include "app/app_options.hpp"
#include "engine/render_backend.hpp"

namespace platform {
class PlatformLog;
}

namespace app {

// What draws the frames of a run that saves pictures, with whatever it needs
// kept alive beside it.
class PictureRenderer {
public:
    virtual ~PictureRenderer() = default;
    virtual engine::RenderBackend& renderer() = 0;
};
using PictureRendererMaker = std::unique_ptr<PictureRenderer> (*)(const AppOptions& options,
                                                                  const std::string& assetDir,
                                                                  platform::PlatformLog& log);

// Whether the run saves a picture (--screenshot, or a screenshot line in its
// script). Throws ScriptError for a script that does not parse.
bool savesPictures(const AppOptions& options);

// Returns the process exit code: 0 done, 1 bad scene or failed run, 2 bad script.
// A run that saves pictures draws them with the offscreen SDL renderer.
int runHeadless(const AppOptions& options, const std::string& assetDir);
// The same with the given picture renderer: a null one refuses runs that save pictures.
int runHeadlessWith(const AppOptions& options, const std::string& assetDir,
                    PictureRendererMaker makePictureRenderer);

}  // namespace app
