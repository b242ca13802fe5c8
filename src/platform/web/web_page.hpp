// The page around the game (web/page.js, window.FarmsteadPage) as C++ sees
// it: the fault panel, the first frame, share, keep-awake and new tabs.
// Browser build only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::web_page {

// Shows a fault that stops the game (a bad scene, a missing file) on the page
// instead of a blank canvas.
void showError(const std::string& message);
// The game's first frame is drawn: the loading cover goes.
void started();
void keepAwake(bool on);
// Opens the link in a new tab; false when the browser refused.
bool openTab(const std::string& url);
// The browser's language tag (navigator.language, "pt-BR"); "" when it names none.
std::string language();
// Whether the "turn your phone" picture covers the game (a portrait phone).
bool turnCoverShown();

// Starts a share of PNG bytes (the share sheet, else a download); the outcome
// arrives later through takeShareOutcome().
void share(const std::vector<std::uint8_t>& png, const std::string& fileName,
           const std::string& title, const std::string& text);
struct ShareOutcome {
    enum class State { Shared, Downloaded, Cancelled, Failed } state;
    std::string message;  // the file name downloaded, or why it failed
};
std::optional<ShareOutcome> takeShareOutcome();

}  // namespace platform::web_page
