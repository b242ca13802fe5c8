// The command line of the farmstead executable: windowed play, or a headless
// scripted run for tests, bots and bug reports.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct AppOptions {
    bool help = false;
    bool headless = false;
    // Windowed play with the developer keys of a level (headless runs always have them).
    bool dev = false;
    // Windowed play with the advert stand-ins (test banner, interstitial and
    // video); without it the desktop has no advert network and shows none.
    // Headless runs always have them, answered by their scripts.
    bool sandboxAds = false;
    // Debug lines (each tap, each frame) in the log and on standard error.
    bool debugLog = false;
    // Windowed: print the steady clock once the first frame is drawn, then
    // quit (how the start-up benchmark times a whole process).
    bool timeFirstFrame = false;
    std::optional<std::string> scene, data, assets, script, profile, dump, screenshot;
    // The device language a headless run pretends to have (--locale de_DE.UTF-8);
    // none otherwise, so the game opens in English unless the profile says more.
    std::optional<std::string> locale;
    std::optional<std::uint64_t> seed;
    int fps = 60;
    // The screen a headless run lays the game out for and takes screenshots
    // at (--screen WxH, in pixels); the design size when not given.
    std::optional<std::pair<int, int>> screen;
};

class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws OptionError with a message naming the option at fault.
AppOptions parseOptions(const std::vector<std::string>& args);
std::string usage();

// Reads a program's command line into `options`. The exit code when there is
// nothing to run: 1 after a bad option (said on stderr), 0 after --help (the
// usage on stdout).
std::optional<int> readCommandLine(int argc, char** argv, AppOptions& options);

// --assets, else the folder the build points at, else <exe dir>/assets.
std::string resolveAssetDir(const AppOptions& options, const std::string& argv0);

// Why the game cannot start on these folders: an assets folder that does not
// exist (or holds no scenes), or --data naming something other than a
// folder. Empty when both can be used.
std::string folderProblem(const AppOptions& options, const std::string& assetDir);

}  // namespace app
