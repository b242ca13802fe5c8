/*
 * Passes a saved PNG to the page for sharing or download and tells the player how it went.
 * shareImage reads the whole file and makes the request; the answer arrives later, when beginFrame
 * polls the page for it. A file that cannot be read and a failure the page reports both end in
 * shareFailed, which logs the reason and shows it.
 */
#include "platform/web/web_share.hpp"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/platform_log.hpp"
#include "platform/web/web_page.hpp"

namespace platform {

void WebShare::shareImage(const std::string& imagePath, const std::string& subject,
                          const std::string& title, const std::string& message) {
    std::ifstream in(imagePath, std::ios::binary);
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) png.clear();
    // A file that did not open and an empty one both stop here, before a number is used up.
    if (png.empty()) {
        shareFailed("the picture " + imagePath + " could not be read");
        return;
    }
    ++shares_;
    // A new name each time, as a second download must not replace the first.
    const std::string fileName = "farmstead-" + std::to_string(shares_) + ".png";
    log_.info("sharing \"" + subject + "\" (\"" + message + "\") as " + fileName);
    web_page::share(png, fileName, title, message);
}

void WebShare::shareFailed(const std::string& reason) {
    log_.warning("share failed: " + reason);
    notice_.show(text("share.failed", "Could not share the picture") + ":\n" + reason, true);
}

void WebShare::beginFrame(float unscaledDt, engine::Input&) {
    // Stays ahead of the early return below, or a notice would stand still in frames that bring no
    // outcome.
    notice_.advance(unscaledDt);
    auto outcome = web_page::takeShareOutcome();
    if (!outcome) return;
    using State = web_page::ShareOutcome::State;
    switch (outcome->state) {
        case State::Shared:
        case State::Cancelled:  // the player closed the sheet: nothing to say
            break;
        case State::Downloaded:
            notice_.show(text("share.downloaded", "Picture downloaded as") + "\n" + outcome->message,
                         false);
            break;
        case State::Failed:
            shareFailed(outcome->message);
            break;
    }
}

}  // namespace platform
