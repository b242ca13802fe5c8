// When a running level can no longer be won.
#include <gtest/gtest.h>

#include "level/level_outlook.hpp"

namespace {

using game::LevelOutlook;
using game::missions;

// One row of the table: `what` is printed when the row fails, and `winnable` is the answer
// expected for that outlook.
struct Case {
    const char* what;
    LevelOutlook outlook;
    bool winnable;
};

// The hopeless starting point: the level has had animals, and everything but the unmet missions
// keeps its default. The row with 500 money relies on this too: a `cheapestAnimal` left unset
// means nothing is for sale, not a price of zero.
LevelOutlook bare(std::vector<missions> unmet) {
    LevelOutlook o;
    o.hadAnimals = true;
    o.unmet = std::move(unmet);
    return o;
}

// Changes a fresh `bare` outlook through a reference, so each row spells out only what sets it
// apart. It is a template because every lambda has its own type.
template <class F>
LevelOutlook with(std::vector<missions> unmet, F change) {
    LevelOutlook o = bare(std::move(unmet));
    change(o);
    return o;
}

}  // namespace

TEST(LevelOutlook, ALevelIsOverOnlyWhenNothingCanStillWinIt) {
    const std::vector<missions> eggs{missions::EggsRequired};
    const Case cases[] = {
        {"nothing left", bare(eggs), false},
        {"every mission met", bare({}), true},
        {"never had an animal", with(eggs, [](auto& o) { o.hadAnimals = false; }), true},
        {"an animal alive", with(eggs, [](auto& o) { o.animalAlive = true; }), true},
        {"an egg on the field", with(eggs, [](auto& o) { o.goodsUnderway = true; }), true},
        {"money for a chicken",
         with(eggs,
              [](auto& o) {
                  // Money equal to the price is enough; the next row is one short and lost.
                  o.money = 50;
                  o.cheapestAnimal = 50;
              }),
         true},
        {"money short of a chicken",
         with(eggs,
              [](auto& o) {
                  o.money = 49;
                  o.cheapestAnimal = 50;
              }),
         false},
        {"money but nothing for sale", with(eggs, [](auto& o) { o.money = 500; }), false},
        {"stored goods sell for a chicken",
         with({missions::ChickenRequired},
              [](auto& o) {
                  // Neither amount buys the animal alone, but 20 in hand and 30 from selling the
                  // stored goods reach the price of 50.
                  o.money = 20;
                  o.storedItems = 3;
                  o.storedValue = 30;
                  o.cheapestAnimal = 50;
              }),
         true},
        {"stored eggs may still become bread",
         with({missions::BreadRequired},
              [](auto& o) {
                  // No animal is for sale here, so the goods count only as something bread may be
                  // made from.
                  o.storedItems = 2;
                  o.storedValue = 10;
              }),
         true},
        {"stored goods never become a cow",
         with({missions::CowRequired},
              [](auto& o) {
                  // The same stock as in the bread row, yet lost: what stored goods are worth
                  // depends on the mission still unmet.
                  o.storedItems = 2;
                  o.storedValue = 10;
              }),
         false},
        {"a bear may still bring meat",
         with({missions::MeatRequired}, [](auto& o) { o.bearsCome = true; }), true},
        {"a bear brings no eggs", with(eggs, [](auto& o) { o.bearsCome = true; }), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.outlook.canStillBeWon(), c.winnable) << c.what;
}
