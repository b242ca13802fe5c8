// The headless run as bots and bug reports use it: exit codes and messages
// for a good run, a bad scene and a bad script, and the dump it leaves.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/app_options.hpp"
#include "app/headless_run.hpp"
#include "app/log_printer.hpp"
#include "engine/log.hpp"
#include "platform/platform_log.hpp"
#include "platform/sqlite_profile_store.hpp"

namespace {

namespace fs = std::filesystem;

// Drives the headless run in this process, from option texts to exit code, with its files in a
// temporary folder. The folder's name holds the process id, so test processes running side by side
// do not share it, and it is removed after each test so that no profile or dump reaches the next.
class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("farm_headless_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Gives a path in the test's folder and creates the file only when there is text for it.
    // Without text it names a file that the run is to write, or one that must be missing.
    std::string file(const std::string& name, const std::string& text = "") {
        std::string path = (dir_ / name).string();
        // The unnamed stream closes at the end of this statement, so the text is on disk before a
        // run reads it.
        if (!text.empty()) std::ofstream(path) << text;
        return path;
    }

    // Runs with the given options; returns the exit code and keeps stderr.
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), "--headless");
        app::AppOptions options = app::parseOptions(args);
        ::testing::internal::CaptureStderr();
        int code = app::runHeadless(options, FARM_TEST_ASSET_DIR);
        // Replaces the text of the run before, so err_ speaks only of the latest run.
        err_ = ::testing::internal::GetCapturedStderr();
        return code;
    }

    fs::path dir_;
    std::string err_;
};

TEST_F(HeadlessRunTest, AScriptedRunEndsWithZeroAndADump) {
    std::string script = file("ok.script", "frames 2\nprofile-int Energy 517\n");
    std::string dump = file("state.json");
    ASSERT_EQ(run({"--scene", "GameLevel-01", "--script", script, "--dump", dump}), 0) << err_;
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    // The value set by the script is in the dump, so the dump shows the state after the script and
    // not the one at the start.
    EXPECT_NE(text.str().find("\"GameLevel-01\""), std::string::npos);
    EXPECT_NE(text.str().find("517"), std::string::npos);
}

// Pausing and resuming write debug lines (each tap does): a normal run keeps
// and prints none of them, --debug-log both.
TEST_F(HeadlessRunTest, DebugLinesOnlyWithDebugLog) {
    const std::string script =
        file("pause.script", "wait 0.1\ntap StartBtn\ntap PauseBtn\ntap ResumeBtn\nframes 2\n");
    // The flag is also the expected result of both searches below, so one body checks that debug
    // lines are there with the option and absent without it.
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "--debug-log" : "normal");
        const std::string dump = file(debug ? "debug.json" : "normal.json");
        std::vector<std::string> args{"--scene", "GameLevel-01", "--script",
                                      script,    "--dump",       dump};
        if (debug) args.push_back("--debug-log");
        ASSERT_EQ(run(args), 0) << err_;
        std::ifstream in(dump);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find("\"level\": \"debug\"") != std::string::npos, debug);
        EXPECT_EQ(err_.find("[debug]") != std::string::npos, debug) << err_;
        // Without this, a run that printed nothing at all would pass the normal case.
        EXPECT_NE(err_.find("[info]"), std::string::npos) << "info lines are printed either way";
    }
}

TEST_F(HeadlessRunTest, AProfileFileKeepsWhatTheScriptWrote) {
    std::string profile = file("profile.db");
    std::string script = file("set.script", "profile-int Energy 517\n");
    ASSERT_EQ(run({"--scene", "GameLevel-01", "--script", script, "--profile", profile}), 0)
        << err_;
    std::string dump = file("again.json");
    // This run has no script, so the 517 in its dump has to come from the profile file.
    ASSERT_EQ(run({"--scene", "GameLevel-01", "--profile", profile, "--dump", dump}), 0) << err_;
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("517"), std::string::npos);
}

TEST_F(HeadlessRunTest, FailuresGiveTheirExitCodeAndMessage) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    std::string badLine = file("bad.script", "frames 1\nwiggle\n");
    std::string noTarget = file("tap.script", "frames 1\ntap NoSuchThing\n");
    std::string noPurchase = file("store.script", "frames 1\nstore complete\n");
    // Only regular files are read: a folder would run as an empty script, a
    // device never ends and a pipe without a writer waits for ever.
    const std::string folder = file("folder.script");
    fs::create_directories(folder);
    const std::string pipe = file("pipe.script");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const Case& c :
         {Case{{"--scene", "NoSuchScene"}, 1, "NoSuchScene"},
          Case{{"--scene", "../scenes/GameLevel-01"}, 1, "not a path"},
          Case{{"--scene", std::string(FARM_TEST_ASSET_DIR) + "/scenes/Demo"}, 1, "not a path"},
          Case{{"--scene", "GameLevel-01", "--script", badLine},
               2,
               "script " + badLine + ":2: unknown command \"wiggle\""},
          Case{{"--scene", "GameLevel-01", "--script", noTarget},
               2,
               "script " + noTarget + ":2: no active object named \"NoSuchThing\""},
          Case{{"--scene", "Shop", "--script", noPurchase},
               2,
               "script " + noPurchase + ":2: store complete: no purchase is waiting for an answer"},
          Case{
              {"--scene", "GameLevel-01", "--script", file("missing.script")}, 2, "cannot be read"},
          Case{{"--scene", "GameLevel-01", "--script", folder},
               2,
               folder + ": is not a regular file"},
          Case{{"--scene", "GameLevel-01", "--script", "/dev/zero"},
               2,
               "/dev/zero: is not a regular"},
          Case{{"--scene", "GameLevel-01", "--script", pipe},
               2,
               pipe + ": is not a regular file"}}) {
        EXPECT_EQ(run(c.args), c.code) << c.args[1];
        EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
    }
}

TEST_F(HeadlessRunTest, AProfileThatCannotBeWrittenIsShownOnScreenWithItsPath) {
    std::string profile = file("profile.db");
    // A first run with the lock free, so that the profile exists before the other connection takes
    // hold of it.
    ASSERT_EQ(run({"--scene", "GameLevel-01", "--profile", profile}), 0) << err_;
    // Another program holds the write lock for the whole run, so no write of
    // the game gets through (as on a read-only disk).
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(profile.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once but still lets others read. The game can
    // therefore open its profile and run to the end with code 0, while its writes fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::string script =
        file("write.script", "profile-int PlayerMoney 5\nframes 1\nload GameLevel-02\n");
    std::string dump = file("state.json");
    ASSERT_EQ(
        run({"--scene", "GameLevel-01", "--script", script, "--profile", profile, "--dump", dump}),
        0)
        << err_;
    // The lock is needed only while the run lasts; it is let go before the checks, since a failed
    // ASSERT would leave the test early and skip this.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    const std::string state = text.str();
    // Still up after the next scene loaded, naming the file.
    const auto banner = state.find("\"ProfileWarning\"");
    // Stops here if the banner is missing, because the two searches below start from its position.
    // The message shows only the start of the dump to stay readable.
    ASSERT_NE(banner, std::string::npos) << state.substr(0, 2000);
    // Searching from the banner onwards keeps an earlier mention elsewhere in the dump from
    // counting.
    EXPECT_NE(state.find("not being saved", banner), std::string::npos);
    EXPECT_NE(state.find(dir_.string(), banner), std::string::npos);
}

// Unlike a profile that can be read but not written, one that cannot be opened at all ends the run
// with code 1. The file itself must come through untouched.
TEST_F(HeadlessRunTest, AProfileLockedThroughoutStopsTheRunAndIsKept) {
    std::string profile = file("profile.db");
    std::string script = file("set.script", "profile-int PlayerMoney 517\n");
    ASSERT_EQ(run({"--scene", "GameLevel-01", "--script", script, "--profile", profile}), 0)
        << err_;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(profile.c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE is the stronger lock: in SQLite's default journal mode it keeps readers out
    // as well as writers.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(run({"--scene", "GameLevel-01", "--profile", profile}), 1);
    EXPECT_NE(err_.find(profile), std::string::npos) << err_;
    EXPECT_NE(err_.find("in use by another program"), std::string::npos) << err_;
    // Must come before the last run, which would otherwise meet the same lock and stop with 1.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Nothing was set aside or started afresh: the money is still there.
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().string().find(".corrupt-"), std::string::npos) << e.path();
    std::string dump = file("state.json");
    // Opens the same profile with no script, so 517 can only be the money saved by the first run.
    ASSERT_EQ(run({"--scene", "GameLevel-01", "--profile", profile, "--dump", dump}), 0) << err_;
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("517"), std::string::npos);
}

// Two copies of the game on one data folder: while one holds the profile (as
// a running game does), a second is told plainly that the profile is in use,
// stops, and changes nothing, not even what a script of its own would write.
TEST_F(HeadlessRunTest, ASecondCopyIsToldTheProfileIsInUseAndChangesNothing) {
    const std::string profile = file("profile.db");
    platform::PlatformLog log;
    platform::SqliteProfileStore running(profile, log);
    running.setInt("PlayerEnergy", 12);
    const auto bytes = [&profile] {
        std::ifstream in(profile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes();
    const std::string script = file("buy.script", "profile-int PlayerEnergy 99\nframes 2\n");
    EXPECT_EQ(run({"--scene", "Shop", "--script", script, "--profile", profile}), 1);
    EXPECT_NE(err_.find("in use by another copy of Farmstead"), std::string::npos) << err_;
    EXPECT_NE(err_.find(profile), std::string::npos) << err_;
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(running.getInt("PlayerEnergy"), 12);
}

}  // namespace

// A --data that names a file, and an assets folder that is not there (or
// holds no scenes), stop the run with a message naming them, before any
// scene is looked for.
TEST_F(HeadlessRunTest, FoldersThatCannotBeUsedAreRefusedByName) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string assets;
        std::string message;
    };
    const std::string aFile = file("profile-here", "not a folder");
    const std::string empty = file("empty-assets");
    fs::create_directories(empty);
    const std::string missing = (dir_ / "no-assets").string();
    const Case cases[] = {
        {"--data naming a file",
         {"--data", aFile},
         FARM_TEST_ASSET_DIR,
         "--data " + aFile + " is a file, not a folder"},
        {"a missing assets folder",
         {},
         missing,
         "the assets folder " + missing + " does not exist"},
        {"an assets folder without scenes",
         {},
         empty,
         "the assets folder " + empty + " holds no scenes folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "--headless");
        ::testing::internal::CaptureStderr();
        const int code = app::runHeadless(app::parseOptions(args), c.assets);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(err.find("no scene of that name"), std::string::npos) << err;
    }
}

// A log line that holds a newline or an escape sequence (a name read from a
// file) is printed as one line: it cannot pass for a second message.
TEST(LogPrinter, ALineWithControlCharactersIsPrintedAsOneLine) {
    engine::Log log;
    app::printLogToStderr(log);
    ::testing::internal::CaptureStderr();
    log.error("no template named \"Hen\n[error] the profile is damaged\x1b[2J\"");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("Hen\\n[error] the profile is damaged\\x1b[2J"), std::string::npos) << err;
}
