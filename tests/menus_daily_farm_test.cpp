// The daily farm: the day's record in the profile (best time and stars, the
// streak, the day last paid) and the way from the menu's and the map's button
// through the proof to the day's level, played and paid like a career level
// but without energy and only once a day.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "app/script.hpp"
#include "app/script_runner.hpp"
#include "bot/level_proof.hpp"
#include "engine/scene_manager.hpp"
#include "engine/text_label.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "game/daily_farm_maker.hpp"
#include "menus/daily_farm_panel.hpp"
#include "platform/memory_profile_store.hpp"
#include "platform/platform_log.hpp"
#include "platform/sqlite_profile_store.hpp"
#include "shared/daily_record.hpp"
#include "shared/player_profile.hpp"
#include "support/test_game.hpp"

namespace {

namespace fs = std::filesystem;
using game::DailyRecord;

}  // namespace

TEST(DailyRecord, TheDayKeptRoundTripsThroughTheSqliteProfile) {
    const fs::path dir = fs::temp_directory_path() / ("farm_daily_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "profile.db").string();
    platform::PlatformLog log;
    {
        platform::SqliteProfileStore store(path, log);
        DailyRecord record(store);
        ASSERT_TRUE(record.recordPlay(20000, true, 95, 2, 300, 500));
        ASSERT_TRUE(record.recordPlay(20001, true, 80, 3, 300, 500));
    }
    platform::SqliteProfileStore store(path, log);
    const DailyRecord::Day d = DailyRecord(store).read();
    EXPECT_EQ(d.day, 20001);
    EXPECT_EQ(d.bestTime, 80);
    EXPECT_EQ(d.stars, 3);
    EXPECT_EQ(d.streak, 2);
    EXPECT_EQ(d.paidDay, 20001);
    EXPECT_EQ(game::PlayerProfile(store).playerMoney(), 600);
    fs::remove_all(dir);
}

TEST(DailyRecord, AValueOutOfItsRangeReadsAsNothingKept) {
    struct Case {
        const char* key;
        int value;
    };
    const std::vector<Case> cases = {
        {DailyRecord::kDay, -1},      {DailyRecord::kDay, DailyRecord::kMaxDay + 1},
        {DailyRecord::kBestTime, -5}, {DailyRecord::kBestTime, DailyRecord::kMaxSeconds + 1},
        {DailyRecord::kStars, 4},     {DailyRecord::kStars, -1},
        {DailyRecord::kStreak, -2},   {DailyRecord::kStreak, 500},  // longer than the days
        {DailyRecord::kPaidDay, -3},  {DailyRecord::kPaidDay, DailyRecord::kMaxDay + 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
        platform::MemoryProfileStore store;
        // Everything else holds good values of day 100.
        store.setInt(DailyRecord::kDay, 100);
        store.setInt(DailyRecord::kBestTime, 70);
        store.setInt(DailyRecord::kStars, 2);
        store.setInt(DailyRecord::kStreak, 4);
        store.setInt(DailyRecord::kPaidDay, 100);
        if (c.key == std::string(DailyRecord::kStreak) && c.value == 500)
            store.setInt(DailyRecord::kDay, 10);
        store.setInt(c.key, c.value);
        const DailyRecord::Day d = DailyRecord(store).read();
        const std::string key = c.key;
        const int read = key == DailyRecord::kDay        ? d.day
                         : key == DailyRecord::kBestTime ? d.bestTime
                         : key == DailyRecord::kStars    ? d.stars
                         : key == DailyRecord::kStreak   ? d.streak
                                                         : d.paidDay;
        EXPECT_EQ(read, 0);
        EXPECT_GE(d.stars, 0);
        EXPECT_LE(d.stars, 3);
    }
}

TEST(DailyRecord, PaysOnlyTheFirstWinOfADayAndAtMostANormalLevelsPrize) {
    platform::MemoryProfileStore store;
    DailyRecord record(store);
    struct Play {
        int day;
        bool won;
        int seconds, stars, prize;
        int paid;                 // coins paid by this play
        int bestTime, bestStars;  // the day's record after it
    };
    const std::vector<Play> plays = {
        {100, false, 200, 0, 0, 0, 0, 0},       // a loss pays nothing
        {100, true, 150, 1, 900, 400, 150, 1},  // the prize held to a normal level's
        {100, true, 120, 3, 300, 0, 120, 3},    // paid once a day; the better record kept
        {100, true, 140, 2, 300, 0, 120, 3},
        {101, true, 130, 2, 300, 300, 130, 2},  // a new day pays again
        {99, true, 110, 3, 300, 0, 110, 3},     // the clock set back pays nothing
    };
    int money = 0;
    for (const Play& p : plays) {
        SCOPED_TRACE("day " + std::to_string(p.day) + " at " + std::to_string(p.seconds));
        const auto out = record.recordPlay(p.day, p.won, p.seconds, p.stars, p.prize, 400);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->paid, p.paid);
        money += p.paid;
        EXPECT_EQ(game::PlayerProfile(store).playerMoney(), money);
        EXPECT_EQ(out->record.bestTime, p.bestTime);
        EXPECT_EQ(out->record.stars, p.bestStars);
        EXPECT_EQ(record.read().bestTime, p.bestTime);
    }
}

TEST(DailyRecord, TheStreakCountsDaysInARowAndStartsAgainAfterAGap) {
    platform::MemoryProfileStore store;
    DailyRecord record(store);
    const std::vector<std::pair<int, int>> days = {{10, 1}, {10, 1}, {11, 2}, {12, 3},
                                                   {14, 1}, {15, 2}, {13, 1}, {14, 2}};
    for (auto [day, streak] : days) {
        SCOPED_TRACE("day " + std::to_string(day));
        const auto out = record.recordPlay(day, day % 2 == 0, 100, 1, 0, 0);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->record.streak, streak);
    }
    // Shown on the next day it still runs; a day later it is gone.
    EXPECT_EQ(record.asOf(14).streak, 2);
    EXPECT_EQ(record.asOf(15).streak, 2);
    EXPECT_EQ(record.asOf(15).bestTime, 0);
    EXPECT_EQ(record.asOf(16).streak, 0);
}

// The map's button opens the same panel as the menu's.
TEST(DailyFarm, TheMapsButtonOpensThePanelAndCloseCancelsIt) {
    TestGame game;
    game.load("Map");
    game.seconds(1.5f);
    auto* panel = game.component<game::DailyFarmPanel>("DailyFarm");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(game.find("DailyPanel"));
    game.tapObject("BtnDaily");
    game.frames(2);
    EXPECT_TRUE(game.find("DailyPanel"));
    EXPECT_TRUE(panel->working());
    game.tapObject("DailyClose");
    game.frames(2);
    EXPECT_FALSE(game.find("DailyPanel"));
    EXPECT_FALSE(panel->working());
    EXPECT_EQ(game.engine().scenes().activeName(), "Map");
}

TEST(DailyFarm, TheMenusButtonProvesTheDaysLevelOpensItWithoutEnergyAndItPaysOnce) {
    TestGame game;
    game.profile().setInt(game::PlayerProfile::kUserLevelAdvance, 12);
    game.profile().setInt(game::PlayerProfile::kPlayerEnergy, 0);
    game.load("Menu");
    game.seconds(1.5f);
    // The day's level as the menu's maker makes it, and the bot's first run
    // on it, to be replayed in the player's own game with the same seed.
    const int today = DailyRecord::dayOf(game.clock().nowUnixSeconds());
    const int reached = DailyRecord::reachedLevel(12, game.engine().scenes().buildList());
    auto* maker = game.component<game::DailyFarmMaker>("DailyFarm");
    ASSERT_NE(maker, nullptr);
    auto work = maker->startDay(today, reached);
    while (!work->step()) {
    }
    ASSERT_FALSE(work->sceneText().empty());
    bot::LevelProof proof(game.engine().registry(), FARM_TEST_ASSET_DIR, DailyRecord::kScene,
                          work->sceneText(), 600);
    proof.run();
    ASSERT_TRUE(proof.proven());
    const std::string text = proof.runs()[0].script;
    auto* panel = game.component<game::DailyFarmPanel>("DailyFarm");
    ASSERT_NE(panel, nullptr);
    game.tapObject("BtnDaily");
    // The work is spread over frames: the bar moves, never back, and the
    // level opens once it is proved.
    std::vector<double> shown;
    for (int i = 0; i < 600 && game.engine().scenes().activeName() != DailyRecord::kScene; ++i) {
        game.frame();
        if (panel && game.engine().scenes().activeName() == "Menu") {
            shown.push_back(panel->shownProgress());
        }
    }
    ASSERT_EQ(game.engine().scenes().activeName(), DailyRecord::kScene);
    EXPECT_GT(shown.size(), 5u) << "the work was not spread over frames";
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
    EXPECT_EQ(game::PlayerProfile(game.profile()).playerEnergy(), 0);

    ASSERT_FALSE(text.empty());
    app::ScriptRunner runner(game.engine(), 60);
    auto play = [&] {
        runner.run(app::parseScript("daily", text));
        game.seconds(4);
    };
    play();
    ASSERT_TRUE(game.level().gameIsWon);
    const DailyRecord::Day first = DailyRecord(game.profile()).read();
    EXPECT_EQ(first.day, today);
    EXPECT_EQ(first.streak, 1);
    EXPECT_EQ(first.paidDay, today);
    EXPECT_GT(first.bestTime, 0);
    EXPECT_EQ(first.bestTime, game.level().result().seconds);
    const int paid = game::PlayerProfile(game.profile()).playerMoney();
    EXPECT_GT(paid, 0);
    EXPECT_LE(paid, 160 + 10 * 11 + 80 + 5 * 11);  // level 12's prize and gold prize
    // The result panel shows the day's best time and the streak in the
    // gold rows.
    EXPECT_EQ(game.component<engine::TextLabel>("GoldTimeCaption")->text,
              game.engine().strings().text("result.dailyBest"));
    EXPECT_EQ(game.component<engine::TextLabel>("ExtraPrizeCaption")->text,
              game.engine().strings().text("result.dailyStreak"));
    EXPECT_EQ(game.component<engine::TextLabel>("LevelExtraPrize")->text, "1");

    // Replayed the same day: won again, paid nothing more, no energy spent.
    // A saved run counts from its level's first frame: the reload's. The
    // level clock is 0 only at the end of the frame that loads it.
    const engine::Vec3 restart = game.find("RestartBtn")->transform().position();
    auto justLoaded = [&] { return game.engine().time().timeSinceLevelLoad() == 0; };
    game.pressAt(restart.x, restart.y);
    bool loaded = justLoaded();
    if (!loaded) {
        game.releaseAt(restart.x, restart.y);
        loaded = justLoaded();
    }
    for (int i = 0; i < 300 && !loaded; ++i) {
        game.frame();
        loaded = justLoaded();
    }
    ASSERT_TRUE(loaded);
    ASSERT_EQ(game.engine().scenes().activeName(), DailyRecord::kScene);
    ASSERT_FALSE(game.level().gameIsFinished);
    play();
    EXPECT_TRUE(game.level().gameIsWon);
    EXPECT_EQ(game::PlayerProfile(game.profile()).playerMoney(), paid);
    EXPECT_EQ(game.component<engine::TextLabel>("LevelPrize")->text, "0");
    EXPECT_EQ(DailyRecord(game.profile()).read().streak, 1);
    EXPECT_EQ(game::PlayerProfile(game.profile()).playerEnergy(), 0);
}

// The maker hands the level writer the calendar date of the player's day.
TEST(DailyFarm, ADayIsTheDateTheLevelWriterCountsFrom) {
    struct Case {
        int day, year, month, date;
    };
    for (const Case& c : std::vector<Case>{{0, 1970, 1, 1},
                                           {11016, 2000, 2, 29},
                                           {19782, 2024, 2, 29},
                                           {20454, 2026, 1, 1},
                                           {-1, 1969, 12, 31}}) {
        const game::CalendarDate d = game::DailyFarmMaker::dateOf(c.day);
        EXPECT_EQ(d.year, c.year) << c.day;
        EXPECT_EQ(d.month, c.month) << c.day;
        EXPECT_EQ(d.day, c.date) << c.day;
    }
    for (int day = -800; day < 40000; day += 13)
        ASSERT_EQ(game::dayNumber(game::DailyFarmMaker::dateOf(day)), day);
}
