// Farmstead linked with SDL: plays in a window, or headless with a script for
// tests, bots and bug reports (see --help), saving pictures when asked. The
// farmstead program runs picture-less headless runs itself and hands every
// other run to this one.
#include <iostream>
#include <string>
#include <vector>

#include "app/app_options.hpp"
#include "app/game_loop.hpp"
#include "app/headless_run.hpp"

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
    std::string assetDir = app::resolveAssetDir(options, argc > 0 ? argv[0] : "farmstead");
    return options.headless ? app::runHeadless(options, assetDir)
                            : app::runWindowed(options, assetDir);
}
