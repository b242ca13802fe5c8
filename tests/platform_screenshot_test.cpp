// The SDL renderer on the offscreen video driver (no display needed): a
// screenshot is a PNG of the last frame at the 1280 x 720 design size.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/log.hpp"
#include "platform/platform_log.hpp"
#include "platform/png_file.hpp"
#include "platform/sdl_render_backend.hpp"
#include "platform/sdl_window.hpp"

namespace {

// Width and height from a PNG's IHDR chunk; zeros when it is not a PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& path) {
    // A missing file needs no check of its own: the read below then fails and the function returns
    // zeros.
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    // A file shorter than 24 bytes sets the stream's fail state, so the test of `in` on the next
    // line also rejects a truncated header.
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
    // PNG stores its integers with the high byte first. Each byte is widened to 32 bits before the
    // larger shifts so that a high bit cannot land in the sign of an int. For 1280 the bytes are
    // 0, 0, 5, 0, which gives 5 << 8.
    auto be32 = [&](int at) {
        return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 |
               std::uint32_t{head[at + 2]} << 8 | head[at + 3];
    };
    // The 8-byte signature and the 8 bytes of IHDR length and type come first, so the width starts
    // at byte 16 and the height at byte 20. That is why 24 bytes are enough.
    return {be32(16), be32(20)};
}

// An offscreen window and renderer; false with the reason where none can start.
bool openOffscreen(const platform::PlatformLog& log, platform::SdlRenderBackend::Mode mode,
                   std::unique_ptr<platform::SdlWindow>& window,
                   std::unique_ptr<platform::SdlRenderBackend>& renderer, std::string& why) {
    // Both constructors report failure by throwing. Turning that into false and a reason lets the
    // callers skip the test on a machine without a usable video driver instead of failing it.
    try {
        // A window passed in is kept, and only an empty pointer gets a new one. If the renderer
        // then throws, the window stays with the caller.
        if (!window) {
            window = std::make_unique<platform::SdlWindow>(
                platform::SdlWindow::Options{.offscreen = true});
        }
        renderer =
            std::make_unique<platform::SdlRenderBackend>(*window, FARM_TEST_ASSET_DIR, log, mode);
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}

}  // namespace

TEST(OffscreenRenderer, ScreenshotIsTheLastFrameAtDesignSize) {
    engine::Log log;
    platform::PlatformLog platformLog;
    // Platform messages go to this log from here on, which is what lets the end of the test count
    // the warnings.
    platformLog.setTarget(&log);
    // Declared before the renderer, so it is destroyed after it. The renderer is built on this
    // window and must go first.
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<platform::SdlRenderBackend> renderer;
    if (std::string why; !openOffscreen(platformLog, platform::SdlRenderBackend::Mode::EveryFrame,
                                        window, renderer, why)) {
        GTEST_SKIP() << "no offscreen SDL renderer here: " << why;
    }
    // The skip above covers only a renderer that cannot start. One that starts as SDL's software
    // renderer fails here.
    EXPECT_NE(renderer->rendererName(), "software");

    // The process id keeps test processes that run at the same time from writing the same file.
    auto path = std::filesystem::temp_directory_path() /
                ("farm_shot_" + std::to_string(::getpid()) + ".png");
    EXPECT_FALSE(renderer->screenshot(path.string()));  // nothing rendered yet

    engine::DrawList list;
    list.clear = {0.2f, 0.6f, 0.3f, 1};
    // This texture is asked for many times: twice in one prepareTextures call and twice in each of
    // two rendered frames, six requests in all. The log must still mention it once.
    engine::SpriteDraw missing;
    missing.texture = "no_such_texture";
    missing.corners = {engine::Vec2{10, 10}, {60, 10}, {60, 60}, {10, 60}};
    missing.uvMax = {1, 1};
    list.items.push_back(missing);
    list.items.push_back(missing);
    engine::TextDraw text;
    // The text holds a character outside ASCII and a line break, so the frame also takes the
    // renderer through UTF-8 and more than one line.
    text.text = "Farm ★ 12\nsecond line";
    text.font = "Comfortaa-Bold";
    text.pixelHeight = 32;
    text.anchor = {640, 360};
    text.color = {1, 1, 1, 1};
    text.outline = {0, 0, 0, 1};
    list.items.push_back(text);
    renderer->prepareTextures({"no_such_texture", "no_such_texture"});
    renderer->render(list);
    renderer->render(list);

    ASSERT_TRUE(renderer->screenshot(path.string()));
    // The size comes from the file's header alone; no pixels are decoded in this test.
    EXPECT_EQ(pngSize(path.string()), std::make_pair(1280u, 720u));
    std::filesystem::remove(path);

    int warnings = 0;
    for (const auto& line : log.lines()) {
        if (line.text.find("no_such_texture") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1);  // once, not once a draw
}

TEST(PngFile, ReadsBackPixelForPixel) {
    struct Case {
        int width, height;
    };
    // One pixel, odd sizes, fewer rows than strips, and a full design-sized frame.
    const Case cases[] = {{1, 1}, {3, 2}, {17, 5}, {1280, 720}};
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::uint32_t noise = 12345;
    for (const auto& c : cases) {
        // At width 3 the rows start 14 bytes apart but hold only 9 bytes of pixels. A writer that
        // ignored the pitch would shift every row after the first.
        const int pitch = c.width * 3 + 5;  // padded rows, as SDL surfaces may have
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch) * c.height);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            // Flat runs with noise between them, like a game frame.
            noise = noise * 1103515245 + 12345;
            // Stretches of 97 bytes take turns, one of noise and two flat: bytes 0 to 96 are
            // noise, 97 to 290 are not. The top byte of the generator is used because its low bits
            // repeat after short periods.
            pixels[i] = (i / 97) % 3 == 0 ? static_cast<std::uint8_t>(noise >> 24)
                                          : static_cast<std::uint8_t>(i / 500);
        }
        auto path = std::filesystem::temp_directory_path() /
                    ("farm_png_" + std::to_string(::getpid()) + ".png");
        std::string problem;
        ASSERT_TRUE(
            platform::writeRgbPng(path.string(), c.width, c.height, pixels.data(), pitch, problem))
            << problem;
        // SDL_image reads the file back, so the writer is checked against a separate decoder and
        // not against its own idea of the format.
        SDL_Surface* read = IMG_Load(path.string().c_str());
        ASSERT_NE(read, nullptr) << IMG_GetError();
        // The decoder may choose another pixel layout. Converting to RGB24 gives three bytes a
        // pixel in the order they were written. The result is a new surface, so the first can be
        // freed at once.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(read);
        ASSERT_NE(rgb, nullptr);
        EXPECT_EQ(rgb->w, c.width);
        EXPECT_EQ(rgb->h, c.height);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y) {
            // The surface has its own pitch, which need not equal the one used for writing, so
            // each side steps by its own.
            const auto* got = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
            // Only width * 3 bytes are compared, which leaves out the padding. Each differing row
            // adds one, so the failure message tells how much of the picture is wrong.
            wrong += std::memcmp(got, pixels.data() + y * pitch,
                                 static_cast<std::size_t>(c.width) * 3) != 0;
        }
        EXPECT_EQ(wrong, 0) << c.width << " x " << c.height << ": rows that differ";
        SDL_FreeSurface(rgb);
        std::filesystem::remove(path);
    }
    std::string problem;
    std::uint8_t pixel[3] = {};
    // The directory does not exist, so the call must return false and put the path into the
    // problem text.
    EXPECT_FALSE(platform::writeRgbPng("/no/such/dir/x.png", 1, 1, pixel, 3, problem));
    EXPECT_NE(problem.find("/no/such/dir/x.png"), std::string::npos) << problem;
}

TEST(OffscreenRenderer, SpritesThatDoNotTouchShareDrawsAndOverlapsKeepTheirOrder) {
    engine::Log log;
    platform::PlatformLog platformLog;
    platformLog.setTarget(&log);
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<platform::SdlRenderBackend> renderer;
    if (std::string why; !openOffscreen(platformLog, platform::SdlRenderBackend::Mode::OnDemand,
                                        window, renderer, why)) {
        GTEST_SKIP() << "no offscreen SDL renderer here: " << why;
    }
    // Two opaque pictures, tinted so each leaves only its own channel.
    auto quad = [](const char* texture, float x0, float y0, float x1, float y1,
                   engine::Color tint) {
        engine::SpriteDraw s;
        s.texture = texture;
        s.corners = {engine::Vec2{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        s.uvMax = {1, 1};
        s.tint = tint;
        return s;
    };
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    engine::DrawList list;
    list.clear = {0, 0, 0, 1};
    // The blue quad covers 200 to 400 of the first red one, and the third quad covers 500 to 600
    // of the blue. The third therefore cannot join the first red draw without sliding under the
    // blue, while the fourth is free to join a red draw.
    list.items.push_back(quad("bg_field", 0, 0, 400, 400, red));
    list.items.push_back(quad("bg_menu", 200, 200, 600, 600, blue));
    list.items.push_back(quad("bg_field", 500, 500, 700, 700, red));   // over the blue one
    list.items.push_back(quad("bg_field", 900, 100, 1000, 200, red));  // touches nothing
    renderer->render(list);
    auto path = std::filesystem::temp_directory_path() /
                ("farm_batches_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer->screenshot(path.string()));
    // Red, blue, then red again with the lone quad: three draws, not four.
    EXPECT_EQ(renderer->drawCalls(), 3u);

    SDL_Surface* read = IMG_Load(path.string().c_str());
    ASSERT_NE(read, nullptr) << IMG_GetError();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(read);
    // The surface's row 0 is the top, while design y runs up from the bottom, so y = 100 reads row
    // 619. Each pixel is three bytes.
    auto at = [rgb](int x, int y) {  // design pixels, y up
        const auto* p =
            static_cast<const std::uint8_t*>(rgb->pixels) + (719 - y) * rgb->pitch + x * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The other channels must be exactly zero, which the tints and the black background allow. The
    // remaining one need only be above zero, since its value depends on the picture.
    auto onlyRed = [](std::array<int, 3> c) { return c[0] > 0 && c[1] == 0 && c[2] == 0; };
    auto onlyBlue = [](std::array<int, 3> c) { return c[0] == 0 && c[1] == 0 && c[2] > 0; };
    // (550, 550) lies in both the blue and the later red quad, and (350, 350) in both the first
    // red and the blue. These two points show the order; the other two show that the lone quad and
    // the first red one were drawn at all.
    EXPECT_TRUE(onlyRed(at(550, 550))) << "the front red quad stays over the blue one";
    EXPECT_TRUE(onlyBlue(at(350, 350))) << "the blue quad stays over the back red one";
    EXPECT_TRUE(onlyRed(at(950, 150)));
    EXPECT_TRUE(onlyRed(at(100, 100)));
    SDL_FreeSurface(rgb);
    std::filesystem::remove(path);
}

TEST(OffscreenRenderer, PicturesSharingAPageLookAsTheyDoAlone) {
    engine::Log log;
    platform::PlatformLog platformLog;
    platformLog.setTarget(&log);
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<platform::SdlRenderBackend> alone, shared;
    if (std::string why; !openOffscreen(platformLog, platform::SdlRenderBackend::Mode::OnDemand,
                                        window, alone, why)) {
        GTEST_SKIP() << "no offscreen SDL renderer here: " << why;
    }
    const std::vector<std::string> pictures{"coin", "energy", "product_egg"};
    engine::DrawList list;
    list.clear = {0.3f, 0.5f, 0.2f, 1};
    // The three pictures take turns, so neighbours always differ in texture. Sizes grow from 40 to
    // 160 at steps of 110, so the real overlaps come at the right: sprite 5 spans 650 to 765 and
    // sprite 6 starts at 760.
    for (int i = 0; i < 9; ++i) {
        engine::SpriteDraw s;
        s.texture = pictures[static_cast<std::size_t>(i) % pictures.size()];
        const float x = 100 + 110.0f * i, size = 40 + 15.0f * i;
        // Every other one mirrored, and overlapping its neighbours.
        s.corners = {
            engine::Vec2{x, 300}, {x + size, 300}, {x + size, 300 + size}, {x, 300 + size}};
        // Swapping left and right corners while the texture window stays the same mirrors the
        // picture.
        if (i % 2) std::swap(s.corners[0], s.corners[1]), std::swap(s.corners[2], s.corners[3]);
        // Sprite 4 shows only the right half of its picture, so one cut runs through the inside of
        // an image and not along its edge.
        s.uvMin = {i == 4 ? 0.5f : 0, 0};
        s.uvMax = {1, 1};
        list.items.push_back(s);
    }
    // The list is captured by reference, so each call draws what it holds at that moment. The
    // caller owns the returned surface, which is null if the file could not be read back.
    auto shoot = [&list](platform::SdlRenderBackend& r, const std::string& tag) {
        auto path = std::filesystem::temp_directory_path() /
                    ("farm_page_" + tag + std::to_string(::getpid()) + ".png");
        r.render(list);
        EXPECT_TRUE(r.screenshot(path.string()));
        SDL_Surface* read = IMG_Load(path.string().c_str());
        SDL_Surface* rgb =
            read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
        if (read) SDL_FreeSurface(read);
        std::filesystem::remove(path);
        return rgb;
    };
    // One picture a screenshot: each is decoded on its own and stands alone.
    const engine::DrawList all = list;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Items 0 to 2 carry the three different pictures, so each turn leaves one sprite with a
        // picture not drawn before. The clear colour stays.
        list.items.assign(all.items.begin() + static_cast<std::ptrdiff_t>(i),
                          all.items.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        // SDL_FreeSurface accepts null, so a failed shot is reported by the check inside the
        // lambda and does not crash here.
        SDL_FreeSurface(shoot(*alone, "one"));
    }
    list = all;
    SDL_Surface* a = shoot(*alone, "alone");
    EXPECT_GT(alone->drawCalls(), 1u);  // three pictures taking turns
    // The first renderer goes before the second is made, so the window never has two at once. The
    // surface already taken is ordinary memory and outlives it.
    alone.reset();
    shared = std::make_unique<platform::SdlRenderBackend>(
        *window, FARM_TEST_ASSET_DIR, platformLog, platform::SdlRenderBackend::Mode::OnDemand);
    // Decoded together for the saved frame: they share a page.
    SDL_Surface* b = shoot(*shared, "shared");
    // With one texture for all nine sprites, even overlapping ones fit in a single draw, because
    // their order inside it is kept.
    EXPECT_EQ(shared->drawCalls(), 1u);
    ASSERT_TRUE(a && b);
    int worst = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w * 3; ++x) {
            const int pa = static_cast<const std::uint8_t*>(a->pixels)[y * a->pitch + x];
            const int pb = static_cast<const std::uint8_t*>(b->pixels)[y * b->pitch + x];
            // Keeps the largest difference in any single channel, so one bad pixel is enough to
            // fail and cannot be averaged away.
            worst = std::max(worst, std::abs(pa - pb));
        }
    }
    EXPECT_LE(worst, 2) << "a page's neighbours or edges show through";
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}
