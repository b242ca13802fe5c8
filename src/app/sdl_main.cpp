// Farmstead linked with SDL: plays in a window, or headless with a script for
// tests, bots and bug reports (see --help), saving pictures when asked. The
// farmstead program runs picture-less headless runs itself and hands every
// other run to this one.
#include <string>

#include "app/app_options.hpp"
#include "app/game_loop.hpp"
#include "app/headless_run.hpp"

int main(int argc, char** argv) {
    app::AppOptions options;
    if (const auto code = app::readCommandLine(argc, argv, options)) return *code;
    std::string assetDir = app::resolveAssetDir(options, argc > 0 ? argv[0] : "farmstead");
    return options.headless ? app::runHeadless(options, assetDir)
                            : app::runWindowed(options, assetDir);
}
