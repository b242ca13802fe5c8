// The SDL renderer on the offscreen video driver (no display needed): a
// screenshot is a PNG of the last frame at the 1280 x 720 design size.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/log.hpp"
#include "platform/platform_log.hpp"
#include "platform/sdl_render_backend.hpp"
#include "platform/sdl_window.hpp"

namespace {

// Width and height from a PNG's IHDR chunk; zeros when it is not a PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
    auto be32 = [&](int at) {
        return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 |
               std::uint32_t{head[at + 2]} << 8 | head[at + 3];
    };
    return {be32(16), be32(20)};
}

TEST(OffscreenRenderer, ScreenshotIsTheLastFrameAtDesignSize) {
    engine::Log log;
    platform::PlatformLog platformLog;
    platformLog.setTarget(&log);
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<platform::SdlRenderBackend> renderer;
    try {
        window =
            std::make_unique<platform::SdlWindow>(platform::SdlWindow::Options{.offscreen = true});
        renderer = std::make_unique<platform::SdlRenderBackend>(*window, FARM_TEST_ASSET_DIR,
                                                                platformLog, false);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no offscreen SDL renderer here: " << e.what();
    }
    EXPECT_NE(renderer->rendererName(), "software");

    auto path = std::filesystem::temp_directory_path() /
                ("farm_shot_" + std::to_string(::getpid()) + ".png");
    EXPECT_FALSE(renderer->screenshot(path.string()));  // nothing rendered yet

    engine::DrawList list;
    list.clear = {0.2f, 0.6f, 0.3f, 1};
    engine::SpriteDraw missing;
    missing.texture = "no_such_texture";
    missing.corners = {engine::Vec2{10, 10}, {60, 10}, {60, 60}, {10, 60}};
    missing.uvMax = {1, 1};
    list.items.push_back(missing);
    list.items.push_back(missing);
    engine::TextDraw text;
    text.text = "Farm ★ 12\nsecond line";
    text.font = "Comfortaa-Bold";
    text.pixelHeight = 32;
    text.anchor = {640, 360};
    text.color = {1, 1, 1, 1};
    text.outline = {0, 0, 0, 1};
    list.items.push_back(text);
    renderer->render(list);
    renderer->render(list);

    ASSERT_TRUE(renderer->screenshot(path.string()));
    EXPECT_EQ(pngSize(path.string()), std::make_pair(1280u, 720u));
    std::filesystem::remove(path);

    int warnings = 0;
    for (const auto& line : log.lines()) {
        if (line.text.find("no_such_texture") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1);  // once, not once a draw
}

}  // namespace
