// What a lost level still lacked, as its result panel says it: one "3 more
// eggs" per mission not met, in the level's mission order.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Strings;
}

namespace game {

struct Shortfall {
    std::string missing;    // its mission kind's strings key, "result.missing.eggs"
    long long lacking = 0;  // how many more were needed; 0 or less for a mission met
};

class MissionShortfall {
public:
    // "3 more eggs", "1 more cow", "325 more coins" (result.missing.<kind>).
    static std::string phrase(const engine::Strings& strings, const Shortfall& s);
    // "Still needed:" over "3 more eggs, 1 more cow", two to a line, missions
    // met left out. Empty when nothing was lacking.
    static std::string line(const engine::Strings& strings,
                            const std::vector<Shortfall>& shortfalls);
};

}  // namespace game
