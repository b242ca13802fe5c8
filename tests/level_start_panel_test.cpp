// The start panel tells a new player what the two times mean and names the
// one new thing a level brings, once per profile.
#include <gtest/gtest.h>

#include <utility>

#include "engine/text_label.hpp"
#include "level/start_panel_notes.hpp"
#include "support/test_game.hpp"

namespace {

std::string newLine(TestGame& game) {
    return game.component<engine::TextLabel>("StartNewLine")->text;
}

void open(TestGame& game, const char* level) {
    game.load(level);
    game.seconds(0.1f);
}

std::string lineOf(TestGame& game, const std::string& thing) {
    return game.engine().strings().text(game::StartPanelNotes::lineKey(game.engine(), thing));
}

}  // namespace

TEST(StartPanel, SaysWhatTheTimesMeanAndNamesEachNewThingOnce) {
    TestGame game;
    open(game, "GameLevel-01");
    EXPECT_EQ(game.component<engine::TextLabel>("StartTimesLine")->text,
              game.engine().strings().text(game::StartPanelNotes::kTimesKey));
    EXPECT_EQ(newLine(game), "");

    open(game, "GameLevel-03");
    EXPECT_EQ(newLine(game), lineOf(game, "Bakery"));
    game.tapObject("StartBtn");
    game.frame();
    EXPECT_EQ(game.profile().getInt("metThing-Bakery"), 1);

    open(game, "GameLevel-03");
    EXPECT_EQ(newLine(game), "") << "the bakery is not new a second time";
    // Level 4 has the bakery and, new, the cake shop.
    open(game, "GameLevel-04");
    EXPECT_EQ(newLine(game), lineOf(game, "CakeShop"));
}

// Levels 5 to 7 bring the animal shop, the bear and the dog, one a level, and
// the butcher of level 6 waits for the next level that has one.
TEST(StartPanel, TheAnimalShopTheBearAndTheDogComeOneALevel) {
    TestGame game;
    const std::pair<const char*, const char*> levels[] = {{"GameLevel-05", "Button-Pet-01"},
                                                          {"GameLevel-06", "Bear"},
                                                          {"GameLevel-07", "Button-Pet-03"},
                                                          {"GameLevel-08", "Butcher"}};
    for (const auto& [level, thing] : levels) {
        SCOPED_TRACE(level);
        open(game, level);
        EXPECT_EQ(newLine(game), lineOf(game, thing));
        game.tapObject("StartBtn");
        game.frame();
    }
}
