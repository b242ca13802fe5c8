// farmstead-levels: writes the career levels with the game's level writer and
// sets their gold and fail times by the game's time rule.
//
//   farmstead-levels write [CAREER]    every level (assets/scenes/GameLevel-NN.json)
//                                      and the build list, from tools/levels/career.json
//   farmstead-levels open              every fail time of the career set to 900 s
//   farmstead-levels times REPORT      the career's times set from a bot report
//                                      (farmstead-bot play ... --report REPORT)
//   farmstead-levels expand SCENE OUT  a level's long form, every object written out
//
// Run from the source tree's top (or give --root DIR). tools/levels/tune.sh
// drives open, the bot and times; after writing levels, play them:
// build/farmstead-bot play --seeds 1,2,3
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "level/level_json.hpp"
#include "level/level_writer.hpp"
#include "level/time_rule.hpp"

namespace {

using game::LevelJson;

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw game::LevelWriteError("cannot write " + path);
}

int write(const std::string& root, const std::string& careerPath) {
    const game::LevelWriter writer(root + "/assets");
    const LevelJson career = game::readLevelJson(careerPath);
    std::vector<std::string> names;
    for (const auto& [name, text] : writer.careerTexts(career)) {
        writeFile(root + "/assets/scenes/" + name + ".json", text);
        names.push_back(name);
    }
    const std::string buildPath = root + "/assets/scenes/build.json";
    // The old build list is read while the arguments are worked out, so before writeFile truncates
    // that same file. It is written last, after the levels it names.
    writeFile(buildPath, game::LevelWriter::buildListText(game::readLevelJson(buildPath), names));
    std::string said;
    for (const auto& n : names) said += (said.empty() ? "" : ", ") + n;
    std::cout << "farmstead-levels: wrote " << said << "\n";
    return 0;
}

int openClock(const std::string& careerPath) {
    LevelJson career = game::readLevelJson(careerPath);
    // The first time of each row, the gold time, stays and the second is replaced: [150, 250]
    // becomes [150, kOpenClock].
    for (auto& row : career.at("levels"))
        row["times"] = {row.at("times").at(0), game::TimeRule::kOpenClock};
    writeFile(careerPath, game::sceneText(career) + "\n");
    return 0;
}

std::string seconds(double t) {
    return game::numberText(LevelJson(t));
}

// Works out the new times in memory and writes the career once at the end, so an exception on the
// way leaves the file untouched. Career levels with no run in the report keep their times.
int times(const std::string& careerPath, const std::string& reportPath) {
    LevelJson career = game::readLevelJson(careerPath);
    const LevelJson report = game::readLevelJson(reportPath);
    int last = 0;
    for (const auto& row : career.at("levels")) last = std::max(last, row.at("number").get<int>());
    // Per level: each player's clocks, in the report's order.
    std::map<int, std::map<std::string, game::RunClocks>> runs;
    for (const auto& r : report) {
        const std::string scene = r.at("scene").get<std::string>();
        // "GameLevel-07" leaves "07" after the dash and so gives 7. A name that does not end in a
        // number makes stoi throw.
        const int number = std::stoi(scene.substr(scene.find('-') + 1));
        auto& clocks = runs[number];
        const bool upgraded =
            r.contains("upgrades") && !r["upgrades"].is_null() && !r["upgrades"].empty();
        // The times are set for a farm without upgrades, so these runs do not count.
        if (upgraded) continue;
        auto& mine = clocks[r.value("player", std::string("full"))];
        if (r.at("won").get<bool>())
            mine.push_back(r.at("clock").get<double>());
        else
            mine.push_back(std::nullopt);
    }
    for (auto& [number, clocks] : runs) {
        const std::string scene = game::LevelWriter::sceneName(number);
        LevelJson* row = nullptr;
        // row points into career itself, so setting times through it changes what is written at
        // the end. It stays null when the report has a level the career lacks.
        for (auto& r : career.at("levels"))
            if (r.at("number").get<int>() == number) row = &r;
        const auto set = game::TimeRule::timesFor(number, last, clocks["full"], clocks["steady"],
                                                  clocks["casual"]);
        if (row == nullptr || !set) {
            std::cout << scene << ": the full-speed bot did not win every tuning run; times kept\n";
            continue;
        }
        (*row)["times"] = {set->gold, set->fail};
        std::vector<double> full, steady;
        int won = 0;
        // The clock is read without a test, so this line relies on set being empty for a level
        // with a lost full-speed run.
        for (const auto& t : clocks["full"]) full.push_back(*t);
        for (const auto& t : clocks["steady"]) {
            won += t ? 1 : 0;
            // A lost run counts as kOpenClock, so it still weighs in the median: 180, 200 and a
            // lost run give 200.
            steady.push_back(t ? *t : game::TimeRule::kOpenClock);
        }
        std::sort(steady.begin(), steady.end());
        const std::size_t n = steady.size();
        // An odd count takes the middle clock; an even one the mean of the two in the middle, so
        // 180, 200, 220 and 240 give 210.
        const double middle = n % 2 ? steady[n / 2] : (steady[n / 2 - 1] + steady[n / 2]) / 2;
        std::cout << scene << ": full " << seconds(*std::min_element(full.begin(), full.end()))
                  << "-" << seconds(*std::max_element(full.begin(), full.end()))
                  << " s, steady won " << won << "/" << n << " median " << seconds(middle)
                  << " s, gold " << set->gold << ", fail " << set->fail << "\n";
    }
    writeFile(careerPath, game::sceneText(career) + "\n");
    return 0;
}

// Only the templates are looked up under root; both paths are used as given.
int expand(const std::string& root, const std::string& scenePath, const std::string& outPath) {
    const game::LevelForm form(root + "/assets/templates");
    writeFile(outPath, form.expand(game::readLevelJson(scenePath)).dump());
    return 0;
}

int usage() {
    std::cerr << "usage: farmstead-levels [--root DIR] write [CAREER] | open | times REPORT | "
                 "expand SCENE OUT\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string root = ".";
    // --root is recognised only as the first argument. Once the pair is erased the command stands
    // at args[0] with or without it: "--root src open" leaves just "open".
    if (args.size() >= 2 && args[0] == "--root") {
        root = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return usage();
    const std::string career = root + "/tools/levels/career.json";
    try {
        // A command with the wrong number of arguments matches no branch and falls through to the
        // usage text and exit code 2, while an exception gives 1.
        if (args[0] == "write" && args.size() <= 2)
            return write(root, args.size() == 2 ? args[1] : career);
        if (args[0] == "open" && args.size() == 1) return openClock(career);
        if (args[0] == "times" && args.size() == 2) return times(career, args[1]);
        if (args[0] == "expand" && args.size() == 3) return expand(root, args[1], args[2]);
    } catch (const std::exception& e) {
        std::cerr << "farmstead-levels: " << e.what() << "\n";
        return 1;
    }
    return usage();
}
