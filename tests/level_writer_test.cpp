// The level writer's text form and the career's time rule: what the shipped
// levels (checked byte for byte by generated.files_match) never show.
#include <gtest/gtest.h>

#include <cmath>

#include "level/level_json.hpp"
#include "level/time_rule.hpp"

namespace {

using game::LevelJson;

TEST(LevelWriterText, NumbersReadTheSameEverywhere) {
    struct Case {
        LevelJson number;
        const char* text;
    };
    const Case cases[] = {
        {LevelJson(7), "7"},
        {LevelJson(-12), "-12"},
        {LevelJson(2.0), "2.0"},
        {LevelJson(-0.092), "-0.092"},
        {LevelJson(0.1 + 0.2), "0.30000000000000004"},
        {LevelJson(0.0001), "0.0001"},
        {LevelJson(0.00001), "1e-05"},
        {LevelJson(1.5e-7), "1.5e-07"},
        {LevelJson(1e15), "1000000000000000.0"},
        {LevelJson(1e16), "1e+16"},
        {LevelJson(-2.5e22), "-2.5e+22"},
        {LevelJson(-0.0), "-0.0"},
        {LevelJson(123456.789), "123456.789"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::numberText(c.number), c.text) << c.number.dump();
        // What is written reads back as the same number.
        EXPECT_TRUE(game::sameValue(LevelJson::parse(game::numberText(c.number)), c.number))
            << c.text;
    }
}

TEST(LevelWriterText, ShortListsOnOneLineLongOnesAndRecordsNot) {
    const LevelJson value = LevelJson::parse(R"({"at": [1, -2.5, 3.0], "names": ["a", "b"],
        "long": ["aaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbb", "cccccccccccccccccccc", "dddddddddddddddddddd"],
        "flags": [true, false], "empty": [], "nested": [[1, 2], {"k": "é"}]})");
    EXPECT_EQ(game::sceneText(value),
              "{\n"
              "  \"at\": [1, -2.5, 3.0],\n"
              "  \"names\": [\"a\", \"b\"],\n"
              "  \"long\": [\n"
              "    \"aaaaaaaaaaaaaaaaaaaa\",\n"
              "    \"bbbbbbbbbbbbbbbbbbbb\",\n"
              "    \"cccccccccccccccccccc\",\n"
              "    \"dddddddddddddddddddd\"\n"
              "  ],\n"
              "  \"flags\": [\n"
              "    true,\n"
              "    false\n"
              "  ],\n"
              "  \"empty\": [],\n"
              "  \"nested\": [\n"
              "    [1, 2],\n"
              "    {\n"
              "      \"k\": \"\\u00e9\"\n"
              "    }\n"
              "  ]\n"
              "}");
}

TEST(LevelWriterText, SameValueIgnoresKeyOrderAndNumberKinds) {
    EXPECT_TRUE(game::sameValue(LevelJson::parse(R"({"a": 1, "b": [2.0]})"),
                                LevelJson::parse(R"({"b": [2], "a": 1.0})")));
    EXPECT_FALSE(
        game::sameValue(LevelJson::parse(R"({"a": 1})"), LevelJson::parse(R"({"a": 1, "b": 2})")));
    EXPECT_FALSE(game::sameValue(LevelJson("1"), LevelJson(1)));
}

game::RunClocks clocks(std::initializer_list<double> seconds) {
    game::RunClocks out;
    for (double s : seconds) out.push_back(s < 0 ? std::nullopt : std::optional<double>(s));
    return out;
}

TEST(LevelTimeRule, GoldAndFailFromThePlayersRuns) {
    struct Case {
        const char* what;
        int number;
        game::RunClocks full, steady, casual;
        int gold, fail;
    };
    const Case cases[] = {
        // gold 1.15 x median 100 = 115; fail 1.3 x slowest steady 150 = 195,
        // capped at 1.9 x steady median 140 = 266 (not reached).
        {"steady level", 20, clocks({90, 100, 110}), clocks({130, 140, 150}), {}, 115, 195},
        // The casual player's slowest 200 x 1.15 = 230 wins over 195 on the first levels.
        {"casual level", 5, clocks({90, 100, 110}), clocks({130, 140, 150}), clocks({180, 200}),
         115, 230},
        // Past 45 a share of the steady runs: at level 60 the 40th percent, 2nd of 5
        // (level 20 would take 1.3 x 190 = 247 -> 250).
        {"last level", 60, clocks({90, 100, 110}), clocks({150, 160, 170, 180, 190}), {}, 115, 160},
        // A steady run lost counts as the slowest: 1.3 x never is no clock, so the
        // full bot's slowest 110 x 1.8 = 198 -> 200, under 1.9 x median 140.
        {"steady lost once", 20, clocks({90, 100, 110}), clocks({130, 140, -1}), {}, 115, 200},
        // Every steady run lost: the full bot's slowest x 1.8, no median to bound it.
        {"steady lost all", 20, clocks({90, 100, 110}), clocks({-1, -1, -1}), {}, 115, 200},
        // Never less than gold + 30 nor the full bot's slowest x 1.3 (200 -> 260) ...
        {"floor", 20, clocks({100, 100, 200}), clocks({150, 160, 170}), {}, 115, 260},
        // ... but above all never more than 1.9 x the steady median (101 -> 191.9 -> 195).
        {"median bounds last", 20, clocks({100, 100, 200}), clocks({100, 101, 102}), {}, 115, 195},
    };
    for (const auto& c : cases) {
        const auto times = game::TimeRule::timesFor(c.number, 60, c.full, c.steady, c.casual);
        ASSERT_TRUE(times) << c.what;
        EXPECT_EQ(times->gold, c.gold) << c.what;
        EXPECT_EQ(times->fail, c.fail) << c.what;
        EXPECT_EQ(times->fail % 5, 0) << c.what;
    }
    // A full-speed run lost, or no steady runs: the times are kept.
    EXPECT_FALSE(game::TimeRule::timesFor(20, 60, clocks({90, -1}), clocks({100}), {}));
    EXPECT_FALSE(game::TimeRule::timesFor(20, 60, clocks({90}), {}, {}));
}

}  // namespace
