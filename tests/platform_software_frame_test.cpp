// Headless screenshots are drawn on the CPU by the game's own rasteriser
// (SoftwareCanvas), with no window and no OpenGL. The same run's picture from the offscreen OpenGL
// renderer (the one a window plays on) is the reference: shipped scenes as
// they ship, at the design size and a phone's, must match it within a stated
// tolerance, which a missing tint, a lost sprite, a flipped or shifted
// picture or a wrong blend all break.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.hpp"
#include "app/headless_run.hpp"
#include "platform/sdl_render_backend.hpp"
#include "platform/sdl_window.hpp"

namespace {

namespace fs = std::filesystem;

// How close the CPU's picture must come to OpenGL's: on average over every
// channel of every pixel (measured: 0.02 to 0.13 levels of 255), and in how
// many pixels any channel is off by more than a quarter of its range
// (measured: at most 2 in a million). Both come from sprite and glyph edges,
// which the two renderers round a little differently; a missing tint, sprite
// or blend, or a picture off by one pixel, moves whole areas, far beyond these.
constexpr double kMeanLevels = 1.0;
constexpr double kFarOffShare = 0.001;

class OpenGlPictures final : public app::PictureRenderer {
public:
    OpenGlPictures(const app::AppOptions& options, const std::string& assetDir,
                   platform::PlatformLog& log)
        : window_(platform::SdlWindow::Options{.offscreen = true}),
          renderer_(window_, assetDir, log, platform::SdlRenderBackend::Mode::OnDemand) {
        if (options.screen)
            renderer_.setScreenshotSize(options.screen->first, options.screen->second);
    }
    engine::RenderBackend& renderer() override { return renderer_; }

private:
    platform::SdlWindow window_;
    platform::SdlRenderBackend renderer_;
};

std::unique_ptr<app::PictureRenderer> openGl(const app::AppOptions& options,
                                             const std::string& assetDir,
                                             platform::PlatformLog& log) {
    return std::make_unique<OpenGlPictures>(options, assetDir, log);
}

SDL_Surface* readRgb(const fs::path& path) {
    SDL_Surface* read = IMG_Load(path.string().c_str());
    SDL_Surface* rgb = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    if (read) SDL_FreeSurface(read);
    return rgb;
}

struct Difference {
    double mean = 0, farOff = 0;
};

Difference compare(const SDL_Surface& a, const SDL_Surface& b) {
    double sum = 0;
    std::size_t far = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* pa = static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch;
        const auto* pb = static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch;
        for (int x = 0; x < a.w; ++x) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(pa[x * 3 + c] - pb[x * 3 + c]);
                sum += d;
                worst = std::max(worst, d);
            }
            if (worst > 64) ++far;
        }
    }
    const double pixels = static_cast<double>(a.w) * a.h;
    return {sum / (pixels * 3), static_cast<double>(far) / pixels};
}

struct Case {
    const char* name;
    std::vector<std::string> args;  // after --headless
};

class SoftwareFrame : public ::testing::TestWithParam<Case> {};

TEST_P(SoftwareFrame, MatchesTheOpenGlFrameWithinTheTolerance) {
    const Case& c = GetParam();
    const fs::path dir = fs::temp_directory_path() /
                         ("farm_software_frame_" + std::to_string(::getpid()) + "_" + c.name);
    fs::create_directories(dir);
    auto shoot = [&](const char* tag, app::PictureRendererMaker maker) {
        std::vector<std::string> args{"--headless", "--data", dir.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const fs::path shot = dir / (std::string(tag) + ".png");
        args.insert(args.end(), {"--screenshot", shot.string()});
        ::testing::internal::CaptureStderr();
        const int code = app::runHeadlessWith(app::parseOptions(args), FARM_TEST_ASSET_DIR, maker);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 0) << err;
        return readRgb(shot);
    };
    SDL_Surface* reference = shoot("opengl", &openGl);
    if (!reference) {
        fs::remove_all(dir);
        GTEST_SKIP() << "no offscreen OpenGL renderer here to compare with";
    }
    // What a headless run of the game draws its pictures with.
    SDL_Surface* software = nullptr;
    {
        std::vector<std::string> args{"--headless", "--data", dir.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const fs::path shot = dir / "software.png";
        args.insert(args.end(), {"--screenshot", shot.string()});
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(app::runHeadless(app::parseOptions(args), FARM_TEST_ASSET_DIR), 0);
        ::testing::internal::GetCapturedStderr();
        software = readRgb(shot);
    }
    ASSERT_NE(software, nullptr);
    ASSERT_EQ(software->w, reference->w);
    ASSERT_EQ(software->h, reference->h);
    const Difference d = compare(*software, *reference);
    EXPECT_LE(d.mean, kMeanLevels) << "mean difference in levels of 255";
    EXPECT_LE(d.farOff, kFarOffShare) << "share of pixels far off";
    SDL_FreeSurface(reference);
    SDL_FreeSurface(software);
    fs::remove_all(dir);
}

const std::string kRun =
    std::string(FARM_SOURCE_DIR) + "/tools/bot/replays/GameLevel-23.seed-1.script";

INSTANTIATE_TEST_SUITE_P(
    ShippedScenes, SoftwareFrame,
    ::testing::Values(Case{"first_level_start", {"--scene", "GameLevel-01"}},
                      Case{"first_level_phone",
                           {"--scene", "GameLevel-01", "--screen", "2340x1080"}},
                      Case{"menu", {"--scene", "Menu"}}, Case{"map", {"--scene", "Map"}},
                      Case{"level_won_phone",
                           {"--scene", "GameLevel-23", "--seed", "1", "--script", kRun, "--screen",
                            "2340x1080"}}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

}  // namespace
