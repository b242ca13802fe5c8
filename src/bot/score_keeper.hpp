// What the bot reports of a level, kept from the screen alone.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bot/screen_view.hpp"

namespace bot {

struct BotScore {
    bool finished = false;
    bool won = false;
    int finishClock = 0;  // seconds shown by the level clock when it stopped
    int taps = 0;
    long long moneyEarned = 0;  // every rise of the money label
    long long moneyShown = 0;   // the label's last value
    int animalsLost = 0;
};

// Keeps the score from what the screen shows, frame after frame: the level's
// end and its clock, rises of the money label, animals that disappear.
class ScoreKeeper {
public:
    // The animals it counts are the producers, by the stems of their sheets
    // ("chicken": chicken_walk).
    explicit ScoreKeeper(std::vector<std::string> animalLooks = {})
        : looks_(std::move(animalLooks)) {}
    void watch(const ScreenView& view);
    void countTap() { ++score_.taps; }
    const BotScore& score() const { return score_; }

private:
    std::vector<std::string> looks_;
    BotScore score_;
    int liveAnimals_ = -1;
    bool sawMoney_ = false;
};

// A producer's sheet, of one of these stems.
bool isAnimal(const std::string& texture, const std::vector<std::string>& looks);

}  // namespace bot
