/*
 * Builds the "still needed" text of a lost level: line() words each positive shortfall through
 * phrase() and joins the phrases in pairs.
 */
#include "level/mission_shortfall.hpp"

#include "engine/strings.hpp"

namespace game {

std::string MissionShortfall::phrase(const engine::Strings& strings, const Shortfall& s) {
    return strings.count(s.missing, s.lacking);
}

std::string MissionShortfall::line(const engine::Strings& strings,
                                   const std::vector<Shortfall>& shortfalls) {
    std::vector<std::string> phrases;
    for (const Shortfall& s : shortfalls)
        if (s.lacking > 0) phrases.push_back(phrase(strings, s));
    if (phrases.empty()) return "";
    std::string out = strings.text("result.stillNeeded") + "\n";
    const std::string& separator = strings.text("result.missing.separator");
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        // An even index ends the line after the separator, an odd one stays on it: of three
        // phrases, the third starts line two.
        if (i > 0) out += i % 2 == 0 ? separator + "\n" : separator + " ";
        out += phrases[i];
    }
    return out;
}

}  // namespace game
