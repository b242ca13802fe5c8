/*
 * Turns the command line into an AppOptions and settles which folders the game runs on.
 * readCommandLine() is the outer layer: it calls parseOptions(), which throws OptionError at the
 * first bad argument, and translates the outcome into output and an exit code, or into no code
 * when the program should go on. Parsing never looks at the disk. That is left to
 * resolveAssetDir(), which picks the assets folder, and folderProblem(), which then checks the
 * pick and the --data folder before anything is opened.
 */
#include "app/app_options.hpp"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <limits>

namespace app {

namespace {

// Accepts text only if all of it is one number within min and max. from_chars skips no spaces and
// takes no plus sign, and it stops at the first character that does not fit, so "60x" is caught by
// end falling short of the text's end. Empty text, overflow, and a minus sign for an unsigned T
// come back as an error in ec.
template <class T>
T parseNumber(const std::string& option, const std::string& text, T min, T max) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw OptionError(option + " expects a whole number from " + std::to_string(min) + " to " +
                          std::to_string(max) + ", got \"" + text + "\"");
    }
    return value;
}

}  // namespace

AppOptions parseOptions(const std::vector<std::string>& args) {
    AppOptions o;
    // Options that store their text as it stands. The pointers lead into the local o, so the table
    // must not outlive it. A repeated option overwrites the earlier value.
    const std::vector<std::pair<const char*, std::optional<std::string>*>> texts{
        {"--scene", &o.scene},           {"--data", &o.data},       {"--assets", &o.assets},
        {"--script", &o.script},         {"--profile", &o.profile}, {"--dump", &o.dump},
        {"--screenshot", &o.screenshot}, {"--locale", &o.locale}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Parsing goes on after --help, so an unknown option behind it is still an error; only the
        // check for --headless at the end is waived.
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--dev") {
            o.dev = true;
            continue;
        }
        if (arg == "--sandbox-ads") {
            o.sandboxAds = true;
            continue;
        }
        if (arg == "--time-first-frame") {
            o.timeFirstFrame = true;
            continue;
        }
        if (arg == "--debug-log") {
            o.debugLog = true;
            continue;
        }
        // Takes the next argument as the option's value and moves i onto it, so the loop does not
        // read it again as an option. Call it once per option. arg stays bound to the option's own
        // name, which keeps the messages right after i has moved. The value may start with dashes:
        // "--scene --dev" names a scene "--dev".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                throw OptionError(arg + " needs a value");
            }
            return args[++i];
        };
        bool known = false;
        // The loop runs on after a match, so the names in the table must differ; a name listed
        // twice would consume a second argument.
        for (auto& [name, target] : texts) {
            if (arg == name) {
                *target = value();
                known = true;
            }
        }
        if (known) continue;
        if (arg == "--seed") {
            // The range is the whole type, so only malformed or overflowing text is refused here.
            o.seed = parseNumber<std::uint64_t>(arg, value(), 0,
                                                std::numeric_limits<std::uint64_t>::max());
        } else if (arg == "--fps") {
            // The minimum of 1 keeps the frame time of 1/fps finite.
            o.fps = parseNumber<int>(arg, value(), 1, 1000);
        } else if (arg == "--screen") {
            const std::string& size = value();
            const auto x = size.find('x');
            if (x == std::string::npos) {
                throw OptionError("--screen needs a size such as 2340x1080, got \"" + size + "\"");
            }
            // For "2340x1080" x is 4, so the parts are "2340" and "1080". A missing side leaves an
            // empty part and a second x stays in the height part; parseNumber() refuses both.
            o.screen = std::pair{parseNumber<int>(arg, size.substr(0, x), 160, 8192),
                                 parseNumber<int>(arg, size.substr(x + 1), 160, 8192)};
        } else {
            throw OptionError("unknown option \"" + arg + "\"");
        }
    }
    // Checked after the loop so that --headless may stand anywhere on the line. When several of
    // these options are given, the message names the first in this list, not the first typed.
    // --fps is absent because a plain int with a default cannot show whether it was given.
    if (!o.headless && !o.help) {
        for (auto [name, given] : {std::pair{"--script", o.script.has_value()},
                                   {"--profile", o.profile.has_value()},
                                   {"--dump", o.dump.has_value()},
                                   {"--screenshot", o.screenshot.has_value()},
                                   {"--screen", o.screen.has_value()},
                                   {"--locale", o.locale.has_value()}}) {
            if (given) throw OptionError(std::string(name) + " needs --headless");
        }
    }
    return o;
}

std::optional<int> readCommandLine(int argc, char** argv, AppOptions& options) {
    try {
        // With no arguments, or an argc of 0, the range from argv + 1 is not formed at all. If
        // parseOptions() throws, the assignment never happens and the caller's options keep their
        // old values.
        options = parseOptions(argc > 1 ? std::vector<std::string>(argv + 1, argv + argc)
                                        : std::vector<std::string>{});
    } catch (const OptionError& e) {
        std::cerr << "farmstead: " << e.what() << "\n(see farmstead --help)\n";
        return 1;
    }
    if (options.help) {
        std::cout << usage();
        return 0;
    }
    // No exit code means the options are good and the caller should run the game.
    return std::nullopt;
}

// Written by hand, not derived from parseOptions(): an option, default or limit changed there has
// to be changed in this text too.
std::string usage() {
    return "Usage:\n"
           "  farmstead [--scene NAME] [--data DIR] [--seed N] [--assets DIR] [--dev]\n"
           "            [--sandbox-ads]\n"
           "            [--debug-log] [--time-first-frame]\n"
           "      Plays in a window, from the first scene of the build list unless --scene.\n"
           "      F11 or Alt+Enter switches to full screen and back. --dev turns on the\n"
           "      developer keys of a level: R reloads, M adds money, B brings a bear,\n"
           "      D makes an animal die (headless runs always have them).\n"
           "      --sandbox-ads shows the test adverts (a banner, interstitials and\n"
           "      videos); without it there are none, as there is no advert network.\n"
           "      The profile lives in DIR, else $XDG_DATA_HOME/farmstead or\n"
           "      ~/.local/share/farmstead. --time-first-frame prints the steady\n"
           "      clock (nanoseconds) once the first frame is drawn, and quits.\n"
           "  farmstead --headless [--scene NAME] [--script FILE] [--seed N] [--fps N]\n"
           "            [--profile FILE] [--dump FILE] [--screenshot FILE] [--data DIR]\n"
           "            [--assets DIR] [--screen WxH] [--locale LOCALE] [--debug-log]\n"
           "      Runs without a window at a fixed frame time of 1/fps (default 60),\n"
           "      with an in-memory profile unless --profile. Without a script it runs\n"
           "      one frame. --dump writes the game state as JSON at the end and\n"
           "      --screenshot a PNG of the last frame. --screen lays the game out for\n"
           "      a screen of that many pixels (say 2340x1080) and takes screenshots at\n"
           "      that size. --locale gives the run a device language (de_DE.UTF-8,\n"
           "      pt-BR), which a profile without a language of its own takes up.\n"
           "  --debug-log adds the debug lines (each tap, each frame) to the log, its\n"
           "  standard error and the dump's \"log\".\n"
           "\n"
           "Script lines ('#' starts a comment):\n"
           "  wait S               run frames for S seconds\n"
           "  frames N             run N frames\n"
           "  tap NAME             tap the named active object (down, then up a frame later)\n"
           "  tap-tag TAG          tap the first active object with that tag\n"
           "  tapat X Y            tap a world point\n"
           "  press X Y            put a finger down at a world point\n"
           "  release X Y          lift the finger at a world point\n"
           "  key K                press and release a key (a letter, Escape, Space, Return)\n"
           "  keydown K, keyup K   hold a key down, let it go\n"
           "  load NAME            load a scene as the game does, then run a frame\n"
           "  profile-int KEY N    set a profile integer\n"
           "  profile-str KEY TEXT set a profile string\n"
           "  clock +S | clock -S  move the wall clock by S seconds\n"
           "  dump FILE            write the game state as JSON\n"
           "  screenshot FILE      write the last frame as PNG\n"
           "  ad ready             a test video advert is ready\n"
           "  ad finished | skipped | failed\n"
           "                       the video advert on screen ends so\n"
           "  ad loaded            a test interstitial has loaded\n"
           "  ad closed            the interstitial on screen is closed\n"
           "  ad event KIND NAME [MESSAGE]\n"
           "                       the advert network sends an event (KIND: banner,\n"
           "                       interstitial, rewarded, native)\n"
           "  focus lost | gained  the window loses or regains focus\n"
           "\n"
           "Exit codes: 0 done, 1 bad option, scene or run, 2 bad script.\n";
}

std::string resolveAssetDir(const AppOptions& options, const std::string& argv0) {
    // Returned without a look at the disk, so a mistyped folder is reported by folderProblem() and
    // not silently replaced by another one.
    if (options.assets) return *options.assets;
#ifdef FARM_DEFAULT_ASSET_DIR
    // The build's folder counts only where it exists, so an executable copied to another machine
    // falls through to the folder beside it.
    if (std::filesystem::is_directory(FARM_DEFAULT_ASSET_DIR)) return FARM_DEFAULT_ASSET_DIR;
#endif
    std::error_code ec;
    // On Linux this link leads to the running executable whatever the working directory or argv0,
    // so /opt/farm/farmstead gives /opt/farm/assets. Elsewhere the call fails, and argv0 is taken
    // relative to the working directory.
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return (exe.parent_path() / "assets").string();
}

std::string folderProblem(const AppOptions& options, const std::string& assetDir) {
    // Passed to the checks so that a failing one answers false instead of throwing; its value is
    // not read. A folder that cannot be examined thus ends in a message.
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::path(assetDir) / "scenes", ec)) {
        return "the assets folder " + assetDir +
               (std::filesystem::is_directory(assetDir, ec) ? " holds no scenes folder"
                                                            : " does not exist") +
               "; name the game's assets with --assets";
    }
    // A --data folder that does not exist yet is no problem; only an existing path that is not a
    // folder is refused.
    if (options.data && std::filesystem::exists(*options.data, ec) &&
        !std::filesystem::is_directory(*options.data, ec)) {
        return "--data " + *options.data +
               " is a file, not a folder; name a folder for the profile";
    }
    return {};
}

}  // namespace app
