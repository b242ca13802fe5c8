// The bot playing a level on screen as a player would, for the tests: each
// frame it reads what was drawn and taps where it would, through the script
// runner's "tapat", until the level's result shows.
#pragma once

#include <functional>
#include <string>

#include "bot/farm_bot.hpp"
#include "bot/score_keeper.hpp"
#include "shared/products.hpp"

class TestGame;

namespace app {
class ScriptRunner;
}  // namespace app

class BotAtPlay {
public:
    // Over the products and looks of the assets in `assetDir`.
    BotAtPlay(TestGame& game, app::ScriptRunner& runner, const std::string& assetDir);

    // Plays at most `frames` frames, calling `eachFrame` after each has run;
    // true once the level's result shows.
    bool play(int frames, const std::function<void()>& eachFrame = {});
    const bot::BotScore& score() const { return score_.score(); }

private:
    TestGame& game_;
    app::ScriptRunner& runner_;
    game::ProductTable products_;
    bot::FarmBot player_;
    bot::ScoreKeeper score_;
    int frame_ = 0;
};
