// Desktop device services: only web and store links open, screenshots stay
// inside the data folder, and the letterbox maps window points to design ones.
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "platform/letterbox.hpp"
#include "platform/platform_log.hpp"
#include "platform/sdl_device.hpp"

namespace {

// Looks for the text anywhere within a line, so callers need not know the full wording; an empty
// log gives false.
bool logHas(const engine::Log& log, const std::string& text) {
    for (const auto& line : log.lines()) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST(UrlPolicy, OnlyWebAndStoreLinksAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    for (Case c : {Case{"https://example.org/farm", true}, Case{"http://example.org", true},
                   Case{"HTTPS://EXAMPLE.ORG", true}, Case{"market://details?id=com.farm", true},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"mailto:someone@example.org", false}, Case{"ftp://example.org", false},
                   Case{"/usr/bin/xterm", false}, Case{"https", false}, Case{"https:", false},
                   Case{"", false}, Case{":https://x", false}, Case{"xdg-open https://x", false}}) {
        EXPECT_EQ(platform::isAllowedUrl(c.url), c.allowed) << c.url;
    }
}

TEST(SdlDevice, RefusesANonWebUrlWithALogLine) {
    engine::Log log;
    platform::PlatformLog platformLog;
    // The device logs through platformLog, so the target is set before any call whose line the
    // test looks for.
    platformLog.setTarget(&log);
    platform::SdlDevice device("/tmp/farm-data", platformLog);
    EXPECT_FALSE(device.openUrl("file:///etc/passwd"));
    EXPECT_TRUE(logHas(log, "file:///etc/passwd"));
}

TEST(SdlDevice, ScreenshotNamesMustBePlainFileNames) {
    engine::Log log;
    platform::PlatformLog platformLog;
    platformLog.setTarget(&log);
    platform::SdlDevice device("/tmp/farm-data", platformLog);

    // Both kinds of slash, the parent folder and the empty name are refused, and a refused name
    // leaves no request behind to be taken.
    for (const char* bad :
         {"../gameshot.png", "shots/gameshot.png", "/tmp/gameshot.png", "..", "", "a\\b.png"}) {
        device.captureScreenshot(bad);
        EXPECT_FALSE(device.takeScreenshotRequest().has_value()) << bad;
    }
    EXPECT_TRUE(logHas(log, "../gameshot.png"));

    device.captureScreenshot("gameshot.png");
    // The request is the data folder joined with the name; taking it also clears it.
    EXPECT_EQ(device.takeScreenshotRequest(), "/tmp/farm-data/gameshot.png");
    EXPECT_FALSE(device.takeScreenshotRequest().has_value());  // served once
}

TEST(Letterbox, KeepsTheAspectWithCentredBars) {
    struct Case {
        float w, h, scale, offsetX, offsetY;
    };
    // The smaller of the two ratios sets the scale, and the space left over is split evenly. For
    // 1000x720 the scale is 1000/1280 = 0.78125, the picture is 562.5 high, and each bar is (720 -
    // 562.5) / 2 = 78.75.
    for (Case c :
         {Case{1280, 720, 1, 0, 0}, Case{1920, 1080, 1.5f, 0, 0}, Case{1280, 800, 1, 0, 40},
          Case{1000, 720, 0.78125f, 0, 78.75f}, Case{2000, 720, 1, 360, 0}}) {
        auto box = platform::Letterbox::fit(c.w, c.h, 1280, 720);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY) << c.w << "x" << c.h;
    }
}

// The game shows on the whole window from 4:3 to 21:9 and keeps bars beyond.
TEST(Letterbox, ShowsTheWholeWindowFromFourByThreeToTwentyOneByNine) {
    struct Case {
        float w, h, x, y, width, height;
    };
    // At 3440x1080 the widest picture is 1080 * 21/9 = 2520, which leaves 460 on each side. At
    // 1000x1000 the tallest is 1000 * 3/4 = 750, with 125 above and below. The first three windows
    // lie within the range and are filled.
    for (Case c : {Case{1280, 720, 0, 0, 1280, 720}, Case{2340, 1080, 0, 0, 2340, 1080},
                   Case{1024, 768, 0, 0, 1024, 768}, Case{3440, 1080, 460, 0, 2520, 1080},
                   Case{1000, 1000, 0, 125, 1000, 750}}) {
        auto box = platform::Letterbox::fit(c.w, c.h, 1280, 720);
        const auto shown = box.shownArea(c.w, c.h);
        EXPECT_NEAR(shown.x, c.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(shown.y, c.y, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(shown.width, c.width, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(shown.height, c.height, 0.01f) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, WindowPointsMapToDesignPointsWithYUp) {
    // A wide window: 1.5x scale, 240-pixel bars left and right.
    auto box = platform::Letterbox::fit(2400, 1080, 1280, 720);
    // Window y grows downwards, so the window's bottom edge, 1080, becomes design y 0.
    engine::Vec2 bottomLeft = box.windowToDesign(240, 1080);
    EXPECT_FLOAT_EQ(bottomLeft.x, 0);
    EXPECT_FLOAT_EQ(bottomLeft.y, 0);
    // The right edge of the picture is 240 + 1280 * 1.5 = 2160.
    engine::Vec2 topRight = box.windowToDesign(2160, 0);
    EXPECT_FLOAT_EQ(topRight.x, 1280);
    EXPECT_FLOAT_EQ(topRight.y, 720);
    // Points in a bar are not clamped: (100 - 240) / 1.5 is about -93, which callers can tell from
    // a point on the picture.
    engine::Vec2 inBar = box.windowToDesign(100, 540);
    EXPECT_LT(inBar.x, 0);

    // The way there and back rounds twice in float, hence the tolerance.
    engine::Vec2 back = box.designToWindow(box.windowToDesign(777, 333));
    EXPECT_NEAR(back.x, 777, 1e-3);
    EXPECT_NEAR(back.y, 333, 1e-3);
}

}  // namespace
