// The CPU rasteriser of headless pictures on pictures small enough to check
// pixel by pixel: which pixels a quad covers, which way round its texture
// lands (mirrored and turned quads), tint and blending, and the shown area.
// (Whole shipped frames are held to the OpenGL renderer's in
// platform_software_frame_test.cpp.)
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/software_canvas.hpp"

namespace {

using engine::Vec2;

constexpr std::uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff,
                        kWhite = 0xffffffff;

// Red green / blue white, two by two texels.
const std::vector<std::uint32_t> kChecker = {kRed, kGreen, kBlue, kWhite};
const platform::ArgbView kCheckerView{2, 2, 2, kChecker.data()};
constexpr std::uint8_t kPlain[4] = {255, 255, 255, 255};

// The finished picture's pixel as 0xRRGGBB.
std::uint32_t at(const std::uint8_t* rows, int width, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return std::uint32_t{rows[i]} << 16 | std::uint32_t{rows[i + 1]} << 8 | rows[i + 2];
}

TEST(SoftwareCanvas, AQuadCoversThePixelsWhoseCentresItHoldsTheRightWayRound) {
    // The checker on 4 x 4 pixels at (2, 2): each texel a 2 x 2 block, whose
    // inner pixels show it unmixed. Corners: first, its neighbours, opposite.
    struct Case {
        const char* name;
        Vec2 corners[4];
        std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"upright", {{2, 2}, {6, 2}, {6, 6}, {2, 6}}, kRed, kGreen, kBlue, kWhite},
        {"mirrored", {{6, 2}, {2, 2}, {2, 6}, {6, 6}}, kGreen, kRed, kWhite, kBlue},
        {"upside down", {{2, 6}, {6, 6}, {6, 2}, {2, 2}}, kBlue, kWhite, kRed, kGreen},
        {"turned a quarter", {{6, 2}, {6, 6}, {2, 6}, {2, 2}}, kBlue, kRed, kWhite, kGreen},
    };
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Case& c : cases) {
        platform::SoftwareCanvas canvas(8, 8);
        canvas.clear(0x101010, 0, 0, 8, 8);
        canvas.drawQuad(c.corners, uv, kCheckerView, kPlain);
        const std::uint8_t* rows = canvas.packRgbRows();
        // Texel centres land on the block corners: sample just inside each
        // block's outer corner pixel, where the edge clamp keeps it unmixed.
        EXPECT_EQ(at(rows, 8, 2, 2), c.topLeft & 0xffffff) << c.name;
        EXPECT_EQ(at(rows, 8, 5, 2), c.topRight & 0xffffff) << c.name;
        EXPECT_EQ(at(rows, 8, 2, 5), c.bottomLeft & 0xffffff) << c.name;
        EXPECT_EQ(at(rows, 8, 5, 5), c.bottomRight & 0xffffff) << c.name;
        // Nothing outside the quad.
        for (int i = 0; i < 8; ++i) {
            for (const auto& [x, y] :
                 {std::pair{i, 1}, std::pair{i, 6}, std::pair{1, i}, std::pair{6, i}}) {
                EXPECT_EQ(at(rows, 8, x, y), 0x101010u) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(SoftwareCanvas, TintAndAlphaBlendOverWhatIsThereAndTheBarsStayBlack) {
    const std::vector<std::uint32_t> white = {kWhite};
    const std::vector<std::uint32_t> halfClear = {0x80ffffff};
    const Vec2 whole[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Case {
        const char* name;
        const std::vector<std::uint32_t>* texels;
        std::uint8_t tint[4];
        std::uint32_t expected;  // over blue
    };
    const Case cases[] = {
        {"plain white", &white, {255, 255, 255, 255}, 0xffffff},
        {"tinted red", &white, {255, 0, 0, 255}, 0xff0000},
        {"half alpha by tint", &white, {255, 0, 0, 128}, 0x80007f},
        {"half alpha in the texture", &halfClear, {255, 255, 255, 255}, 0x8080ff},
        {"clear", &white, {255, 255, 255, 0}, 0x0000ff},
    };
    for (const Case& c : cases) {
        platform::SoftwareCanvas canvas(6, 4);
        // The shown area is the middle four columns; the bars stay black.
        canvas.clear(0x0000ff, 1, 0, 4, 4);
        canvas.drawQuad(whole, uv, {1, 1, 1, c.texels->data()}, c.tint);
        const std::uint8_t* rows = canvas.packRgbRows();
        EXPECT_EQ(at(rows, 6, 2, 2), c.expected) << c.name;
        EXPECT_EQ(at(rows, 6, 0, 2), 0u) << c.name;
        EXPECT_EQ(at(rows, 6, 5, 2), 0u) << c.name;
    }
}

}  // namespace
