// Feeding presses and releases as a phone reports them, shared by the
// desktop and browser input.
#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "platform/press_release.hpp"

namespace {

using Kind = platform::PressRelease::Kind;

TEST(PressRelease, AReleaseInThePressFrameComesTheFrameAfter) {
    struct Case {
        Kind kind;
        int id;
    };
    for (const Case c : {Case{Kind::Finger, 0}, Case{Kind::Mouse, 0},
                         Case{Kind::Key, static_cast<int>(engine::Key::Space)}}) {
        engine::Input input;
        platform::PressRelease feed;
        auto held = [&] {
            return c.kind == Kind::Key ? input.key(engine::Key::Space) : input.mouseButton(0);
        };
        auto released = [&] {
            return c.kind == Kind::Key ? input.keyUp(engine::Key::Space) : input.mouseButtonUp(0);
        };
        input.beginFrame();
        feed.beginFrame(input);
        feed.press(input, c.kind, c.id, {10, 20});
        feed.release(input, c.kind, c.id, {10, 20});  // a quick tap
        EXPECT_TRUE(held()) << static_cast<int>(c.kind);
        EXPECT_FALSE(released()) << static_cast<int>(c.kind);
        input.beginFrame();
        feed.beginFrame(input);
        EXPECT_TRUE(released()) << static_cast<int>(c.kind);
        EXPECT_FALSE(held()) << static_cast<int>(c.kind);
        // A release in a later frame than its press arrives at once.
        input.beginFrame();
        feed.beginFrame(input);
        feed.press(input, c.kind, c.id, {});
        input.beginFrame();
        feed.beginFrame(input);
        feed.release(input, c.kind, c.id, {});
        EXPECT_TRUE(released()) << static_cast<int>(c.kind);
    }
}

TEST(PressRelease, FingersGetTheLowestFreeNumber) {
    platform::PressRelease feed;
    EXPECT_EQ(feed.fingerFor(9001), 0);
    EXPECT_EQ(feed.fingerFor(42), 1);
    EXPECT_EQ(feed.fingerFor(9001), 0);  // the same finger keeps its number
    feed.fingerGone(9001);
    EXPECT_EQ(feed.fingerFor(7), 0);
    EXPECT_EQ(feed.fingerFor(8), 2);
}

}  // namespace
