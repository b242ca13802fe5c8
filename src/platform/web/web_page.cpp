/*
 * Carries calls between C++ and the page's window.FarmsteadPage object. The public functions wrap
 * EM_JS bodies, turning strings into C pointers and ints into bools. Text comes back through
 * memory that C++ owns: the language tag into a fixed buffer, the share message by a length call
 * followed by a copy. A share is started by one call and its outcome polled by another, with the
 * message parked on Module until it is copied.
 */
#include "platform/web/web_page.hpp"

#include <emscripten.h>

namespace platform::web_page {

namespace {

// JavaScript bodies: clang-format would split === and !== and break the loader.
// clang-format off

// Each call tolerates a page without FarmsteadPage (a test page, a build
// loaded by hand): the game then plays without these extras.
EM_JS(void, farm_page_show_error, (const char* message), {
    const text = UTF8ToString(message);
    if (window.FarmsteadPage)
        FarmsteadPage.showError(text);
    else
        console.error(text);
});
EM_JS(void, farm_page_started, (), {
    if (window.FarmsteadPage) FarmsteadPage.started();
});
EM_JS(void, farm_page_keep_awake, (int on), {
    if (window.FarmsteadPage) FarmsteadPage.keepAwake(!!on);
});
EM_JS(int, farm_page_turn_cover_shown, (),
      { return window.FarmsteadPage && FarmsteadPage.turnCoverShown() ? 1 : 0; });
// stringToUTF8 writes at most `size` bytes including the terminator, so a longer tag is cut and
// cannot overrun the buffer.
EM_JS(void, farm_page_language, (char* out, int size), {
    const tag = (typeof navigator !== "undefined" && navigator.language) || "";
    stringToUTF8(String(tag), out, size);
});
EM_JS(int, farm_page_open_tab, (const char* url),
      { return window.FarmsteadPage && FarmsteadPage.openTab(UTF8ToString(url)) ? 1 : 0; });
// Uses FarmsteadPage without testing for it, so share() has to ask farm_page_can_share first.
EM_JS(void, farm_page_share,
      (const std::uint8_t* png, int bytes, const char* name, const char* title, const char* text), {
          // A copy: the game's memory may move before the share sheet reads it.
          const copy = HEAPU8.slice(png, png + bytes);
          FarmsteadPage.share(copy, UTF8ToString(name), UTF8ToString(title), UTF8ToString(text));
      });
// 0 nothing yet, 1 shared, 2 downloaded, 3 cancelled, 4 failed; the message waits in JS.
EM_JS(int, farm_page_share_state, (), {
    const o = window.FarmsteadPage ? FarmsteadPage.takeShareOutcome() : null;
    if (!o) return 0;
    Module.farmShareMessage = o.message || "";
    return {shared : 1, downloaded : 2, cancelled : 3}[o.state] || 4;
});
EM_JS(int, farm_page_share_message_length, (),
      { return lengthBytesUTF8(Module.farmShareMessage || ""); });
// The extra byte is for the terminator; in the caller's string it lands on the place std::string
// keeps for its own.
EM_JS(void, farm_page_share_message, (char* out, int bytes),
      { stringToUTF8(Module.farmShareMessage || "", out, bytes + 1); });
EM_JS(int, farm_page_can_share, (), { return window.FarmsteadPage ? 1 : 0; });

// clang-format on

}  // namespace

void showError(const std::string& message) {
    farm_page_show_error(message.c_str());
}

void started() {
    farm_page_started();
}

void keepAwake(bool on) {
    farm_page_keep_awake(on ? 1 : 0);
}

bool openTab(const std::string& url) {
    return farm_page_open_tab(url.c_str()) != 0;
}

std::string language() {
    char tag[64] = {};
    farm_page_language(tag, static_cast<int>(sizeof tag));
    return tag;
}

bool turnCoverShown() {
    return farm_page_turn_cover_shown() != 0;
}

void share(const std::vector<std::uint8_t>& png, const std::string& fileName,
           const std::string& title, const std::string& text) {
    if (!farm_page_can_share()) return;
    farm_page_share(png.data(), static_cast<int>(png.size()), fileName.c_str(), title.c_str(),
                    text.c_str());
}

std::optional<ShareOutcome> takeShareOutcome() {
    const int state = farm_page_share_state();
    if (state == 0) return std::nullopt;
    // Asked only after the state call, which is what sets the message.
    const int bytes = farm_page_share_message_length();
    std::string message(static_cast<std::size_t>(bytes), '\0');
    farm_page_share_message(message.data(), bytes);
    using State = ShareOutcome::State;
    // The order mirrors the numbers 1 to 4 from JS, less one: 3 picks states[2], Cancelled. A
    // state name missing from the JS table arrives as 4, Failed.
    const State states[] = {State::Shared, State::Downloaded, State::Cancelled, State::Failed};
    return ShareOutcome{states[state - 1], std::move(message)};
}

}  // namespace platform::web_page
