/*
 * Browser callbacks turn touch, mouse and key events into WebInput::Event records and queue them;
 * pump() replays the queue in arrival order into engine::Input, with positions converted through
 * the letterbox. Focus takes another path: visibility and focus events, and the page's cover
 * polled in pump(), meet in setAttention(), which keeps a change until takeFocusChange() collects
 * it.
 */
#include "platform/web/web_input.hpp"

#include <emscripten/html5.h>

#include <cstring>
#include <utility>

#include "engine/input.hpp"
#include "platform/letterbox.hpp"
#include "platform/web/web_page.hpp"

namespace platform {

namespace {

// A one-character name is a printable key, a longer one a named key such as "Enter". Keys without
// a mapping give nullopt, which onKey() uses to leave them to the browser.
std::optional<engine::Key> keyFor(const char* key) {
    if (std::strlen(key) == 1) {
        char c = key[0];
        // Shift and Caps Lock change the name the browser sends, so both cases must give the same
        // key.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') {
            // Relies on engine::Key listing its letters consecutively from A: "d" becomes 'D', 3
            // past 'A', and so Key::A + 3.
            return static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (c - 'A'));
        }
        if (c == ' ') return engine::Key::Space;
        return std::nullopt;
    }
    if (std::strcmp(key, "Escape") == 0 || std::strcmp(key, "GoBack") == 0) {
        return engine::Key::Escape;
    }
    if (std::strcmp(key, "Enter") == 0) return engine::Key::Return;
    return std::nullopt;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* in = static_cast<WebInput*>(user);
    const WebInput::Type kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? WebInput::Type::FingerDown
                                : type == EMSCRIPTEN_EVENT_TOUCHMOVE
                                    ? WebInput::Type::FingerMove
                                    : WebInput::Type::FingerUp;  // end or cancel
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list holds all fingers on the screen, not just those this event is about. Without
        // the test, lifting one finger would queue a FingerUp for the others too.
        if (!t.isChanged) continue;
        in->queue(
            {kind, t.identifier, static_cast<float>(t.targetX), static_cast<float>(t.targetY)});
    }
    // Handled here: no scrolling, zooming or made-up mouse events after it.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* in = static_cast<WebInput*>(user);
    // The browser numbers the buttons left 0, middle 1, right 2; here right becomes 1 and middle
    // 2. Other buttons give -1 and are dropped below, after moves, which need no button.
    const int button = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1;
    const float x = static_cast<float>(e->targetX), y = static_cast<float>(e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        in->queue({WebInput::Type::MouseMove, 0, x, y});
        return EM_FALSE;
    }
    if (button < 0) return EM_FALSE;
    in->queue(
        {type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WebInput::Type::MouseDown : WebInput::Type::MouseUp,
         button, x, y});
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto key = keyFor(e->key);
    // A held key repeats its keydown; the repeats are not queued, so one hold gives one press.
    // They still return EM_TRUE, which keeps the browser's own action for that key from running.
    if (!key || e->repeat) return key ? EM_TRUE : EM_FALSE;
    static_cast<WebInput*>(user)->queue(
        {type == EMSCRIPTEN_EVENT_KEYDOWN ? WebInput::Type::KeyDown : WebInput::Type::KeyUp,
         static_cast<int>(*key)});
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    // Goes straight to setFocused() and not through the queue, because a hidden tab may run no
    // frame to empty it.
    static_cast<WebInput*>(user)->setFocused(!e->hidden);
    return EM_FALSE;
}

EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void* user) {
    static_cast<WebInput*>(user)->setFocused(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

}  // namespace

WebInput::WebInput(std::string canvas) : canvas_(std::move(canvas)) {
    // Every registration hands `this` to the browser as user data, so the object must stay at one
    // address while the handlers are installed.
    const char* c = canvas_.c_str();
    emscripten_set_touchstart_callback(c, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(c, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(c, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(c, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(c, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(c, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(c, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onFocus);
}

WebInput::~WebInput() {
    // Removes all handlers set through Emscripten's HTML5 calls, so none can run later with a
    // pointer to the destroyed object.
    emscripten_html5_remove_all_event_listeners();
}

void WebInput::setFocused(bool focused) {
    pageFocused_ = focused;
    // Page focus and cover are kept apart, so that ending one does not end the other: a window
    // regaining focus while covered still has no attention.
    setAttention(pageFocused_ && !covered_);
}

void WebInput::setCovered(bool covered) {
    covered_ = covered;
    setAttention(pageFocused_ && !covered_);
}

void WebInput::setAttention(bool focused) {
    // Several events can report one change, such as a tab switch that both hides the page and
    // blurs the window; only the first gets past here.
    if (focused == focused_) return;
    focused_ = focused;
    // A hidden tab runs no frames, so it is often back before the loop looks:
    // the loss must still reach the game (and pause it), the regain after it.
    if (focused && focusChange_ == false) {
        // focusChange_ stays false here. A hide and a show between two polls make
        // takeFocusChange() return false, then true, then nullopt.
        regainAfterLoss_ = true;
        return;
    }
    focusChange_ = focused;
    // A new loss cancels a waiting regain, so the last change handed out matches the present
    // state.
    regainAfterLoss_ = false;
}

std::optional<bool> WebInput::takeFocusChange() {
    const std::optional<bool> change = std::exchange(focusChange_, std::nullopt);
    if (change == false && regainAfterLoss_) {
        // The held regain becomes the pending change, to be returned by the next call.
        focusChange_ = true;
        regainAfterLoss_ = false;
    }
    return change;
}

void WebInput::pump(engine::Input& input, engine::Vec2 cssSize) {
    setCovered(web_page::turnCoverShown());
    // The box is fitted anew on each call, since the canvas can change size between frames.
    const Letterbox box = Letterbox::fit(cssSize.x, cssSize.y);
    using Kind = PressRelease::Kind;
    feed_.beginFrame(input);
    for (const Event& e : events_) {
        const engine::Vec2 at = box.windowToDesign(e.x, e.y);
        const int id = static_cast<int>(e.id);
        switch (e.type) {
            case Type::FingerDown:
                feed_.press(input, Kind::Finger, feed_.fingerFor(e.id), at);
                break;
            case Type::FingerMove:
                input.fingerMove(feed_.fingerFor(e.id), at);
                break;
            case Type::FingerUp:
                feed_.release(input, Kind::Finger, feed_.fingerFor(e.id), at);
                // Comes after the release, which still needs the finger that belongs to this
                // browser id.
                feed_.fingerGone(e.id);
                break;
            case Type::MouseDown:
                feed_.press(input, Kind::Mouse, id, at);
                break;
            case Type::MouseMove:
                input.mouseMove(at);
                break;
            case Type::MouseUp:
                feed_.release(input, Kind::Mouse, id, at);
                break;
            case Type::KeyDown:
                feed_.press(input, Kind::Key, id, {});
                break;
            case Type::KeyUp:
                feed_.release(input, Kind::Key, id, {});
                break;
        }
    }
    events_.clear();
}

}  // namespace platform
