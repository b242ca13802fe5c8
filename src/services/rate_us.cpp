/*
 * Turns a tap on the rate button into a request to open the store page. The tap action is set up
 * once in awake and polled from update; Rate checks the package name before joining it to the
 * store address.
 */
#include "services/rate_us.hpp"

#include <cctype>

#include "engine/device.hpp"
#include "engine/log.hpp"

namespace game {

bool RateUs::isPackageName(const std::string& name) {
    bool partStart = true;
    for (char ch : name) {
        // The character tests are undefined for negative values, which a plain char can hold.
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '.') {
            if (partStart) return false;  // an empty part
            partStart = true;
            continue;
        }
        if (partStart && !std::isalpha(c)) return false;
        if (!std::isalnum(c) && ch != '_') return false;
        partStart = false;
    }
    // A partStart still true here means the name ended with a dot, as in "org.farm.".
    return !name.empty() && !partStart;
}

void RateUs::awake() {
    TapAction tap;
    tap.matches = byName("BtnRate");
    tap.act = [this](const engine::ObjectRef&) { Rate(); };
    taps_.actions = {tap};
}

void RateUs::update() {
    taps_.handleNow(*this, nullptr);
}

void RateUs::Rate() {
    log().info("Ready to Rate!");
    if (!isPackageName(packageName)) {
        log().error("The store page is not opened: the package name \"" + packageName +
                    "\" is not letters, digits, underscores and dots.");
        return;
    }
    device().openUrl(kStorePage + packageName);
}

}  // namespace game
