#include "level/mission_shortfall.hpp"

#include "engine/strings.hpp"

namespace game {

namespace {

const char* keyFor(missions m) {
    switch (m) {
        case missions::MoneyRequired:
            return "result.missing.coins";
        case missions::EggsRequired:
            return "result.missing.eggs";
        case missions::BreadRequired:
            return "result.missing.bread";
        case missions::CakeRequired:
            return "result.missing.cakes";
        case missions::MilkRequired:
            return "result.missing.milk";
        case missions::MeatRequired:
            return "result.missing.meat";
        case missions::ChickenRequired:
            return "result.missing.chickens";
        case missions::CowRequired:
            return "result.missing.cows";
        case missions::BurgerRequired:
            return "result.missing.burgers";
    }
    return "result.missing.coins";
}

}  // namespace

std::string MissionShortfall::phrase(const engine::Strings& strings, const Shortfall& s) {
    return strings.count(keyFor(s.mission), s.lacking);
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
        if (i > 0) out += i % 2 == 0 ? separator + "\n" : separator + " ";
        out += phrases[i];
    }
    return out;
}

}  // namespace game
