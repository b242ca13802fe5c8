// farmstead-bot: plays the career levels headless through a player's taps,
// saves each run as a replayable script, checks saved replays and writes the
// level table. See tools/bot/README.md.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/script.hpp"
#include "bot/level_proof.hpp"
#include "bot_session.hpp"
#include "career_economy.hpp"
#include "engine/component_registry.hpp"
#include "game/game_components.hpp"
#include "level/time_rule.hpp"
#include "level_table.hpp"
#include "shared/daily_record.hpp"
#include "upgrade_tiers.hpp"

namespace {

using Json = nlohmann::ordered_json;

// Printed to standard output for help, and to standard error after an exception other than a
// ScriptError. The tier range 0 to 3 is written out here, while parseUpgradeTiers takes its limit
// from game::kUpgradeTiers, so a change to that constant needs a change to this text.
const char* kUsage =
    "usage:\n"
    "  farmstead-bot play [--scene NAME]... [--seeds 1,2,3] [--player full|steady|casual]...\n"
    "                     [--no-dog] [--wins-through N] [--save DIR] [--report FILE]\n"
    "                     [--jobs N]\n"
    "                     [--upgrades well=N,truck=N,factories=N,animals=N,storehouse=N]\n"
    "      plays each level (default: every career level of the build list) once per seed\n"
    "      and player (default: full); fails when a level up to number N (default: every\n"
    "      level) is not won before its fail time; --no-dog: the players never buy the dog;\n"
    "      --jobs: runs played side by side (the results are the same);\n"
    "      --upgrades: the farm's upgrade tiers, 0 to 3 (default 0)\n"
    "  farmstead-bot prove --scene NAME... [--save DIR]\n"
    "      proves each scene as the game proves its daily farm: the steady player on the\n"
    "      proof's seeds, the scene's text played as the daily farm's; fails when a run\n"
    "      is lost; --save writes each run as a script\n"
    "  farmstead-bot replay FILE...\n"
    "      replays saved runs; fails when one no longer gives its '# expect' result\n"
    "  farmstead-bot table --report FILE... [--out FILE]\n"
    "      writes the level table (docs/levels.md) from the scenes and play reports (runs\n"
    "      with upgrades beside those without, and what the prizes buy)\n"
    "  every command takes --assets DIR (default: the build's assets)\n";

// One set of options serves all commands. parse accepts each option with any command, and a
// command ignores the fields it does not read without an error: prove, for example, runs the seeds
// of the proof and not those of --seeds.
struct Options {
    std::string command;
    std::string assets = FARM_DEFAULT_ASSET_DIR;
    std::vector<std::string> scenes, files;
    std::vector<std::uint64_t> seeds{1};
    // Stays empty while the options are read, so that --player replaces the default player and
    // does not join it; parse adds full speed at the end if nobody was named.
    std::vector<bot::PlayerPace> players;
    int winsThrough = 1000000;
    int jobs = 1;
    bool noDog = false;
    std::optional<bot::UpgradeTiers> upgrades;
    std::string save, report, out;
    std::vector<std::string> reports;  // every --report, for the table
};

// Splits at commas and keeps order and duplicates, so "1,1,2" makes three runs per level and
// player. An empty text gives no items and is caught by the check after the loop, while the empty
// item in "1,,2" is refused inside it.
std::vector<std::uint64_t> parseSeeds(const std::string& text) {
    std::vector<std::uint64_t> seeds;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        char* end = nullptr;
        const unsigned long long v = std::strtoull(item.c_str(), &end, 10);
        // strtoull leaves end at the first character it did not use, so "12x" stops at the x and
        // is refused. An empty item needs its own test, because there end already points at the
        // terminating zero.
        if (item.empty() || *end != '\0') throw std::runtime_error("bad seed \"" + item + "\"");
        seeds.push_back(v);
    }
    if (seeds.empty()) throw std::runtime_error("--seeds needs at least one seed");
    return seeds;
}

// Takes argv[1] as the command whatever it looks like, which is how "--help" reaches main. Throws
// on the first bad option, before a command has played a run or written a file.
Options parse(int argc, char** argv) {
    Options o;
    if (argc < 2) throw std::runtime_error("no command");
    o.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i itself on, so the loop does not meet the value again as an option or a file. The
        // next word is taken as it stands, even when it begins with "--".
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        if (a == "--scene") {
            o.scenes.push_back(value());
        } else if (a == "--seeds") {
            o.seeds = parseSeeds(value());
        } else if (a == "--player") {
            const std::string name = value();
            const bot::PlayerPace* pace = bot::paceNamed(name);
            if (!pace) throw std::runtime_error("no player \"" + name + "\"");
            o.players.push_back(*pace);
        } else if (a == "--upgrades") {
            if (o.upgrades) throw std::runtime_error("--upgrades is given twice");
            o.upgrades = bot::parseUpgradeTiers(value());
        } else if (a == "--no-dog") {
            o.noDog = true;
        } else if (a == "--wins-through") {
            const std::string n = value();
            char* end = nullptr;
            const long v = std::strtol(n.c_str(), &end, 10);
            // With 0, levels numbered 1 and up may be lost without failing the command. A number
            // too big for long comes back as LONG_MAX and fails the range test.
            if (n.empty() || *end != '\0' || v < 0 || v > 1000000)
                throw std::runtime_error("bad level number \"" + n + "\"");
            o.winsThrough = static_cast<int>(v);
        } else if (a == "--jobs") {
            const std::string n = value();
            char* end = nullptr;
            const long v = std::strtol(n.c_str(), &end, 10);
            if (n.empty() || *end != '\0' || v < 1 || v > 256)
                throw std::runtime_error("bad number of jobs \"" + n + "\"");
            o.jobs = static_cast<int>(v);
        } else if (a == "--save") {
            o.save = value();
        } else if (a == "--report") {
            o.report = value();
            o.reports.push_back(o.report);
        } else if (a == "--out") {
            o.out = value();
        } else if (a == "--assets") {
            o.assets = value();
        } else if (!a.starts_with("--")) {
            o.files.push_back(a);
        } else {
            throw std::runtime_error("unknown option " + a);
        }
    }
    if (o.players.empty()) o.players.push_back(bot::kFullSpeed);
    // Done after the loop so that --no-dog also holds for players named before it. The flag is set
    // both ways, so it overrides whatever the named pace came with.
    for (bot::PlayerPace& p : o.players) p.buysDog = !o.noDog;
    return o;
}

// "well1-truck2" for a file name.
std::string upgradeWords(const bot::UpgradeTiers& upgrades) {
    std::string words = upgrades.text();
    for (char& c : words) {
        if (c == ',') c = '-';
    }
    // The commas are dashes by now, so dropping the equals signs turns "well=1,truck=2" into
    // "well1-truck2".
    std::erase(words, '=');
    return words;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing before the test pushes the buffered text out, so an error that shows only at the
    // flush is reported too.
    out.close();
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

// The verdict goes by wonInTime and not by score.won alone, so a win that came too late reads
// LOST. NOT FINISHED is kept for runs whose score is not marked finished.
std::string runLine(const bot::LevelRun& r, const bot::LevelFacts& f) {
    std::ostringstream out;
    out << r.scene << " " << r.player << " seed " << r.seed
        << (r.upgrades.any() ? " upgrades " + r.upgrades.text() : std::string()) << ": "
        << (bot::wonInTime(r, f) ? "won" : (r.score.finished ? "LOST" : "NOT FINISHED")) << " at "
        << r.score.finishClock << " s (gold " << f.goldTime << ", fail " << f.failTime
        << "), earned " << r.score.moneyEarned << ", " << r.score.taps << " taps, "
        << r.score.animalsLost << " animals lost";
    return out.str();
}

// Plays each scene with each player on each seed: two scenes, two players and three seeds make 12
// runs. Runs that are lost are still printed, saved and reported; they only change the exit code.
int play(const Options& o) {
    const std::vector<std::string> scenes =
        o.scenes.empty() ? bot::careerLevels(o.assets) : o.scenes;
    Json report = Json::array();
    bool allWon = true;
    const bot::UpgradeTiers upgrades = o.upgrades.value_or(bot::UpgradeTiers{});
    if (!o.save.empty()) std::filesystem::create_directories(o.save);
    // Every run first, side by side on --jobs threads (each run has its own
    // game), then the lines, files and report in the order the runs are listed.
    struct Job {
        // An index into facts and not a pointer, because facts still grows while the jobs are
        // listed and may move its elements.
        std::size_t level;
        bot::PlayerPace pace;
        std::uint64_t seed;
    };
    std::vector<bot::LevelFacts> facts;
    std::vector<Job> jobs;
    for (const std::string& scene : scenes) {
        facts.push_back(bot::readLevelFacts(o.assets, scene));
        for (const bot::PlayerPace& pace : o.players)
            for (std::uint64_t seed : o.seeds) jobs.push_back({facts.size() - 1, pace, seed});
    }
    // Sized in full beforehand, so no element moves while the threads write. Each index is written
    // by one worker only, which is why runs needs no lock.
    std::vector<bot::LevelRun> runs(jobs.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // next++ claims an index atomically and gives the old value, so no two workers get the
        // same job and one that finishes early takes the next. The counter ends above jobs.size(),
        // as each worker fetches one index too many to learn that the work is over.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const bot::LevelFacts& f = facts[jobs[i].level];
            runs[i] = bot::playLevel(o.assets, f.scene, jobs[i].seed, f.failTime + 60.0,
                                     jobs[i].pace, upgrades);
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works as well: --jobs 4 starts three threads and
    // --jobs 1 starts none.
    for (int t = 1; t < o.jobs; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const bot::LevelFacts& f = facts[jobs[i].level];
        const std::string& scene = f.scene;
        const bot::PlayerPace& pace = jobs[i].pace;
        const std::uint64_t seed = jobs[i].seed;
        const bot::LevelRun& run = runs[i];
        // levelNumber gives 0 for a scene without a number, so such a scene must be won whatever
        // --wins-through says.
        const bool mustWin = bot::levelNumber(scene) <= o.winsThrough;
        std::cout << runLine(run, f) << (mustWin ? "" : " (need not win)") << std::endl;
        if (mustWin) allWon = allWon && bot::wonInTime(run, f);
        if (!o.save.empty()) {
            // The full-speed runs are the saved runs CI replays.
            const std::string who =
                pace.name == std::string(bot::kFullSpeed.name) ? "" : std::string(".") + pace.name;
            // Runs with upgrades are kept apart from the ones CI replays.
            const std::string farm = upgrades.any() ? ".upgrades-" + upgradeWords(upgrades) : "";
            // The steady player with well=1 on seed 3 gives
            // "GameLevel-07.steady.upgrades-well1.seed-3.script"; full speed without upgrades
            // gives "GameLevel-07.seed-3.script". A file already there is overwritten.
            const std::string file =
                o.save + "/" + scene + who + farm + ".seed-" + std::to_string(seed) + ".script";
            std::string text = run.script;
            // The path is known only now that the name is built. The script has to contain
            // THIS_FILE, 9 characters long: without it find gives npos and replace throws
            // std::out_of_range. Only the first occurrence is filled in.
            text.replace(text.find("THIS_FILE"), 9, file);
            writeFile(file, text);
        }
        Json entry = {{"scene", scene}, {"player", run.player}, {"seed", seed}};
        if (upgrades.any()) entry["upgrades"] = upgrades.text();
        // ordered_json keeps keys in the order they are added, so the results follow the keys that
        // name the run. table reads these names back, and farmstead-levels times reads some of
        // them, so a renamed key must change there too.
        entry.update(Json{{"finished", run.score.finished},
                          {"won", run.score.won},
                          {"clock", run.score.finishClock},
                          {"earned", run.score.moneyEarned},
                          {"taps", run.score.taps},
                          {"lost", run.score.animalsLost}});
        report.push_back(entry);
    }
    if (!o.report.empty()) writeFile(o.report, report.dump(2) + "\n");
    return allWon ? 0 : 1;
}

// "# Replay: ... --scene NAME --seed N ..." names what the script replays.
void replayTarget(const std::string& text, std::string& scene, std::uint64_t& seed) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("# Replay:")) continue;
        std::istringstream words(line);
        for (std::string w; words >> w;) {
            if (w == "--scene") words >> scene;
            if (w == "--seed") words >> seed;
        }
        // Only the first "# Replay:" line counts. What it does not name keeps the caller's value:
        // an empty scene, which replay refuses, or seed 1.
        return;
    }
}

int replay(const Options& o) {
    if (o.files.empty()) throw std::runtime_error("replay needs script files");
    bool allSame = true;
    for (const std::string& file : o.files) {
        const std::string text = readFile(file);
        std::string scene;
        std::uint64_t seed = 1;
        replayTarget(text, scene, seed);
        if (scene.empty()) throw std::runtime_error(file + ": no '# Replay:' line names the scene");
        const std::string expected = bot::findExpectLine(text);
        const std::string got =
            bot::expectLine(bot::replayLevel(o.assets, scene, seed, file, text));
        // Whole lines of text are compared, so a change to the wording expectLine writes makes
        // saved scripts differ even when the play is the same.
        const bool same = got == expected;
        allSame = allSame && same;
        std::cout << file << ": " << (same ? "same result" : "DIFFERENT RESULT")
                  << "\n  saved: " << expected << "\n  now:   " << got << std::endl;
    }
    if (!allSame) {
        std::cout << "A saved run no longer replays the same; if the change is meant, play the "
                     "levels again: farmstead-bot play --seeds 1,2,3 --save tools/bot/replays\n";
    }
    return allSame ? 0 : 1;
}

int table(const Options& o) {
    if (o.reports.empty()) throw std::runtime_error("table needs --report FILE");
    // runs feeds upgradeResults. plain, the runs with no tier above 0, feeds the level table and
    // the economy section, so that upgrades do not mix into their numbers.
    std::vector<bot::LevelRun> runs, plain;
    for (const std::string& file : o.reports) {
        for (const Json& r : Json::parse(readFile(file))) {
            bot::LevelRun run;
            if (r.contains("upgrades"))
                run.upgrades = bot::parseUpgradeTiers(r.at("upgrades").get<std::string>());
            run.scene = r.at("scene").get<std::string>();
            run.seed = r.at("seed").get<std::uint64_t>();
            // An entry without a player counts as full speed. Player and upgrades are the only
            // keys that may be absent; at() throws for the others.
            run.player = r.value("player", std::string(bot::kFullSpeed.name));
            run.score.finished = r.at("finished").get<bool>();
            run.score.won = r.at("won").get<bool>();
            run.score.finishClock = r.at("clock").get<int>();
            run.score.moneyEarned = r.at("earned").get<long long>();
            run.score.taps = r.at("taps").get<int>();
            run.score.animalsLost = r.at("lost").get<int>();
            runs.push_back(run);
            // The level table shows the farm without upgrades.
            if (!run.upgrades.any()) plain.push_back(run);
        }
    }
    std::vector<bot::LevelFacts> levels;
    const std::vector<std::string> scenes = bot::careerLevels(o.assets);
    const std::vector<std::string> fresh = bot::careerNewLines(o.assets, scenes);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        levels.push_back(bot::readLevelFacts(o.assets, scenes[i]));
        // careerNewLines was given the same scenes, so its lines are matched to the levels by
        // position.
        levels.back().newThing = fresh[i];
    }
    // The whole text is built before the output file is opened, so an exception in one section
    // leaves an older table as it was.
    const std::string text = bot::levelTable(levels, plain) + bot::upgradeResults(levels, runs) +
                             bot::economySection(levels, plain, game::UpgradeTable::load(o.assets));
    if (o.out.empty()) {
        std::cout << text;
    } else {
        writeFile(o.out, text);
    }
    return 0;
}

int prove(const Options& o) {
    if (o.scenes.empty()) throw std::runtime_error("prove needs --scene");
    engine::ComponentRegistry registry;
    game::registerGameComponents(registry);
    int failed = 0;
    for (const std::string& scene : o.scenes) {
        std::ifstream in(o.assets + "/scenes/" + scene + ".json", std::ios::binary);
        if (!in) throw std::runtime_error("no scene " + scene + " in " + o.assets);
        std::stringstream text;
        text << in.rdbuf();
        // The scene's own text goes in under the daily farm's scene name, which is what makes the
        // proof play this level as the daily farm.
        bot::LevelProof proof(registry, o.assets, game::DailyRecord::kScene, text.str(),
                              game::TimeRule::kOpenClock);
        proof.run();
        if (!proof.problem().empty()) std::cout << scene << ": " << proof.problem() << '\n';
        for (const bot::ProofRun& run : proof.runs()) {
            std::cout << scene << " proof " << run.player << " seed " << run.seed << ": "
                      << (run.score.won ? "won" : "lost") << " at " << run.score.finishClock
                      << " s, " << run.score.taps << " taps\n";
            if (o.save.empty()) continue;
            // The directory must exist already, as writeFile does not make one. Runs are saved
            // whether they were won or lost.
            writeFile(o.save + "/" + scene + ".proof." + run.player + ".seed-" +
                          std::to_string(run.seed) + ".script",
                      "# " + scene + " proved as the daily farm (" + run.player +
                          " player), seed " + std::to_string(run.seed) +
                          "; counts from the level's first frame.\n" + bot::expectLine(run.score) +
                          "\n" + run.script);
        }
        if (!proof.proven()) ++failed;
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace

// Returns 0 when all went well, 1 when the command ran through but a run was lost or a replay
// differed, and 2 for bad options and exceptions.
int main(int argc, char** argv) {
    try {
        const Options o = parse(argc, argv);
        if (o.command == "play") return play(o);
        if (o.command == "replay") return replay(o);
        if (o.command == "prove") return prove(o);
        if (o.command == "table") return table(o);
        if (o.command == "--help" || o.command == "help") {
            std::cout << kUsage;
            return 0;
        }
        throw std::runtime_error("unknown command \"" + o.command + "\"");
    } catch (const app::ScriptError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "farmstead-bot: " << e.what() << '\n' << kUsage;
        return 2;
    }
}
