// The command line: what each option sets and the messages bad ones give.
#include <gtest/gtest.h>

#include "app/app_options.hpp"

namespace {

// Each option in the flat list is followed by its value, and --headless alone stands without one.
// It has to be there, since --script, --dump and --screen are refused without it.
TEST(AppOptions, HeadlessRunTakesEveryOption) {
    auto o = app::parseOptions(
        {"--headless", "--scene", "Menu",      "--script", "s.script", "--seed",   "42",
         "--fps",      "30",      "--profile", "p.db",     "--dump",   "d.json",   "--screenshot",
         "s.png",      "--data",  "dir",       "--assets", "a",        "--screen", "2340x1080"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Menu");
    EXPECT_EQ(o.script, "s.script");
    // The seed is an optional, and an empty optional equals no number, so this also fails if the
    // option was never stored.
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.profile, "p.db");
    EXPECT_EQ(o.dump, "d.json");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.data, "dir");
    EXPECT_EQ(o.assets, "a");
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(o.screen, (std::pair{2340, 1080}));
}

TEST(AppOptions, WindowedDefaults) {
    auto o = app::parseOptions({});
    EXPECT_FALSE(o.headless);
    // An empty optional tells "not given" apart from a given value, while fps falls back to a
    // plain 60.
    EXPECT_FALSE(o.scene.has_value());
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_EQ(o.fps, 60);
    EXPECT_FALSE(o.dev) << "a player's window has no developer keys";
    EXPECT_TRUE(app::parseOptions({"--dev"}).dev);
    EXPECT_FALSE(o.sandboxAds) << "a desktop without an advert network shows no adverts";
    EXPECT_TRUE(app::parseOptions({"--sandbox-ads"}).sandboxAds);
    EXPECT_FALSE(o.debugLog) << "debug lines are off unless asked for";
    EXPECT_TRUE(app::parseOptions({"--debug-log"}).debugLog);
    EXPECT_TRUE(app::parseOptions({"--headless", "--debug-log"}).debugLog);
    EXPECT_TRUE(app::parseOptions({"--help"}).help);
}

TEST(AppOptions, BadOptionsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        // A fragment that the error text must contain, not the whole text.
        const char* message;
    };
    // "60.5" must not pass as 60 by stopping at the dot. "2340" has no x and gets "needs a size",
    // while "2340x10" and "x1080" have one and get "expects".
    for (const Case& c : {Case{{"--sceen", "Menu"}, "unknown option \"--sceen\""},
                          Case{{"--headless", "--scene"}, "--scene needs a value"},
                          Case{{"--headless", "--fps", "0"}, "--fps expects a whole number"},
                          Case{{"--headless", "--fps", "60.5"}, "--fps expects"},
                          Case{{"--seed", "-1"}, "--seed expects"},
                          Case{{"--script", "s.script"}, "--script needs --headless"},
                          Case{{"--dump", "d.json"}, "--dump needs --headless"},
                          Case{{"--headless", "--screen", "2340"}, "--screen needs a size"},
                          Case{{"--headless", "--screen", "2340x10"}, "--screen expects"},
                          Case{{"--headless", "--screen", "x1080"}, "--screen expects"},
                          Case{{"--screen", "2340x1080"}, "--screen needs --headless"}}) {
        try {
            app::parseOptions(c.args);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.args[0];
        } catch (const app::OptionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
