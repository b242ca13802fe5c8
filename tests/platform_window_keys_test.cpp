// The window's own events on the desktop: focus and background changes are
// passed on, and F11 or Alt+Enter switch full screen without reaching the game.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/input.hpp"
#include "platform/headless_device.hpp"
#include "platform/sdl_input.hpp"
#include "platform/sdl_window.hpp"
#include "platform/window_fit.hpp"

namespace {

// Only queues the event; nothing sees it until the next poll().
void pushKey(SDL_Keycode key, Uint16 mod, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

void pushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

class WindowKeys : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            window = std::make_unique<platform::SdlWindow>(
                platform::SdlWindow::Options{.offscreen = true});
        } catch (const std::exception& e) {
            // Returns from SetUp as well, so no input is built on a window that does not exist,
            // and the test body is not run.
            GTEST_SKIP() << "no offscreen SDL video: " << e.what();
        }
        input = std::make_unique<platform::SdlInput>(*window);
        poll();  // whatever SDL queued on opening
        (void)input->takeFocusChange();
    }
    void poll() {
        game.beginFrame();
        input->pollEvents(game, device);
    }

    // Declared before the input that is built on it, so it is destroyed after it.
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<platform::SdlInput> input;
    engine::Input game;
    platform::HeadlessDevice device{"/tmp"};
};

TEST_F(WindowKeys, FocusAndBackgroundChangesArePassedOnOnce) {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Two events in one poll still give one change, and taking it clears it, so the second take
    // finds nothing.
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    poll();
    EXPECT_EQ(input->takeFocusChange(), std::optional<bool>(false));
    EXPECT_EQ(input->takeFocusChange(), std::nullopt);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    poll();
    EXPECT_EQ(input->takeFocusChange(), std::optional<bool>(true));
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&background);
    poll();
    // Going to the background counts as losing focus, with no focus event needed.
    EXPECT_EQ(input->takeFocusChange(), std::optional<bool>(false));
}

TEST_F(WindowKeys, FullScreenKeysNeverReachTheGame) {
    const bool before = window->fullscreen();
    pushKey(SDLK_RETURN, KMOD_LALT, SDL_KEYDOWN);
    poll();
    EXPECT_FALSE(game.keyDown(engine::Key::Return));
    EXPECT_NE(window->fullscreen(), before);
    pushKey(SDLK_RETURN, KMOD_LALT, SDL_KEYUP);
    pushKey(SDLK_F11, KMOD_NONE, SDL_KEYDOWN);
    poll();
    EXPECT_FALSE(game.keyUp(engine::Key::Return));
    EXPECT_EQ(window->fullscreen(), before) << "two switches bring the window back";
    EXPECT_EQ(window->size().x, 1280);
    EXPECT_EQ(window->size().y, 720);
    // A plain Return still does.
    pushKey(SDLK_RETURN, KMOD_NONE, SDL_KEYDOWN);
    poll();
    EXPECT_TRUE(game.keyDown(engine::Key::Return));
}

// A window that would not fit its display with the window manager's frame
// opens smaller in the same shape (a 1280 x 720 window on a 1280 x 720 screen
// lost its bottom 20 px to the title bar); one that fits opens as asked.
TEST(WindowFit, AWindowTooBigForItsDisplayShrinksInShape) {
    using platform::WindowSize;
    struct Case {
        WindowSize wanted, usable;
        int frameW, frameH;
        WindowSize opens;
    };
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, 0, 20, {1244, 700}},
        {{1280, 720}, {1920, 1080}, 0, 20, {1280, 720}},
        {{1280, 720}, {1280, 720}, 0, 0, {1280, 720}},   // no window manager, no frame
        {{1280, 720}, {1280, 680}, 0, 28, {1159, 652}},  // a panel takes 40 px too
        {{1280, 720}, {1024, 768}, 8, 30, {1016, 571}},
        {{1280, 720}, {300, 200}, 0, 20, {320, 180}},  // never below the least size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usable.width) + "x" + std::to_string(c.usable.height) +
                     " frame " + std::to_string(c.frameW) + "x" + std::to_string(c.frameH));
        const WindowSize got = platform::fitWindow(c.wanted, c.usable, c.frameW, c.frameH);
        EXPECT_EQ(got.width, c.opens.width);
        EXPECT_EQ(got.height, c.opens.height);
    }
}

}  // namespace
