// Pictures the player keeps and the state dumps appear whole or not at all: a
// disk that fills up half way (a file size limit stands in for it) leaves
// neither a partial file under the final name nor the temporary one, for a
// screenshot, a shared picture and a dump; and what was at the final name
// before stays.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <vector>

#include "app/app_options.hpp"
#include "app/headless_run.hpp"
#include "platform/atomic_file.hpp"
#include "platform/platform_log.hpp"
#include "platform/png_file.hpp"
#include "platform/sandbox_share.hpp"

namespace {

namespace fs = std::filesystem;

constexpr rlim_t kDiskLeft = 64 * 1024;

// Runs `write` in a child whose files cannot grow past kDiskLeft; its exit
// code says whether `write` reported success.
bool succeedsOnAFullDisk(const std::function<bool()>& write) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
        const rlimit limit{kDiskLeft, kDiskLeft};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(write() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    return WEXITSTATUS(status) == 0;
}

std::vector<std::string> files(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("farm_atomic_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

}  // namespace

TEST_F(AtomicFiles, AScreenshotOnAFullDiskLeavesNoPartialFile) {
    // Noise deflates badly: well over the space left.
    const int w = 400, h = 300;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 3));
    std::uint32_t noise = 2463534242u;
    for (auto& p : pixels) {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        p = static_cast<std::uint8_t>(noise);
    }
    const std::string shot = (dir_ / "gameshot.png").string();
    std::ofstream(shot) << "the last good picture";
    EXPECT_FALSE(succeedsOnAFullDisk([&] {
        std::string problem;
        return platform::writeRgbPng(shot, w, h, pixels.data(), w * 3, problem);
    }));
    EXPECT_EQ(files(dir_), std::vector<std::string>{"gameshot.png"});
    std::ifstream in(shot);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the last good picture");

    std::string problem;
    ASSERT_TRUE(platform::writeRgbPng(shot, w, h, pixels.data(), w * 3, problem)) << problem;
    EXPECT_GT(fs::file_size(shot), kDiskLeft);
    EXPECT_EQ(files(dir_), std::vector<std::string>{"gameshot.png"});
}

TEST_F(AtomicFiles, ASharedPictureOnAFullDiskLeavesNothingInThePicturesFolder) {
    const std::string source = (dir_ / "gameshot.png").string();
    std::ofstream(source, std::ios::binary) << std::string(3 * kDiskLeft, 'p');
    const fs::path pictures = dir_ / "pictures";
    platform::PlatformLog log;
    EXPECT_FALSE(succeedsOnAFullDisk([&] {
        platform::SandboxShare share(log, pictures.string());
        share.shareImage(source, "Farmstead", "Farmstead", "I'm enjoying Farmstead !!");
        return !share.lastSaved().empty();
    }));
    EXPECT_TRUE(fs::is_empty(pictures / "Farmstead"));

    std::string problem;
    const std::string copy = (dir_ / "copy.png").string();
    ASSERT_TRUE(platform::copyFileAtomically(source, copy, problem)) << problem;
    EXPECT_EQ(fs::file_size(copy), 3 * kDiskLeft);
}

// A write killed part way leaves its temporary file; the next write of that
// name clears it away, but never the temporary file of a write still running.
TEST_F(AtomicFiles, TheNextWriteRemovesWhatAKilledWriteLeftBehind) {
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string shot = (dir_ / "gameshot.png").string();
    const std::string dead = shot + ".partial-" + std::to_string(gone);
    const std::string running = shot + ".partial-" + std::to_string(::getppid());
    const std::string other = (dir_ / "other.png.partial-").string() + std::to_string(gone);
    for (const std::string& left : {dead, running, other}) std::ofstream(left) << "half";
    std::string problem;
    ASSERT_TRUE(platform::writeFileAtomically(shot, "png", 3, problem)) << problem;
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(running)) << "a write under way in another copy";
    EXPECT_TRUE(fs::exists(other)) << "another file's";
}

// The state dump of a headless run, from --dump and from a script's `dump`
// line: a full disk leaves the last dump as it was and no partial file.
TEST_F(AtomicFiles, ADumpOnAFullDiskLeavesTheLastDumpWhole) {
    const std::string script = (dir_ / "dump.script").string();
    const std::string scripted = (dir_ / "scripted.json").string();
    std::ofstream(script) << "frames 1\ndump " << scripted << "\n";
    const std::string dump = (dir_ / "state.json").string();
    for (const std::string& path : {dump, scripted}) std::ofstream(path) << "the last dump";
    const std::vector<std::vector<std::string>> runs = {
        {"--headless", "--scene", "GameLevel-30", "--dump", dump},
        {"--headless", "--scene", "GameLevel-30", "--script", script},
    };
    for (const auto& args : runs) {
        EXPECT_FALSE(succeedsOnAFullDisk([&] {
            std::cerr.setstate(std::ios::failbit);  // its messages are not what is tested
            return app::runHeadless(app::parseOptions(args), FARM_TEST_ASSET_DIR) == 0;
        })) << args.back();
    }
    EXPECT_EQ(files(dir_),
              (std::vector<std::string>{"dump.script", "scripted.json", "state.json"}));
    for (const std::string& path : {dump, scripted}) {
        std::ifstream in(path);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the last dump") << path;
    }
}
