/*
 * Plays a level by running a frame, reading what it drew, and turning the screen point the bot
 * chooses into a "tapat" command for the script runner.
 */
#include "support/bot_at_play.hpp"

#include "app/script.hpp"
#include "app/script_runner.hpp"
#include "engine/engine.hpp"
#include "engine/physics.hpp"
#include "bot/screen_view.hpp"
#include "support/test_game.hpp"

BotAtPlay::BotAtPlay(TestGame& game, app::ScriptRunner& runner, const std::string& assetDir)
    : game_(game),
      runner_(runner),
      products_(game::ProductTable::load(assetDir)),
      player_(products_, bot::farmBook(assetDir)),
      score_(bot::animalLooks(assetDir)) {}

bool BotAtPlay::play(int frames, const std::function<void()>& eachFrame) {
    // The frame count lives on between calls, so the bot's clock never restarts: frame 90 is 1.5
    // seconds.
    for (int i = 0; i < frames; ++i, ++frame_) {
        runner_.frame();
        if (eachFrame) eachFrame();
        const bot::ScreenView view(game_.renderer().lastDrawList());
        score_.watch(view);
        if (score_.score().finished) return true;
        auto action = player_.look(view, frame_ / 60.0, score_);
        if (!action) continue;
        // "tapat" takes world coordinates, so the screen point is converted first.
        const engine::Vec3 world =
            game_.engine().physics().screenToWorld({action->screen.x, action->screen.y, 20});
        const app::Script tap = app::parseScript(
            "bot", "tapat " + std::to_string(world.x) + " " + std::to_string(world.y));
        runner_.execute(tap, tap.commands.front());
    }
    return false;
}
