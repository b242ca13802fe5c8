// Headless run scripts: one command a line, parsed up front so a typo stops
// the run before any frame is played.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ad_network.hpp"
#include "engine/input.hpp"
#include "engine/math.hpp"

namespace app {

enum class CommandKind {
    Wait,
    Frames,
    Tap,
    TapTag,
    TapAt,
    Press,
    Release,
    Key,
    KeyDown,
    KeyUp,
    Load,
    ProfileInt,
    ProfileStr,
    Clock,
    Dump,
    Screenshot,
    Store,
    Ad,
    Focus
};

// An answer of the advert services: "ready" (a video), "finished", "skipped",
// "failed" (the video on screen), "loaded" (an interstitial), "closed" (the
// interstitial on screen), or "event" (any event of the network).
struct AdAnswer {
    std::string what;
    engine::AdKind kind = engine::AdKind::RewardedVideo;
    std::string name, message;
};

struct ScriptCommand {
    CommandKind kind = CommandKind::Frames;
    int line = 0;
    std::string text;        // object name, tag, scene, profile key, file or store answer
    std::string value;       // profile-str value
    double seconds = 0;      // wait
    std::int64_t count = 0;  // frames, profile-int value, clock seconds
    engine::Vec2 point;      // tapat, press, release (world x, y)
    engine::Key key = engine::Key::A;
    AdAnswer ad;          // ad
    bool focused = true;  // focus
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
    // A screenshot line, or a tap on the game's share button (which saves one).
    bool takesScreenshot() const;
};

// "script FILE:LINE: message".
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& message);
};

// Throws ScriptError on the first bad line.
Script parseScript(const std::string& file, const std::string& text);
// The largest script file read; longer runs are made of many files.
constexpr std::uintmax_t kMaxScriptBytes = 4 * 1024 * 1024;

// Reads and parses a script file; an unreadable file, one that is not a
// regular file (a folder, a pipe, a device) or one larger than
// kMaxScriptBytes is a ScriptError too.
Script loadScript(const std::string& path);

}  // namespace app
