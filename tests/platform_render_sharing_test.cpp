// The renderer parts the desktop and the browser share: texture pages, draw
// merging and where text lines go.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/draw_batcher.hpp"
#include "platform/page_packer.hpp"
#include "platform/text_layout.hpp"

namespace {

using platform::DrawRect;
using platform::PageImage;
using platform::PagePlan;

TEST(PagePlanning, ImagesNeverOverlapAndStayInsideTheirPage) {
    std::vector<PageImage> images;
    // Enough 300-pixel images to need a second page, with mixed heights.
    for (std::size_t i = 0; i < 120; ++i) {
        images.push_back({i, 300, 100 + static_cast<int>(i % 5) * 40});
    }
    std::vector<std::size_t> alone;
    const std::vector<PagePlan> pages = platform::planPages(images, alone);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_TRUE(alone.empty());
    std::size_t placed = 0;
    for (const PagePlan& page : pages) {
        EXPECT_LE(page.height, platform::kPageSize);
        for (std::size_t a = 0; a < page.placed.size(); ++a) {
            const auto& p = page.placed[a];
            const PageImage& im = images[p.index];
            const int pad = platform::kPagePadding;
            EXPECT_GE(p.x - pad, 0);
            EXPECT_GE(p.y - pad, 0);
            EXPECT_LE(p.x + im.width + pad, platform::kPageSize);
            EXPECT_LE(p.y + im.height + pad, page.height);
            const DrawRect ra{float(p.x - pad), float(p.y - pad), float(p.x + im.width + pad),
                              float(p.y + im.height + pad)};
            for (std::size_t b = a + 1; b < page.placed.size(); ++b) {
                const auto& q = page.placed[b];
                const PageImage& jm = images[q.index];
                const DrawRect rb{float(q.x - pad), float(q.y - pad), float(q.x + jm.width + pad),
                                  float(q.y + jm.height + pad)};
                EXPECT_FALSE(ra.meets(rb)) << p.index << " and " << q.index << " overlap";
            }
        }
        placed += page.placed.size();
    }
    EXPECT_EQ(placed, images.size());
}

TEST(PagePlanning, LargeAndLoneImagesStandAlone) {
    struct Case {
        const char* what;
        std::vector<PageImage> images;
        std::vector<std::size_t> alone;
        std::size_t pages;
    };
    const Case cases[] = {
        {"one small image", {{0, 64, 64}}, {0}, 0},
        {"too wide", {{0, 513, 64}, {1, 64, 64}, {2, 64, 64}}, {0}, 1},
        {"too tall", {{0, 64, 600}, {1, 64, 64}}, {0, 1}, 0},
        {"two small", {{0, 64, 64}, {1, 512, 512}}, {}, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::size_t> alone;
        const auto pages = platform::planPages(c.images, alone);
        EXPECT_EQ(alone, c.alone) << c.what;
        EXPECT_EQ(pages.size(), c.pages) << c.what;
    }
}

TEST(PagePlanning, CopyRepeatsTheEdgePixelsAround) {
    // A 2 x 2 image into a 6 x 6 page at (2, 2): the ring is its edge pixels.
    const std::uint32_t image[4] = {1, 2, 3, 4};
    std::vector<std::uint32_t> page(36, 0);
    platform::copyPadded(image, 2, 2, 2 * 4, page.data(), 6 * 4, 2, 2);
    const std::vector<std::uint32_t> expected = {
        1, 1, 1, 2, 2, 2,  //
        1, 1, 1, 2, 2, 2,  //
        1, 1, 1, 2, 2, 2,  //
        3, 3, 3, 4, 4, 4,  //
        3, 3, 3, 4, 4, 4,  //
        3, 3, 3, 4, 4, 4,
    };
    EXPECT_EQ(page, expected);
}

struct V {
    float x;
};
using Batcher = platform::DrawBatcher<int, V>;

std::vector<std::pair<int, std::size_t>> batchesOf(const Batcher& b) {
    std::vector<std::pair<int, std::size_t>> out;  // texture, quads (text: 0)
    for (const auto& batch : b)
        out.emplace_back(batch.texture, batch.text ? 0 : batch.quads.size());
    return out;
}

TEST(DrawMerging, SpritesJoinTheirTexturesBatchUnlessSomethingBetweenCoversThem) {
    const V quad[4] = {{0}, {0}, {0}, {0}};
    Batcher b;
    b.addSprite(1, {0, 0, 10, 10}, quad);
    b.addSprite(2, {20, 0, 30, 10}, quad);  // beside it
    b.addSprite(1, {40, 0, 50, 10}, quad);  // joins texture 1: nothing covers it
    b.addSprite(2, {5, 5, 15, 15}, quad);   // over the first 1: joins texture 2's batch
    b.addSprite(1, {8, 8, 12, 12}, quad);   // over that 2: must come after it
    EXPECT_EQ(batchesOf(b), (std::vector<std::pair<int, std::size_t>>{{1, 2}, {2, 2}, {1, 1}}));
    b.clear();
    b.addSprite(1, {0, 0, 10, 10}, quad);
    b.addText(7, {0, 0, 100, 20});            // a line of text over it
    b.addSprite(1, {50, 5, 60, 15}, quad);    // under the text's box: keeps the order
    b.addSprite(1, {200, 0, 210, 10}, quad);  // clear of the text: joins the later batch
    EXPECT_EQ(batchesOf(b), (std::vector<std::pair<int, std::size_t>>{{1, 1}, {7, 0}, {1, 2}}));
    EXPECT_EQ(b.begin()[2].indices, (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
}

TEST(SpritePlacement, CornersSampleTheirWindowOfAPageWithRowsRunningDown) {
    const auto box = platform::Letterbox::fit(1280, 720);
    engine::SpriteDraw sprite;
    sprite.corners = {engine::Vec2{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    sprite.uvMin = {0, 0};
    sprite.uvMax = {1, 1};
    // The picture sits in the page's window (0.5, 0.25)-(0.75, 0.5).
    const auto quad = platform::spriteQuad(sprite, box, 0.5f, 0.25f, 0.75f, 0.5f);
    const engine::Vec2 at[4] = {{0, 720}, {100, 720}, {100, 670}, {0, 670}};
    // The picture's bottom row is the window's last: v = 0 samples y1.
    const engine::Vec2 uv[4] = {{0.5f, 0.5f}, {0.75f, 0.5f}, {0.75f, 0.25f}, {0.5f, 0.25f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad.corners[i].x, at[i].x) << i;
        EXPECT_FLOAT_EQ(quad.corners[i].y, at[i].y) << i;
        EXPECT_FLOAT_EQ(quad.uv[i].x, uv[i].x) << i;
        EXPECT_FLOAT_EQ(quad.uv[i].y, uv[i].y) << i;
    }
    EXPECT_FLOAT_EQ(quad.bounds.x0, 0);
    EXPECT_FLOAT_EQ(quad.bounds.y0, 670);
    EXPECT_FLOAT_EQ(quad.bounds.x1, 100);
    EXPECT_FLOAT_EQ(quad.bounds.y1, 720);
    // Mirrored (uvMin.x > uvMax.x), the left corners sample the right edge.
    sprite.uvMin.x = 1;
    sprite.uvMax.x = 0;
    const auto mirrored = platform::spriteQuad(sprite, box, 0.5f, 0.25f, 0.75f, 0.5f);
    EXPECT_FLOAT_EQ(mirrored.uv[0].x, 0.75f);
    EXPECT_FLOAT_EQ(mirrored.uv[1].x, 0.5f);
}

TEST(TextPlacement, LinesAreCentredOnTheAnchorAndAligned) {
    const auto box = platform::Letterbox::fit(2560, 1440, 1280, 720);  // scale 2
    engine::TextDraw text;
    text.pixelHeight = 20;
    text.anchor = {100, 360};
    EXPECT_EQ(platform::textPixels(text, box), 40);
    EXPECT_EQ(platform::splitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    struct Case {
        int align;
        std::size_t line, count;
        DrawRect expected;
    };
    const Case cases[] = {
        {0, 0, 1, {200, 700, 300, 740}},  // left: starts at the anchor
        {1, 0, 1, {150, 700, 250, 740}},  // centre
        {2, 0, 1, {100, 700, 200, 740}},  // right: ends at the anchor
        {1, 0, 2, {150, 680, 250, 720}},  // the first of two sits half a line higher
        {1, 1, 2, {150, 720, 250, 760}},
    };
    for (const Case& c : cases) {
        text.align = c.align;
        const DrawRect r = platform::lineRect(text, c.line, c.count, box, 100, 40);
        EXPECT_FLOAT_EQ(r.x0, c.expected.x0) << c.align << ' ' << c.line;
        EXPECT_FLOAT_EQ(r.y0, c.expected.y0) << c.align << ' ' << c.line;
        EXPECT_FLOAT_EQ(r.x1, c.expected.x1) << c.align << ' ' << c.line;
        EXPECT_FLOAT_EQ(r.y1, c.expected.y1) << c.align << ' ' << c.line;
    }
}

}  // namespace
