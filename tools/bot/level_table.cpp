#include "level_table.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "bot_session.hpp"
#include "engine/fields.hpp"
#include "goods/factory_controller.hpp"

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

// Mission kinds by their names in the scene, with the word the table shows.
const std::map<std::string, std::string>& missionWords() {
    static const std::map<std::string, std::string> words = {
        {"MoneyRequired", "money"},      {"EggsRequired", "eggs"}, {"BreadRequired", "bread"},
        {"CakeRequired", "cakes"},       {"MilkRequired", "milk"}, {"MeatRequired", "meat"},
        {"ChickenRequired", "chickens"}, {"CowRequired", "cows"},  {"BurgerRequired", "burgers"}};
    return words;
}

const char* kMissionOrder[] = {"MoneyRequired",   "EggsRequired", "BreadRequired",
                               "CakeRequired",    "MilkRequired", "MeatRequired",
                               "ChickenRequired", "CowRequired",  "BurgerRequired"};

std::string missionText(const Json& mission) {
    std::string kind;
    const Json& type = mission.value("missionType", Json());
    if (type.is_string()) {
        kind = type.get<std::string>();
    } else if (type.is_number_integer() && type.get<int>() >= 0 && type.get<int>() < 9) {
        kind = kMissionOrder[type.get<int>()];
    }
    auto word = missionWords().find(kind);
    const int amount = mission.value("requiredAmount", 0);
    std::string text = word != missionWords().end() ? word->second : "?";
    if (amount == 1 && text.ends_with('s')) text.pop_back();  // "1 burger"
    return std::to_string(amount) + " " + text;
}

std::string templateName(const Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string("?");
}

void visit(const Json& object, LevelFacts& facts) {
    const std::string tag = object.value("tag", "");
    if (tag == "Chicken") ++facts.chickens;
    if (tag == "Cow") ++facts.cows;
    if (object.value("name", "") == "Truck") facts.truck = true;
    for (const Json& c : object.value("components", Json::array())) {
        const std::string type = c.value("type", "");
        if (type == "GameController") {
            for (const Json& m : c.value("missions", Json::array()))
                facts.missions.push_back(missionText(m));
            facts.startingMoney = c.value("startingMoney", 75);
            facts.goldTime = c.value("levelGoldTime", 150);
            facts.failTime = c.value("levelFailTime", 250);
            facts.bears = c.value("isBearAvailable", false);
            const Json prices = c.value("petButtonsPrice", Json::array());
            const Json pets = c.value("availablePets", Json::array());
            for (std::size_t i = 0; i < pets.size(); ++i) {
                std::string entry = templateName(pets[i]);
                if (i < prices.size() && prices[i].is_number())
                    entry += " (" + std::to_string(prices[i].get<int>()) + ")";
                facts.animalsForSale.push_back(entry);
            }
        } else if (type == "FactoryController") {
            Json kind = c.value("FactoryType", Json("EggToBread"));
            const auto& names = engine::EnumNames<game::Factories>::names;
            if (kind.is_string()) {
                facts.factories.push_back(kind.get<std::string>());
            } else if (kind.is_number_integer() && kind.get<int>() >= 0 &&
                       kind.get<std::size_t>() < names.size()) {
                facts.factories.push_back(names[kind.get<std::size_t>()]);
            } else {
                facts.factories.push_back("?");
            }
        }
    }
    for (const Json& child : object.value("children", Json::array())) visit(child, facts);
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
        visit(asWritten, facts);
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

bool wonInTime(const LevelRun& run, const LevelFacts& facts) {
    return run.score.finished && run.score.won && run.score.finishClock <= facts.failTime;
}

std::string levelTable(const std::vector<LevelFacts>& levels, const std::vector<LevelRun>& runs) {
    std::ostringstream out;
    out << "# Levels\n\n"
           "Written by `build/farmstead-bot table` from the level scenes and the bot's runs\n"
           "(`tools/bot/README.md`); do not edit by hand. Times are minutes of level clock.\n"
           "The bot plays as a good player would, tapping only where a player can.\n"
           "Levels 2 to 4 and 8 to 15 are written by `tools/levels/make_levels.py` from\n"
           "`tools/levels/career.json`, levels 5 to 7 by `tools/levels/make_bear_levels.py`:\n"
           "change a level there and write it again rather than editing its scene file.\n\n"
           "| Level | Missions | Start money | Animals | For sale | Factories | Bears | Gold | "
           "Fail | Bot (per seed) | Gold reached | Earned | Taps | Lost |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    int goldLevels = 0, wonLevels = 0;
    std::vector<std::string> tooEasy;
    for (const LevelFacts& f : levels) {
        std::vector<std::string> times, earned, taps, lost;
        int gold = 0, won = 0, count = 0;
        bool easy = false;
        for (const LevelRun& r : runs) {
            if (r.scene != f.scene) continue;
            ++count;
            const bool ok = wonInTime(r, f);
            won += ok;
            gold += ok && r.score.finishClock <= f.goldTime;
            // Won in under a third of the fail time: too easy.
            easy = easy || (ok && r.score.finishClock * 3 < f.failTime);
            times.push_back(ok ? clock(r.score.finishClock)
                               : std::string(r.score.won ? "late " : "lost ") +
                                     clock(r.score.finishClock));
            earned.push_back(std::to_string(r.score.moneyEarned));
            taps.push_back(std::to_string(r.score.taps));
            lost.push_back(std::to_string(r.score.animalsLost));
        }
        if (count > 0 && won == count) ++wonLevels;
        if (count > 0 && gold * 2 >= count) ++goldLevels;
        if (easy) tooEasy.push_back(f.scene);
        std::vector<std::string> animals;
        auto counted = [](int n, const char* one, const char* many) {
            return std::to_string(n) + " " + (n == 1 ? one : many);
        };
        if (f.chickens) animals.push_back(counted(f.chickens, "chicken", "chickens"));
        if (f.cows) animals.push_back(counted(f.cows, "cow", "cows"));
        std::vector<std::string> factories = f.factories;
        if (f.truck) factories.insert(factories.begin(), "truck");
        out << "| " << f.scene << " | " << join(f.missions, "none") << " | " << f.startingMoney
            << " | " << join(animals, "none") << " | " << join(f.animalsForSale, "-") << " | "
            << join(factories, "-") << " | " << (f.bears ? "yes" : "no") << " | "
            << clock(f.goldTime) << " | " << clock(f.failTime) << " | " << join(times, "not run")
            << " | " << gold << "/" << count << " | " << join(earned, "-") << " | "
            << join(taps, "-") << " | " << join(lost, "-") << " |\n";
    }
    out << "\n"
        << wonLevels << " of " << levels.size()
        << " levels won by the bot on every seed before the fail time; the gold time reached on "
           "at least half the seeds of "
        << goldLevels << "; won in under a third of the fail time: " << join(tooEasy, "none")
        << ".\n";
    return out.str();
}

}  // namespace bot
