#include "level/mission_shortfall.hpp"

namespace game {

namespace {

struct Noun {
    const char* one;
    const char* many;
};

Noun nounFor(missions m) {
    switch (m) {
        case missions::MoneyRequired:
            return {"coin", "coins"};
        case missions::EggsRequired:
            return {"egg", "eggs"};
        case missions::BreadRequired:
            return {"loaf of bread", "loaves of bread"};
        case missions::CakeRequired:
            return {"cake", "cakes"};
        case missions::MilkRequired:
            return {"bottle of milk", "bottles of milk"};
        case missions::MeatRequired:
            return {"piece of meat", "pieces of meat"};
        case missions::ChickenRequired:
            return {"chicken", "chickens"};
        case missions::CowRequired:
            return {"cow", "cows"};
        case missions::BurgerRequired:
            return {"burger", "burgers"};
    }
    return {"thing", "things"};
}

}  // namespace

std::string MissionShortfall::phrase(const Shortfall& s) {
    const Noun noun = nounFor(s.mission);
    return std::to_string(s.lacking) + " more " + (s.lacking == 1 ? noun.one : noun.many);
}

std::string MissionShortfall::line(const std::vector<Shortfall>& shortfalls) {
    std::vector<std::string> phrases;
    for (const Shortfall& s : shortfalls)
        if (s.lacking > 0) phrases.push_back(phrase(s));
    if (phrases.empty()) return "";
    std::string out = "Still needed:\n";
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        if (i > 0) out += i % 2 == 0 ? ",\n" : ", ";
        out += phrases[i];
    }
    return out;
}

}  // namespace game
