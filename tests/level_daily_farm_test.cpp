// The daily farm: every day of a year makes a level the game loads, another
// than the day before's, the same text every time it is made, and drawn only
// from what the shipped career levels up to the one reached have shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "level/daily_farm.hpp"
#include "level/game_controller.hpp"
#include "level/level_form.hpp"
#include "level/level_writer.hpp"
#include "support/test_game.hpp"

namespace {

using Json = nlohmann::ordered_json;

// What a level scene file shows the player: the templates its own objects
// copy (animals, buildings, the shop), its missions' largest amounts (for a
// mission of animals, beyond those the field starts with), and whether bears come.
struct Shown {
    std::set<std::string> templates;
    std::map<std::string, int> missions;
    bool bears = false;
    bool animalsBought = false;  // a mission of animals, which the shop sells
};

Json readJson(const std::string& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

Shown shownBy(const std::string& text) {
    static const Json missionKinds = readJson(std::string(FARM_TEST_ASSET_DIR) + "/missions.json");
    const Json scene = Json::parse(text);
    Shown out;
    std::map<std::string, int> copies;
    for (const auto& o : scene.value("objects", Json::array()))
        if (o.contains("template") && o["template"] != "HintHand") {
            out.templates.insert(o["template"].get<std::string>());
            ++copies[o["template"].get<std::string>()];
        }
    const auto onField = [&](const std::string& type) {
        for (const auto& row : missionKinds.at("missions"))
            if (row.at("kind") == type && row.contains("animal"))
                return copies[row["animal"].get<std::string>()];
        return 0;
    };
    // The controller as the level builds it: its template's fields under the file's.
    const Json whole =
        game::LevelForm(std::string(FARM_TEST_ASSET_DIR) + "/templates").expand(scene);
    for (const auto& object : whole.at("objects")) {
        if (object.value("name", "") != "GameController") continue;
        for (const auto& c : object.value("components", Json::array())) {
            if (c.value("type", "") != "GameController") continue;
            for (const auto& m : c.value("missions", Json::array())) {
                const std::string type = m.at("missionType").get<std::string>();
                int& most = out.missions[type];
                most = std::max(most, m.at("requiredAmount").get<int>() - onField(type));
                out.animalsBought =
                    out.animalsBought || onField(type) > 0 ||
                    std::any_of(missionKinds.at("missions").begin(),
                                missionKinds.at("missions").end(), [&](const Json& row) {
                                    return row.at("kind") == type && row.contains("animal");
                                });
            }
            out.bears = out.bears || c.value("isBearAvailable", false);
        }
    }
    return out;
}

std::string shippedLevel(int number) {
    std::ifstream in(std::string(FARM_TEST_ASSET_DIR) + "/scenes/" +
                     game::LevelWriter::sceneName(number) + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Everything the shipped levels 1 .. `reached` have shown.
Shown shownUpTo(int reached) {
    Shown all;
    for (int n = 1; n <= reached; ++n) {
        const Shown level = shownBy(shippedLevel(n));
        all.templates.insert(level.templates.begin(), level.templates.end());
        for (const auto& [type, amount] : level.missions)
            all.missions[type] = std::max(all.missions[type], amount);
        all.bears = all.bears || level.bears;
    }
    return all;
}

game::CalendarDate plusDays(game::CalendarDate date, int days) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int i = 0; i < days; ++i) {
        const bool leap = date.year % 4 == 0 && (date.year % 100 != 0 || date.year % 400 == 0);
        const int length = lengths[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
        if (++date.day > length) {
            date.day = 1;
            if (++date.month > 12) {
                date.month = 1;
                ++date.year;
            }
        }
    }
    return date;
}

TEST(LevelDailyFarm, DayNumbersCountFromTheFirstOf1970) {
    struct Case {
        game::CalendarDate date;
        std::int64_t day;
    };
    const Case cases[] = {{{1970, 1, 1}, 0},      {{1969, 12, 31}, -1},  {{2000, 3, 1}, 11017},
                          {{2024, 2, 29}, 19782}, {{2027, 1, 4}, 20822}, {{2100, 3, 1}, 47541}};
    for (const auto& c : cases)
        EXPECT_EQ(game::dayNumber(c.date), c.day) << c.date.year << "-" << c.date.month;
    // A year of days follows on, one by one, through a leap day.
    const game::CalendarDate start{2028, 1, 1};
    for (int i = 0; i < 366; ++i)
        EXPECT_EQ(game::dayNumber(plusDays(start, i)), game::dayNumber(start) + i);
}

// A year of the full career's days: each loads as a level with its missions
// and an open clock for the proof, none is the day before's, and making a day
// again (another DailyFarm, so nothing is remembered) gives the same bytes.
TEST(LevelDailyFarm, AYearOfDaysLoadsEachAnotherThanTheDayBefore) {
    const game::DailyFarm farm(FARM_TEST_ASSET_DIR);
    const game::DailyFarm again(FARM_TEST_ASSET_DIR);
    const int reached = farm.careerLength();
    const game::CalendarDate start{2027, 1, 1};
    std::string before;
    std::set<int> fields;
    for (int i = 0; i < 365; ++i) {
        const game::CalendarDate date = plusDays(start, i);
        SCOPED_TRACE("day " + std::to_string(i));
        const game::DailyLevel daily = farm.make(date, 0, reached);
        EXPECT_EQ(again.make(date, 0, reached).sceneText, daily.sceneText);
        EXPECT_NE(daily.sceneText, before);
        before = daily.sceneText;
        fields.insert(daily.fieldLevel);
        EXPECT_EQ(daily.levelNumber, reached);
        EXPECT_EQ(daily.times.fail, game::TimeRule::kOpenClock);

        TestGame game;
        game.addScene("DailyFarm", daily.sceneText);
        ASSERT_NO_THROW(game.load("DailyFarm"));
        game.frames(2);
        engine::GameObject* controller = game.engine().scene().findWithTag("GameController");
        ASSERT_NE(controller, nullptr);
        const auto* level = controller->getComponent<game::GameController>();
        ASSERT_NE(level, nullptr);
        EXPECT_GE(level->levelMissions().size(), 1u);
        EXPECT_LE(level->levelMissions().size(), 3u);
        EXPECT_EQ(level->levelFailTime, game::TimeRule::kOpenClock);
    }
    // The year goes over most of the career's fields.
    EXPECT_GE(fields.size(), 40u);
}

// Each day's level shows only animals, buildings, shops, missions and bears
// the career has shown by the level reached, missions no larger than it has
// asked; a day's next candidate is another level; the proof's times write
// the same level with them.
TEST(LevelDailyFarm, DrawsOnlyOnWhatTheCareerHasShown) {
    const game::DailyFarm farm(FARM_TEST_ASSET_DIR);
    for (int reached : {1, 2, 5, 7, 21, 24, 44, 52}) {
        SCOPED_TRACE("reached " + std::to_string(reached));
        const Shown met = shownUpTo(reached);
        for (int i = 0; i < 120; ++i) {
            const game::CalendarDate date = plusDays({2027, 3, 1}, i);
            const game::DailyLevel daily = farm.make(date, 0, reached);
            EXPECT_LE(daily.fieldLevel, reached);
            const Shown shown = shownBy(daily.sceneText);
            for (const auto& t : shown.templates) EXPECT_EQ(met.templates.count(t), 1u) << t;
            for (const auto& [type, amount] : shown.missions) {
                ASSERT_EQ(met.missions.count(type), 1u) << type;
                EXPECT_LE(amount, met.missions.at(type)) << type;
            }
            EXPECT_TRUE(met.bears || !shown.bears);
            EXPECT_TRUE(!shown.animalsBought ||
                        shown.templates.count("PetShop") + shown.templates.count("PetShopWithDog"));
            EXPECT_NE(farm.make(date, 1, reached).sceneText, daily.sceneText);
        }
    }
    const game::DailyLevel open = farm.make({2027, 5, 17}, 2, 30);
    const game::DailyLevel proven = farm.make({2027, 5, 17}, 2, 30, {85, 140});
    EXPECT_EQ(proven.times.gold, 85);
    EXPECT_EQ(proven.times.fail, 140);
    std::string expected = open.sceneText;
    const auto swap = [&](const std::string& from, const std::string& to) {
        const auto at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    // A gold time equal to the level base's is not written out: the proven
    // level then names its own before the fail time.
    const std::string openGold = "\"levelGoldTime\": " + std::to_string(open.times.gold);
    if (expected.find(openGold) != std::string::npos) {
        swap(openGold, "\"levelGoldTime\": 85");
        swap("\"levelFailTime\": 900", "\"levelFailTime\": 140");
    } else {
        swap("\"levelFailTime\": 900", "\"levelGoldTime\": 85,\n          \"levelFailTime\": 140");
    }
    EXPECT_EQ(proven.sceneText, expected);
}

}  // namespace
