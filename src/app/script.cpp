/*
 * Turns script text into a list of typed commands, checking syntax and ranges on the way.
 * loadScript vets and reads the file, parseScript drops comments and splits each line into a verb
 * and the rest, and parseLine picks the command from the verb while LineParser checks and converts
 * its arguments. A bad line throws ScriptError, so the caller gets either the whole script or
 * nothing. Whether a named object, tag or scene exists is not checked here; that is left to the
 * run itself.
 */
#include "app/script.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace app {

namespace {

// Stripping the carriage return as well lets scripts with Windows line endings parse the same.
std::string trim(const std::string& s) {
    auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Holds one line's arguments in two forms: the raw remainder, for names that may hold spaces, and
// the same text split into words. Its checks throw through fail(), which adds the file and line.
// The file name is kept by reference, so a parser must not outlive that string.
class LineParser {
public:
    LineParser(const std::string& file, int line, std::string verb, std::string rest)
        : file_(file),
          line_(line),
          verb_(std::move(verb)),
          rest_(std::move(rest)),
          args_(words(rest_)) {}

    [[noreturn]] void fail(const std::string& message) const {
        throw ScriptError(file_, line_, message);
    }

    // The rest of the line as one argument (names may hold spaces).
    std::string text(const char* what) const {
        if (rest_.empty()) fail(verb_ + " needs " + what);
        return rest_;
    }

    void expectCount(std::size_t n, const char* usage) const {
        if (args_.size() != n) fail(verb_ + " expects " + usage);
    }

    // There is no bounds check: a caller must first settle the count through expectCount or
    // argCount.
    const std::string& arg(std::size_t i) const { return args_[i]; }
    std::size_t argCount() const { return args_.size(); }

    double number(std::size_t i, const char* what) const {
        const std::string& s = args_[i];
        double v = 0;
        // from_chars takes no leading plus, so one is stepped over; a lone "+" is left in place
        // and rejected.
        const char* begin = s.data() + (s.size() > 1 && s[0] == '+' ? 1 : 0);
        auto [end, ec] = std::from_chars(begin, s.data() + s.size(), v);
        // Requiring the parse to reach the end rejects "5s"; the finite test rejects "inf" and
        // "nan", which from_chars accepts.
        if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) {
            fail(verb_ + ": " + what + " \"" + s + "\" is not a number");
        }
        return v;
    }

    std::int64_t whole(std::size_t i, const char* what, std::int64_t min, std::int64_t max) const {
        const std::string& s = args_[i];
        std::int64_t v = 0;
        const char* begin = s.data() + (s.size() > 1 && s[0] == '+' ? 1 : 0);
        auto [end, ec] = std::from_chars(begin, s.data() + s.size(), v);
        // A figure too large for 64 bits also stops here, before the range test below.
        if (ec != std::errc() || end != s.data() + s.size()) {
            fail(verb_ + ": " + what + " \"" + s + "\" is not a whole number");
        }
        if (v < min || v > max) {
            fail(verb_ + ": " + what + " " + s + " is out of range [" + std::to_string(min) + ", " +
                 std::to_string(max) + "]");
        }
        return v;
    }

    engine::Vec2 point() const {
        expectCount(2, "a world point X Y");
        return {static_cast<float>(number(0, "X")), static_cast<float>(number(1, "Y"))};
    }

private:
    const std::string& file_;
    int line_;
    std::string verb_, rest_;
    // Must stay declared after rest_: members are initialised in declaration order, and this one
    // is split from rest_.
    std::vector<std::string> args_;
};

// Only "event" carries more fields. The other answers are a single word, so "ad ready now" is
// refused.
AdAnswer parseAdAnswer(const LineParser& p) {
    static const char* const kUsage =
        "ready, finished, skipped, failed, loaded, closed, or event KIND NAME [MESSAGE]";
    if (p.argCount() == 0) p.fail(std::string("ad expects ") + kUsage);
    AdAnswer a;
    a.what = p.arg(0);
    if (a.what != "event") {
        for (const char* w : {"ready", "finished", "skipped", "failed", "loaded", "closed"}) {
            if (a.what == w) {
                p.expectCount(1, kUsage);
                return a;
            }
        }
        p.fail("ad: unknown answer \"" + a.what + "\" (" + kUsage + ")");
    }
    if (p.argCount() < 3) p.fail("ad event expects KIND NAME [MESSAGE]");
    const std::string& kind = p.arg(1);
    if (kind == "banner") {
        a.kind = engine::AdKind::Banner;
    } else if (kind == "interstitial") {
        a.kind = engine::AdKind::Interstitial;
    } else if (kind == "rewarded") {
        a.kind = engine::AdKind::RewardedVideo;
    } else if (kind == "native") {
        a.kind = engine::AdKind::NativeBanner;
    } else {
        p.fail("ad event: unknown kind \"" + kind + "\" (banner, interstitial, rewarded, native)");
    }
    a.name = p.arg(2);
    // Message words are rejoined with single spaces, so "ad event banner shown no fill" gives the
    // name "shown" and the message "no fill".
    for (std::size_t i = 3; i < p.argCount(); ++i) {
        a.message += (i > 3 ? " " : "") + p.arg(i);
    }
    return a;
}

// Each branch sets the kind and just the fields that kind uses; the others keep their defaults.
ScriptCommand parseLine(const LineParser& p, const std::string& verb) {
    ScriptCommand c;
    if (verb == "wait") {
        c.kind = CommandKind::Wait;
        p.expectCount(1, "seconds S");
        c.seconds = p.number(0, "seconds");
        // A day of game time is far beyond any test; a bigger figure is a typo.
        if (c.seconds < 0 || c.seconds > 86400) p.fail("wait: seconds must be from 0 to 86400");
    } else if (verb == "frames") {
        c.kind = CommandKind::Frames;
        p.expectCount(1, "a frame count N");
        c.count = p.whole(0, "frame count", 0, 10'000'000);
    } else if (verb == "tap") {
        c.kind = CommandKind::Tap;
        c.text = p.text("an object name");
    } else if (verb == "tap-tag") {
        c.kind = CommandKind::TapTag;
        c.text = p.text("a tag");
    } else if (verb == "tapat" || verb == "press" || verb == "release") {
        c.kind = verb == "tapat"   ? CommandKind::TapAt
                 : verb == "press" ? CommandKind::Press
                                   : CommandKind::Release;
        c.point = p.point();
    } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
        c.kind = verb == "key"       ? CommandKind::Key
                 : verb == "keydown" ? CommandKind::KeyDown
                                     : CommandKind::KeyUp;
        p.expectCount(1, "a key (a letter or Escape)");
        std::string name = p.arg(0);
        // A single letter works in either case, so "a" and "A" are the same key; longer names go
        // to the lookup as written. The unsigned char cast matters because toupper is undefined
        // for negative values.
        if (name.size() == 1) {
            name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        }
        auto key = engine::keyFromName(name);
        if (!key)
            p.fail("key: unknown key \"" + p.arg(0) + "\" (a letter, Escape, Space or Return)");
        c.key = *key;
    } else if (verb == "load") {
        c.kind = CommandKind::Load;
        c.text = p.text("a scene name");
    } else if (verb == "profile-int") {
        c.kind = CommandKind::ProfileInt;
        p.expectCount(2, "KEY VALUE");
        c.text = p.arg(0);
        // Held to the range of int because the runner narrows the count to int when it writes the
        // profile.
        c.count =
            p.whole(1, "value", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    } else if (verb == "profile-str") {
        c.kind = CommandKind::ProfileStr;
        if (p.argCount() < 2) p.fail("profile-str expects KEY VALUE");
        c.text = p.arg(0);
        // The value is cut from the raw text, not rebuilt from the words, so its inner spacing
        // survives: "barn Old  Mill" gives the key "barn" and the value "Old  Mill" with both
        // spaces.
        std::string rest = p.text("KEY VALUE");
        c.value = trim(rest.substr(c.text.size()));  // the line starts with the key
    } else if (verb == "clock") {
        c.kind = CommandKind::Clock;
        p.expectCount(1, "a signed number of seconds, +S or -S");
        // The figure is an offset, so its sign is compulsory: "clock +3600" gives 3600 and "clock
        // -3600" gives -3600, but "clock 3600" is an error.
        if (p.arg(0)[0] != '+' && p.arg(0)[0] != '-') p.fail("clock: write +S or -S");
        c.count = p.whole(0, "seconds", -(std::int64_t{1} << 40), std::int64_t{1} << 40);
    } else if (verb == "dump") {
        c.kind = CommandKind::Dump;
        c.text = p.text("a file");
    } else if (verb == "screenshot") {
        c.kind = CommandKind::Screenshot;
        c.text = p.text("a file");
    } else if (verb == "store") {
        c.kind = CommandKind::Store;
        p.expectCount(1, "complete, cancel, fail or redeliver");
        c.text = p.arg(0);
        if (c.text != "complete" && c.text != "cancel" && c.text != "fail" &&
            c.text != "redeliver") {
            p.fail("store: unknown answer \"" + c.text +
                   "\" (complete, cancel, fail or redeliver)");
        }
    } else if (verb == "ad") {
        c.kind = CommandKind::Ad;
        c.ad = parseAdAnswer(p);
    } else if (verb == "focus") {
        c.kind = CommandKind::Focus;
        p.expectCount(1, "lost or gained");
        if (p.arg(0) != "lost" && p.arg(0) != "gained") p.fail("focus expects lost or gained");
        c.focused = p.arg(0) == "gained";
    } else {
        p.fail("unknown command \"" + verb + "\"");
    }
    return c;
}

}  // namespace

ScriptError::ScriptError(const std::string& file, int line, const std::string& message)
    : std::runtime_error("script " + file + (line > 0 ? ":" + std::to_string(line) : "") + ": " +
                         message) {}

bool Script::takesScreenshot() const {
    return std::any_of(commands.begin(), commands.end(), [](const ScriptCommand& c) {
        return c.kind == CommandKind::Screenshot ||
               (c.kind == CommandKind::Tap && c.text == "ShareButton");
    });
}

Script parseScript(const std::string& file, const std::string& text) {
    Script script;
    script.file = file;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before blank lines are skipped, so reported numbers match those in a text
        // editor.
        ++lineNumber;
        // Everything from the first # is dropped, even inside a name or value, so no argument can
        // contain one. Without a #, find gives npos and substr keeps the whole line.
        std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        auto space = line.find_first_of(" \t");
        std::string verb = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : trim(line.substr(space));
        LineParser parser(file, lineNumber, verb, rest);
        ScriptCommand command = parseLine(parser, verb);
        command.line = lineNumber;
        script.commands.push_back(std::move(command));
    }
    return script;
}

Script loadScript(const std::string& path) {
    // Checked before opening: opening a pipe with no writer waits for ever,
    // and a device like /dev/zero never ends.
    std::error_code ec;
    // The error_code overloads report failure through ec instead of throwing, so it can be passed
    // on as a ScriptError. status follows symbolic links, so a link to a regular file is accepted.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) throw ScriptError(path, 0, "cannot be read");
    if (!std::filesystem::is_regular_file(status))
        throw ScriptError(path, 0, "is not a regular file");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw ScriptError(path, 0, "cannot be read");
    // Tested before reading, so a file over the limit is refused without being loaded into memory.
    if (size > kMaxScriptBytes) {
        throw ScriptError(path, 0, "is larger than " + std::to_string(kMaxScriptBytes) + " bytes");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path, 0, "cannot be read");
    std::ostringstream text;
    // An empty file inserts nothing and leaves the text empty, which parses to a script with no
    // commands.
    text << in.rdbuf();
    return parseScript(path, text.str());
}

}  // namespace app
