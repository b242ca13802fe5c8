// Farmstead: a casual farm-management game. Plays in a window, or headless
// with a script for tests, bots and bug reports (see --help).
// This program runs headless runs that save no picture itself, without
// loading the libraries of windows, sound, fonts, images and OpenGL; it hands
// every other run to farmstead-sdl beside it, the same game linked with SDL.
#include <iostream>
#include <string>
#include <vector>

#include "app/app_options.hpp"
#include "app/hand_over.hpp"
#include "app/headless_run.hpp"
#include "app/script.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::AppOptions options;
    try {
        options = app::parseOptions(args);
    } catch (const app::OptionError& e) {
        std::cerr << "farmstead: " << e.what() << "\n(see farmstead --help)\n";
        return 1;
    }
    if (options.help) {
        std::cout << app::usage();
        return 0;
    }
    bool draws = !options.headless;
    try {
        draws = draws || app::savesPictures(options);
    } catch (const app::ScriptError&) {
        // The run below reports the script's fault as any run does.
    }
    if (draws) return app::handOver(argv, app::kDrawingProgram);
    return app::runHeadlessWith(options, app::resolveAssetDir(options, argv[0]), nullptr);
}
