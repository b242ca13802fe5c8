// Farmstead: a casual farm-management game. Plays in a window, or headless
// with a script for tests, bots and bug reports (see --help).
// This program runs headless runs that save no picture itself, without
// loading the libraries of windows, sound, fonts, images and OpenGL; it hands
// every other run to farmstead-sdl beside it, the same game linked with SDL.
#include <string>

#include "app/app_options.hpp"
#include "app/hand_over.hpp"
#include "app/headless_run.hpp"
#include "app/script.hpp"

int main(int argc, char** argv) {
    app::AppOptions options;
    if (const auto code = app::readCommandLine(argc, argv, options)) return *code;
    bool draws = !options.headless;
    try {
        draws = draws || app::savesPictures(options);
    } catch (const app::ScriptError&) {
        // The run below reports the script's fault as any run does.
    }
    if (draws) return app::handOver(argv, app::kDrawingProgram);
    return app::runHeadlessWith(options, app::resolveAssetDir(options, argv[0]), nullptr);
}
