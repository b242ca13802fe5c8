// When a running level can no longer be won.
#include <gtest/gtest.h>

#include "level/level_outlook.hpp"

namespace {

using game::LevelOutlook;

struct Case {
    const char* what;
    LevelOutlook outlook;
    bool winnable;
};

// Starts from a level that has had an animal and has none of the other chances set. `hadAnimals`
// must be true here: a level that never had one counts as winnable, so the rows expecting false
// would fail.
LevelOutlook bare(std::vector<game::UnmetMission> unmet) {
    LevelOutlook o;
    o.hadAnimals = true;
    o.unmet = std::move(unmet);
    return o;
}

// Applies `change` after `bare`, so a row states only what differs from the hopeless level and can
// also undo `hadAnimals`.
template <class F>
LevelOutlook with(std::vector<game::UnmetMission> unmet, F change) {
    LevelOutlook o = bare(std::move(unmet));
    change(o);
    return o;
}

}  // namespace

TEST(LevelOutlook, ALevelIsOverOnlyWhenNothingCanStillWinIt) {
    // What the outlook knows of the missions: eggs and bread (goods), a
    // chicken or cow (animals), meat (what a caught bear becomes).
    const game::UnmetMission goods{}, animals{true, false}, meat{false, true};
    const std::vector<game::UnmetMission> eggs{goods};
    const Case cases[] = {
        {"nothing left", bare(eggs), false},
        {"every mission met", bare({}), true},
        {"never had an animal", with(eggs, [](auto& o) { o.hadAnimals = false; }), true},
        {"an animal alive", with(eggs, [](auto& o) { o.animalAlive = true; }), true},
        {"an egg on the field", with(eggs, [](auto& o) { o.goodsUnderway = true; }), true},
        {"money for a chicken",
         with(eggs,
              [](auto& o) {
                  o.money = 50;
                  o.cheapestAnimal = 50;
              }),
         true},
        {"money short of a chicken",
         with(eggs,
              [](auto& o) {
                  // One short of the price with nothing stored to sell; the row above shows that
                  // exactly 50 is enough.
                  o.money = 49;
                  o.cheapestAnimal = 50;
              }),
         false},
        {"money but nothing for sale", with(eggs, [](auto& o) { o.money = 500; }), false},
        {"stored goods sell for a chicken",
         with({animals},
              [](auto& o) {
                  // Neither sum buys the animal alone, but 20 in hand plus 30 from the sale
                  // reaches 50 exactly.
                  o.money = 20;
                  o.storedItems = 3;
                  o.storedValue = 30;
                  o.cheapestAnimal = 50;
              }),
         true},
        {"stored eggs may still become bread",
         with({goods},
              [](auto& o) {
                  // No animal is for sale here, so the stored goods count only because the unmet
                  // mission is itself for goods.
                  o.storedItems = 2;
                  o.storedValue = 10;
              }),
         true},
        {"stored goods never become a cow",
         with({animals},
              [](auto& o) {
                  // Same stock as the row above; only the mission's kind turns the answer to
                  // false.
                  o.storedItems = 2;
                  o.storedValue = 10;
              }),
         false},
        {"a bear may still bring meat", with({meat}, [](auto& o) { o.bearsCome = true; }), true},
        {"a bear brings no eggs", with(eggs, [](auto& o) { o.bearsCome = true; }), false},
    };
    // `c.what` names the failing row, and EXPECT lets the remaining rows still run.
    for (const Case& c : cases) EXPECT_EQ(c.outlook.canStillBeWon(), c.winnable) << c.what;
}
