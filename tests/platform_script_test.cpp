// Headless run scripts: which lines parse into which commands, and the
// file:line messages bad lines stop with.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/script.hpp"

namespace {

using app::CommandKind;

// A row names only the fields its command fills. The defaults stand for the rest, so each case
// also checks that parsing left the unrelated fields empty or zero.
struct GoodLine {
    const char* line;
    CommandKind kind;
    const char* text = "";
    double seconds = 0;
    long long count = 0;
    engine::Vec2 point{};
};

// Test names show the script line rather than raw bytes.
void PrintTo(const GoodLine& g, std::ostream* os) {
    *os << '"' << g.line << '"';
}

class GoodScriptLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodScriptLine, ParsesIntoItsCommand) {
    const GoodLine& g = GetParam();
    // The comment and the blank line in front must yield no command but still be counted, so the
    // tested line is number 3.
    app::Script script = app::parseScript("t.script", std::string("# header\n\n") + g.line + "\n");
    ASSERT_EQ(script.commands.size(), 1u);
    const app::ScriptCommand& c = script.commands[0];
    EXPECT_EQ(c.kind, g.kind);
    EXPECT_EQ(c.line, 3);
    EXPECT_EQ(c.text, g.text);
    EXPECT_DOUBLE_EQ(c.seconds, g.seconds);
    EXPECT_EQ(c.count, g.count);
    EXPECT_FLOAT_EQ(c.point.x, g.point.x);
    EXPECT_FLOAT_EQ(c.point.y, g.point.y);
}

// Besides one row or more for each kind, the rows fix some details: leading spaces and a trailing
// comment are dropped, an object name may contain spaces, and a clock step keeps its sign, so
// "+3600" is 3600 and "-60" is -60.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoodScriptLine,
    ::testing::Values(GoodLine{"wait 1.5", CommandKind::Wait, "", 1.5},
                      GoodLine{"  wait 0   # nothing to wait for", CommandKind::Wait, "", 0},
                      GoodLine{"frames 12", CommandKind::Frames, "", 0, 12},
                      GoodLine{"tap BtnStart", CommandKind::Tap, "BtnStart"},
                      GoodLine{"tap Level Marker 3", CommandKind::Tap, "Level Marker 3"},
                      GoodLine{"tap-tag Product", CommandKind::TapTag, "Product"},
                      GoodLine{"tapat -1.5 2", CommandKind::TapAt, "", 0, 0, {-1.5f, 2}},
                      GoodLine{"press 0 -0.25", CommandKind::Press, "", 0, 0, {0, -0.25f}},
                      GoodLine{"release 3 4", CommandKind::Release, "", 0, 0, {3, 4}},
                      GoodLine{"load Menu", CommandKind::Load, "Menu"},
                      GoodLine{"profile-int Energy -2", CommandKind::ProfileInt, "Energy", 0, -2},
                      GoodLine{"clock +3600", CommandKind::Clock, "", 0, 3600},
                      GoodLine{"clock -60", CommandKind::Clock, "", 0, -60},
                      GoodLine{"dump /tmp/state.json", CommandKind::Dump, "/tmp/state.json"},
                      GoodLine{"screenshot shot.png", CommandKind::Screenshot, "shot.png"},
                      GoodLine{"store complete", CommandKind::Store, "complete"},
                      GoodLine{"store redeliver", CommandKind::Store, "redeliver"}));

TEST(ScriptParse, KeysAndProfileStringsKeepTheirDetails) {
    // The profile line has two spaces before its value and two after it. Both pairs are dropped,
    // while the single space inside "2026-01-01 10:00" stays. Single-letter keys are written in
    // lower case here and give the matching letter key.
    app::Script script = app::parseScript("k.script",
                                          "key Escape\n"
                                          "key p\n"
                                          "keydown r\n"
                                          "keyup Escape\n"
                                          "profile-str LastPrize  2026-01-01 10:00  \n");
    ASSERT_EQ(script.commands.size(), 5u);
    EXPECT_EQ(script.commands[0].key, engine::Key::Escape);
    EXPECT_EQ(script.commands[1].key, engine::Key::P);
    EXPECT_EQ(script.commands[2].kind, app::CommandKind::KeyDown);
    EXPECT_EQ(script.commands[2].key, engine::Key::R);
    EXPECT_EQ(script.commands[3].kind, app::CommandKind::KeyUp);
    EXPECT_EQ(script.commands[3].key, engine::Key::Escape);
    EXPECT_EQ(script.commands[4].text, "LastPrize");
    EXPECT_EQ(script.commands[4].value, "2026-01-01 10:00");
    // None of the five commands saves a picture. The next two checks show that a screenshot line
    // counts, and so does a tap on an object named ShareButton.
    EXPECT_FALSE(script.takesScreenshot());
    EXPECT_TRUE(app::parseScript("s", "wait 1\nscreenshot a.png\n").takesScreenshot());
    EXPECT_TRUE(app::parseScript("s", "tap ShareButton\n").takesScreenshot());
}

struct BadLine {
    const char* line;
    const char* message;  // part of the message after "script bad.script:2: "
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// namespace as BadLine.
void PrintTo(const BadLine& b, std::ostream* os) {
    *os << '"' << b.line << '"';
}

class BadScriptLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScriptLine, StopsWithFileLineAndReason) {
    const BadLine& b = GetParam();
    try {
        app::parseScript("bad.script", std::string("frames 1\n") + b.line + "\nframes 1\n");
        // Reached only when the parser threw nothing. FAIL also leaves the test body.
        FAIL() << "accepted: " << b.line;
    } catch (const app::ScriptError& e) {
        std::string what = e.what();
        // The file and line must open the message, while the reason below may stand anywhere in
        // it, so its wording can grow around the checked part.
        EXPECT_EQ(what.rfind("script bad.script:2: ", 0), 0u) << what;
        EXPECT_NE(what.find(b.message), std::string::npos) << what;
    }
}

// The rows cover missing, surplus and malformed arguments. Command names are case-sensitive, so
// "Wait" is unknown. In "tap-tag   # no tag" the comment goes first, which leaves no argument. A
// clock step needs an explicit sign, and 3000000000 is refused because it is above 2147483647, the
// largest 32-bit signed value.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptLine,
    ::testing::Values(BadLine{"jump 3", "unknown command \"jump\""},
                      BadLine{"Wait 1", "unknown command \"Wait\""}, BadLine{"wait", "seconds"},
                      BadLine{"wait soon", "not a number"}, BadLine{"wait -1", "from 0"},
                      BadLine{"wait 1 2", "seconds"}, BadLine{"frames 2.5", "not a whole number"},
                      BadLine{"frames -1", "out of range"}, BadLine{"tap", "object name"},
                      BadLine{"tap-tag   # no tag", "tag"}, BadLine{"tapat 1", "X Y"},
                      BadLine{"press 1 y", "not a number"}, BadLine{"release 1 2 3", "X Y"},
                      BadLine{"key F1", "unknown key"}, BadLine{"key", "key"},
                      BadLine{"keydown F1", "unknown key"}, BadLine{"keyup", "key"},
                      BadLine{"load", "scene name"}, BadLine{"profile-int Energy", "KEY VALUE"},
                      BadLine{"profile-int Energy lots", "not a whole number"},
                      BadLine{"profile-int Energy 3000000000", "out of range"},
                      BadLine{"profile-str Name", "KEY VALUE"}, BadLine{"clock 60", "+S or -S"},
                      BadLine{"clock +1h", "not a whole number"}, BadLine{"dump", "file"},
                      BadLine{"screenshot", "file"}, BadLine{"store", "complete, cancel"},
                      BadLine{"store maybe", "unknown answer \"maybe\""},
                      BadLine{"store complete twice", "complete, cancel"},
                      BadLine{"ad", "ad expects ready"},
                      BadLine{"ad watched", "unknown answer \"watched\""},
                      BadLine{"ad ready now", "ad expects"},
                      BadLine{"ad event rewarded", "KIND NAME"},
                      BadLine{"ad event popup onAdLoaded", "unknown kind \"popup\""},
                      BadLine{"focus", "lost or gained"}, BadLine{"focus away", "lost or gained"}));

TEST(ScriptParse, AdvertAnswersAndFocusKeepTheirDetails) {
    // An event line is split into kind, name and message. The message is the rest of the line, so
    // "energy 1" stays in one piece, and it is empty when nothing follows the name, as in the
    // banner line.
    app::Script script = app::parseScript("a.script",
                                          "ad ready\n"
                                          "ad finished\n"
                                          "ad event rewarded onRewarded energy 1\n"
                                          "ad event banner onAdClicked\n"
                                          "focus lost\n"
                                          "focus gained\n");
    ASSERT_EQ(script.commands.size(), 6u);
    EXPECT_EQ(script.commands[0].kind, CommandKind::Ad);
    EXPECT_EQ(script.commands[0].ad.what, "ready");
    EXPECT_EQ(script.commands[1].ad.what, "finished");
    // A reference into the script's own commands, valid as long as `script` is alive and
    // unchanged.
    const app::AdAnswer& event = script.commands[2].ad;
    EXPECT_EQ(event.what, "event");
    // The script's word "rewarded" stands for the engine's RewardedVideo kind.
    EXPECT_EQ(event.kind, engine::AdKind::RewardedVideo);
    EXPECT_EQ(event.name, "onRewarded");
    EXPECT_EQ(event.message, "energy 1");
    EXPECT_EQ(script.commands[3].ad.kind, engine::AdKind::Banner);
    EXPECT_EQ(script.commands[3].ad.message, "");
    EXPECT_EQ(script.commands[4].kind, CommandKind::Focus);
    // One command kind serves both directions, and only this flag tells lost from gained.
    EXPECT_FALSE(script.commands[4].focused);
    EXPECT_TRUE(script.commands[5].focused);
}

TEST(ScriptParse, AnUnreadableFileIsAScriptError) {
    try {
        app::loadScript("/nonexistent/farm.script");
        FAIL();
    } catch (const app::ScriptError& e) {
        // The whole text is compared here, not just a prefix. It carries no line number, since the
        // failure concerns the file and not one of its lines.
        EXPECT_STREQ(e.what(), "script /nonexistent/farm.script: cannot be read");
    }
}

}  // namespace
