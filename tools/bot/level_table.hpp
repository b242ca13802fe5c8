// The level table: what each level scene asks of the player (missions,
// times, animals, factories, bears) beside how the bot played it, written as
// docs/levels.md.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bot_session.hpp"

namespace bot {

struct LevelFacts {
    std::string scene;
    std::vector<std::string> missions;  // "6 eggs"
    int startingMoney = 75;
    int goldTime = 150, failTime = 250;
    std::map<std::string, int> animals;       // producers on the field, by kind
    std::vector<std::string> animalsOnField;  // "3 chickens", in the producers table's order
    std::vector<std::string> factories;
    std::vector<std::string> animalsForSale;
    bool bears = false;
    bool truck = false;
    int prize = 300, goldPrize = 500;  // career coins for a win, and more for gold
    std::string newThing;  // the start panel's "New: ..." line, "" for none
};

// Reads assets/scenes/<scene>.json; throws std::runtime_error naming the file.
LevelFacts readLevelFacts(const std::string& assetDir, const std::string& scene);

// The scenes of the build list that are career levels, in order.
std::vector<std::string> careerLevels(const std::string& assetDir);

// The markdown table of every level with the bot's runs of it.
std::string levelTable(const std::vector<LevelFacts>& levels, const std::vector<LevelRun>& runs);

// The number in a level's scene name ("GameLevel-07" is 7), 0 for none.
int levelNumber(const std::string& scene);

// A run is good when it was won before the fail time.
bool wonInTime(const LevelRun& run, const LevelFacts& facts);

}  // namespace bot
