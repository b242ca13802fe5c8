/*
 * Drains SDL's event queue once per call and sorts each event by type: pointer positions are
 * converted to design coordinates by the window, and presses and releases of mouse, fingers and
 * keys all go through `feed_`, while plain movement goes straight to the input. Focus and
 * background events only update a remembered state, which the caller collects separately with
 * takeFocusChange(). Full-screen keys and the window being shown are handled on the window itself.
 */
#include "platform/sdl_input.hpp"

#include <SDL.h>

#include <optional>
#include <utility>

#include "engine/device.hpp"
#include "engine/input.hpp"
#include "platform/sdl_window.hpp"

namespace platform {

namespace {

// Empty for a key the game has no use for; pollEvents() then drops the event.
std::optional<engine::Key> keyFor(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        // Relies on engine::Key listing A to Z in order without gaps, as SDL's codes do: SDLK_c is
        // 2 past SDLK_a, so it becomes Key::A + 2.
        return static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (code - SDLK_a));
    }
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the phone's back button
            return engine::Key::Escape;
        case SDLK_SPACE:
            return engine::Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::Key::Return;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Several events can report one change, such as minimising and losing focus together; only the
// first counts. Since `focused_` starts true, a focus gain at startup reports nothing.
void SdlInput::setFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    // Replaces a change not yet taken: focus lost and regained between two takes is reported as
    // true alone.
    focusChange_ = focused;
}

std::optional<bool> SdlInput::takeFocusChange() {
    // Reading also clears, so each change is handed out once.
    return std::exchange(focusChange_, std::nullopt);
}

void SdlInput::pollEvents(engine::Input& input, engine::Device& device) {
    using Kind = PressRelease::Kind;
    // Comes before the first event, so the feed starts its frame before it receives this frame's
    // presses and releases.
    feed_.beginFrame(input);

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // The loop goes on: events queued behind the quit are still handled in this call.
                device.quit();
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        setFocused(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        setFocused(true);
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                        // The window manager's frame is known once it is shown.
                        window_.keepOnScreen();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                setFocused(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                setFocused(true);
                break;
            case SDL_MOUSEMOTION:
                // Touches also arrive as synthetic mouse events; the finger
                // events already press button 0, so these would count twice.
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                input.mouseMove(window_.windowToDesign(static_cast<float>(event.motion.x),
                                                       static_cast<float>(event.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                // SDL numbers the buttons left 1, middle 2, right 3; here right is 1 and middle 2.
                // Extra buttons become -1 and are ignored.
                int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                             : event.button.button == SDL_BUTTON_RIGHT  ? 1
                             : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                        : -1;
                if (button < 0) break;
                engine::Vec2 at = window_.windowToDesign(static_cast<float>(event.button.x),
                                                         static_cast<float>(event.button.y));
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    feed_.press(input, Kind::Mouse, button, at);
                } else {
                    feed_.release(input, Kind::Mouse, button, at);
                }
                break;
            }
            case SDL_FINGERDOWN: {
                // SDL gives finger positions as fractions of the window, 0 to 1, not pixels, hence
                // touchToDesign() rather than windowToDesign().
                feed_.press(input, Kind::Finger, feed_.fingerFor(event.tfinger.fingerId),
                            window_.touchToDesign(event.tfinger.x, event.tfinger.y));
                break;
            }
            case SDL_FINGERMOTION:
                input.fingerMove(feed_.fingerFor(event.tfinger.fingerId),
                                 window_.touchToDesign(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERUP: {
                feed_.release(input, Kind::Finger, feed_.fingerFor(event.tfinger.fingerId),
                              window_.touchToDesign(event.tfinger.x, event.tfinger.y));
                // Last, because the release above still looks the finger up by this id.
                feed_.fingerGone(event.tfinger.fingerId);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key counts as one press, and holding F11 switches full screen once.
                if (event.key.repeat) break;
                const SDL_Keycode sym = event.key.keysym.sym;
                const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
                // The window's own keys never reach the game.
                if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
                    // The release is swallowed too, but only the press toggles; acting on both
                    // would switch straight back.
                    if (event.type == SDL_KEYDOWN) window_.toggleFullscreen();
                    break;
                }
                auto key = keyFor(event.key.keysym.sym);
                if (!key) break;
                const int id = static_cast<int>(*key);
                if (event.type == SDL_KEYDOWN) {
                    // Keys have no position, so a zero one is passed.
                    feed_.press(input, Kind::Key, id, {});
                } else {
                    feed_.release(input, Kind::Key, id, {});
                }
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace platform
