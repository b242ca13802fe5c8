#include "level_table.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "bot_session.hpp"
#include "engine/fields.hpp"

namespace bot {

namespace {

using Json = nlohmann::json;

Json readJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    try {
        return Json::parse(in);
    } catch (const Json::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

// What the table calls the missions and animals: the mission kinds table's
// words (a level's missionType names a kind, or in an older dump its row's
// number) and the producers table's.
struct Words {
    std::vector<std::pair<std::string, std::string>> missions;           // kind, word
    std::map<std::string, std::pair<std::string, std::string>> animals;  // kind: one, many
    std::vector<std::string> animalOrder;

    explicit Words(const std::string& assetDir) {
        for (const Json& row :
             readJson(assetDir + "/missions.json").value("missions", Json::array()))
            missions.emplace_back(row.value("kind", ""), row.value("word", "?"));
        for (const Json& row :
             readJson(assetDir + "/producers.json").value("producers", Json::array())) {
            const std::string kind = row.value("kind", "");
            const Json words = row.value("words", Json::array({kind, kind}));
            animals[kind] = {words.at(0).get<std::string>(), words.at(1).get<std::string>()};
            animalOrder.push_back(kind);
        }
    }
};

std::string missionText(const Json& mission, const Words& words) {
    std::string kind;
    const Json& type = mission.value("missionType", Json());
    if (type.is_string()) {
        kind = type.get<std::string>();
    } else if (type.is_number_integer() && type.get<int>() >= 0 &&
               type.get<std::size_t>() < words.missions.size()) {
        kind = words.missions[type.get<std::size_t>()].first;
    }
    std::string text = "?";
    for (const auto& [k, word] : words.missions) {
        if (k == kind) text = word;
    }
    const int amount = mission.value("requiredAmount", 0);
    if (amount == 1 && text.ends_with('s')) text.pop_back();  // "1 burger"
    return std::to_string(amount) + " " + text;
}

std::string templateName(const Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string("?");
}

void visit(const Json& object, LevelFacts& facts, const Words& words) {
    const std::string tag = object.value("tag", "");
    if (words.animals.count(tag)) ++facts.animals[tag];
    if (object.value("name", "") == "Truck") facts.truck = true;
    for (const Json& c : object.value("components", Json::array())) {
        const std::string type = c.value("type", "");
        if (type == "GameController") {
            for (const Json& m : c.value("missions", Json::array()))
                facts.missions.push_back(missionText(m, words));
            facts.startingMoney = c.value("startingMoney", 75);
            facts.goldTime = c.value("levelGoldTime", 150);
            facts.failTime = c.value("levelFailTime", 250);
            facts.bears = c.value("isBearAvailable", false);
            facts.prize = c.value("missionPrize", facts.prize);
            facts.goldPrize = c.value("missionGoldPrize", facts.goldPrize);
        } else if (type == "PetShop") {
            const Json prices = c.value("petButtonsPrice", Json::array());
            const Json pets = c.value("availablePets", Json::array());
            for (std::size_t i = 0; i < pets.size(); ++i) {
                std::string entry = templateName(pets[i]);
                if (i < prices.size() && prices[i].is_number())
                    entry += " (" + std::to_string(prices[i].get<int>()) + ")";
                facts.animalsForSale.push_back(entry);
            }
        } else if (type == "FactoryController") {
            const Json kind = c.value("FactoryType", Json("EggToBread"));
            facts.factories.push_back(kind.is_string() ? kind.get<std::string>() : "?");
        }
    }
    for (const Json& child : object.value("children", Json::array())) visit(child, facts, words);
}

std::string join(const std::vector<std::string>& items, const char* none) {
    if (items.empty()) return none;
    std::string out;
    for (const auto& i : items) out += (out.empty() ? "" : ", ") + i;
    return out;
}

std::string clock(int seconds) {
    std::ostringstream out;
    out << seconds / 60 << ':' << (seconds % 60 < 10 ? "0" : "") << seconds % 60;
    return out.str();
}

}  // namespace

LevelFacts readLevelFacts(const std::string& assetDir, const std::string& scene) {
    // Read from the level as the game builds it: its file names templates and
    // only what it changes in them.
    Json state;
    try {
        state = Json::parse(loadedSceneState(assetDir, scene));
    } catch (const std::exception& e) {
        throw std::runtime_error(assetDir + "/scenes/" + scene + ".json: " + e.what());
    }
    const Words words(assetDir);
    LevelFacts facts;
    facts.scene = scene;
    for (const Json& object : state.value("objects", Json::array())) {
        // Each object of the dump with its components' fields as a scene file writes them.
        Json asWritten = {{"tag", object.value("tag", "")}, {"name", object.value("name", "")}};
        Json components = Json::array();
        for (const Json& c : object.value("components", Json::array())) {
            Json fields = c.value("fields", Json::object());
            fields["type"] = c.value("type", "");
            components.push_back(std::move(fields));
        }
        asWritten["components"] = std::move(components);
        visit(asWritten, facts, words);
    }
    for (const std::string& kind : words.animalOrder) {
        const int n = facts.animals.count(kind) ? facts.animals.at(kind) : 0;
        if (n == 0) continue;
        const auto& [one, many] = words.animals.at(kind);
        facts.animalsOnField.push_back(std::to_string(n) + " " + (n == 1 ? one : many));
    }
    return facts;
}

std::vector<std::string> careerLevels(const std::string& assetDir) {
    const Json list = readJson(assetDir + "/scenes/build.json");
    std::vector<std::string> out;
    for (const Json& name : list) {
        if (name.is_string() && name.get<std::string>().starts_with("GameLevel-"))
            out.push_back(name.get<std::string>());
    }
    return out;
}

int levelNumber(const std::string& scene) {
    const auto dash = scene.rfind('-');
    if (dash == std::string::npos) return 0;
    int n = 0;
    for (std::size_t i = dash + 1; i < scene.size(); ++i) {
        if (scene[i] < '0' || scene[i] > '9' || n > 100000) return 0;
        n = n * 10 + (scene[i] - '0');
    }
    return n;
}

bool wonInTime(const LevelRun& run, const LevelFacts& facts) {
    return run.score.finished && run.score.won && run.score.finishClock <= facts.failTime;
}

namespace {

// One player's runs of one level: how many were won in time and reached gold,
// and the median clock (a run lost counts as the fail time).
struct PlayerRuns {
    std::vector<int> clocks;
    int count = 0, won = 0, gold = 0;
    int median() const {
        if (clocks.empty()) return 0;
        std::vector<int> sorted = clocks;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
};

PlayerRuns runsOf(const LevelFacts& f, const std::vector<LevelRun>& runs, const char* player) {
    PlayerRuns p;
    for (const LevelRun& r : runs) {
        if (r.scene != f.scene || r.player != player) continue;
        ++p.count;
        const bool ok = wonInTime(r, f);
        p.won += ok;
        p.gold += ok && r.score.finishClock <= f.goldTime;
        p.clocks.push_back(ok ? r.score.finishClock : f.failTime);
    }
    return p;
}

// "1-6" for the levels every run of a player won, as runs of numbers.
std::string levelRanges(const std::vector<int>& numbers) {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        parts.push_back(i == j ? std::to_string(numbers[i])
                               : std::to_string(numbers[i]) + "-" + std::to_string(numbers[j]));
        i = j + 1;
    }
    return join(parts, "none");
}

std::string share(int part, int whole) {
    return whole > 0 ? std::to_string(part) + "/" + std::to_string(whole) : "not run";
}

// The start panel's line without its "New: ".
std::string newText(const std::string& line) {
    const std::size_t colon = line.find(": ");
    return line.empty() ? "-" : colon != std::string::npos ? line.substr(colon + 2) : line;
}

}  // namespace

std::string levelTable(const std::vector<LevelFacts>& levels, const std::vector<LevelRun>& runs) {
    std::ostringstream out;
    int seeds = 0;
    std::vector<std::uint64_t> seen;
    for (const LevelRun& r : runs) {
        if (std::find(seen.begin(), seen.end(), r.seed) == seen.end()) seen.push_back(r.seed);
    }
    std::sort(seen.begin(), seen.end());
    seeds = static_cast<int>(seen.size());
    std::string seedText;
    for (std::uint64_t s : seen) seedText += (seedText.empty() ? "" : ", ") + std::to_string(s);
    out << "# Levels\n\n"
           "Written by `build/farmstead-bot table` from the level scenes and the bot's runs\n"
           "(`tools/bot/README.md`); do not edit by hand. Times are minutes of level clock.\n"
           "Three players play every level, each tapping only where a player can and only\n"
           "on what the screen shows: the bot at full speed (a tap every 0.12 s at most,\n"
           "planning ahead), a steady player (one action a second, planning ahead) and a\n"
           "casual player (one action every 1.5 s, only answering what it sees: a hungry\n"
           "animal, goods lying there, an empty well, a full storehouse). Where a person\n"
           "only repeats a tap it has chosen, on a bear's cage or the truck panel's\n"
           "buttons, the steady and casual players tap a quarter second apart.\n"
           "\n"
           "The career has sixty levels in three regions, each with its own field, tune\n"
           "and map pages: the meadow (levels 1 to 20), the orchard hills (21 to 40) and\n"
           "the lakeside (41 to 60). \"New\" is what the level's start panel names as new\n"
           "for a player who plays the career in order.\n"
           "\n"
           "The gold and fail times are set by `tools/levels/tune.sh` from runs on the\n"
           "ten tuning seeds 101 to 110, never the seeds this table shows, with the clock\n"
           "open (no fail time), by this rule: gold is the full-speed bot's median time\n"
           "times 1.15. Fail on levels 1 to 45 is the steady player's slowest time times\n"
           "1.3, and on levels 1 to 12 at least the casual player's slowest times 1.15;\n"
           "on levels 46 to 60 it is the steady player's time at a share of its runs that\n"
           "falls evenly from 0.9 at level 46 to 0.4 at level 60, so the last levels ask\n"
           "more of a steady player level by level. Fail is never less than the full-speed\n"
           "bot's slowest time times 1.3 nor gold plus 30 s, and above all never more than\n"
           "1.9 times the steady player's median time (a run lost with the clock open\n"
           "counts as the slowest), so a steady player uses at least half the clock on\n"
           "every level; it is rounded up to 5 s.\n\n"
           "Every level is written by the game's level writer (`build/farmstead-levels write`)\n"
           "from its row in `tools/levels/career.json`, on the level base `assets/templates/LevelBase.json`:\n"
           "change a level there and write it again rather than editing its scene file.\n\n"
           "Every player buys the guard dog once a bear has come, where the shop sells one.\n"
           "Level 7 is the dog's level: its bears come one after another and break their\n"
           "cage five stages a second, so a thumb tapping a quarter second apart can slow\n"
           "a bear but never close its cage. Without the dog the steady player loses it on every\n"
           "seed; with it every player wins (`farmstead-bot play --scene GameLevel-07\n"
           "--player steady --no-dog`, and the test\n"
           "`BearLevels.LevelSevenIsLostWithoutTheDogAtOneActionASecondAndWonWithIt`). The\n"
           "full-speed bot, at up to eight taps a second, can still win it by caging.\n\n"
        << "Each player played every level on the seeds " << (seedText.empty() ? "none" : seedText)
        << " (" << seeds
        << " seeds); \"won\" counts the runs won before the fail time, \"median\" is\n"
           "the median clock of all runs (a lost run counts as the fail time).\n\n"
           "| Level | New | Missions | Start money | Animals | For sale | Factories | Bears | "
           "Gold | Fail | Bot won | Bot gold | Bot median | Steady won | Steady median | "
           "Casual won | Casual median |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    int goldLevels = 0;
    std::vector<int> wonBy[3];
    const char* players[3] = {kFullSpeed.name, kSteady.name, kCasual.name};
    std::vector<std::string> slowSteady;
    std::vector<double> steadyRate;
    std::vector<int> arrivals;
    for (const LevelFacts& f : levels) {
        PlayerRuns p[3];
        for (int i = 0; i < 3; ++i) {
            p[i] = runsOf(f, runs, players[i]);
            if (p[i].count > 0 && p[i].won == p[i].count) wonBy[i].push_back(levelNumber(f.scene));
        }
        if (p[0].count > 0 && p[0].gold * 2 >= p[0].count) ++goldLevels;
        if (p[1].count > 0 && p[1].median() * 2 < f.failTime) slowSteady.push_back(f.scene);
        steadyRate.push_back(p[1].count > 0 ? 100.0 * p[1].won / p[1].count : 0);
        if (!f.newThing.empty()) arrivals.push_back(levelNumber(f.scene));
        const std::vector<std::string>& animals = f.animalsOnField;
        std::vector<std::string> factories = f.factories;
        if (f.truck) factories.insert(factories.begin(), "truck");
        out << "| " << f.scene << " | " << newText(f.newThing) << " | " << join(f.missions, "none")
            << " | " << f.startingMoney << " | " << join(animals, "none") << " | "
            << join(f.animalsForSale, "-") << " | " << join(factories, "-") << " | "
            << (f.bears ? "yes" : "no") << " | " << clock(f.goldTime) << " | " << clock(f.failTime)
            << " | " << share(p[0].won, p[0].count) << " | " << share(p[0].gold, p[0].count)
            << " | " << clock(p[0].median()) << " | " << share(p[1].won, p[1].count) << " | "
            << clock(p[1].median()) << " | " << share(p[2].won, p[2].count) << " | "
            << clock(p[2].median()) << " |\n";
    }
    std::vector<std::string> dips;
    for (std::size_t i = 0; i < steadyRate.size(); ++i) {
        const bool belowLeft = i == 0 || steadyRate[i] < steadyRate[i - 1] - 30;
        const bool belowRight =
            i + 1 == steadyRate.size() || steadyRate[i] < steadyRate[i + 1] - 30;
        if (belowLeft && belowRight && levels.size() > 1) dips.push_back(levels[i].scene);
    }
    int longestGap = 0, last = 0;
    for (int n : arrivals) longestGap = std::max(longestGap, n - last), last = n;
    if (!levels.empty()) longestGap = std::max(longestGap, levelNumber(levels.back().scene) - last);
    out << "\nWon on every seed before the fail time: by the bot levels " << levelRanges(wonBy[0])
        << " (" << wonBy[0].size() << " of " << levels.size() << "), by the steady player "
        << levelRanges(wonBy[1]) << ", by the casual player " << levelRanges(wonBy[2])
        << ". The bot reached the gold time on at least half the seeds of " << goldLevels
        << " levels. The steady player's win rate lies more than 30 points below both "
           "neighbours' on: "
        << join(dips, "none")
        << "; its median time is under half the fail time on: " << join(slowSteady, "none")
        << ". The longest stretch from one new thing to the next is " << longestGap << " levels.\n";
    return out.str();
}

}  // namespace bot
