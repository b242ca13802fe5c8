/*
 * Plays, replays and inspects levels without a window. Each function that needs a game builds its
 * own HeadlessGame, so nothing carries over between calls. playLevel lets the bot play and returns
 * the score with a script of the run; the replay functions execute such a script command by
 * command and score it afresh. The score builds up from watching the side game after each runner
 * frame, so it has to be restarted once the level to be measured has loaded.
 */
#include "bot_session.hpp"

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <sstream>

#include "app/script.hpp"
#include "app/script_runner.hpp"
#include "bot/farm_bot.hpp"
#include "bot/level_play.hpp"
#include "bot/side_game.hpp"
#include "engine/component_registry.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/state_dump.hpp"
#include "engine/text_label.hpp"
#include "game/game_components.hpp"

namespace bot {

namespace {

// A side game with the script runner of the headless mode over it, so saved
// scripts run on it as `farmstead --headless` runs them.
class HeadlessGame {
public:
    // Members are built in declaration order, score before looks_, so score cannot be initialised
    // from looks_ and the looks are fetched twice.
    HeadlessGame(const std::string& assetDir, const std::string& scene, std::uint64_t seed)
        : score(animalLooks(assetDir)), looks_(animalLooks(assetDir)) {
        // SideGame takes the registry and the starting scene together, so the component types are
        // registered first.
        game::registerGameComponents(registry_);
        side_ = std::make_unique<SideGame>(registry_, assetDir, scene, seed);
        app::ScriptHost host;
        // Both callbacks capture `this`, so a HeadlessGame has to stay at the address where it was
        // built.
        host.moveClock = [this](std::int64_t seconds) { side_->clock().advance(seconds); };
        host.afterFrame = [this] { score.watch(side_->view()); };
        runner_ = std::make_unique<app::ScriptRunner>(side_->engine(), SideGame::kFps, host);
    }

    SideGame& side() { return *side_; }
    engine::Engine& engine() { return side_->engine(); }
    app::ScriptRunner& runner() { return *runner_; }

    // A fresh score, from the next frame on.
    void restartScore() { score = ScoreKeeper(looks_); }

    ScoreKeeper score;

private:
    std::vector<std::string> looks_;
    // Destroyed in reverse order: the runner goes before the side game whose engine it was given,
    // and the registry goes last.
    engine::ComponentRegistry registry_;
    std::unique_ptr<SideGame> side_;
    std::unique_ptr<app::ScriptRunner> runner_;
};

// 125 seconds gives "2:05"; minutes are not folded into hours, so 3600 gives "60:00".
std::string clockText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

}  // namespace

// The seed is fixed, so dumps of the same scene do not differ by seed.
std::string loadedSceneState(const std::string& assetDir, const std::string& scene) {
    HeadlessGame game(assetDir, scene, 1);
    return engine::dumpState(game.engine());
}

std::vector<std::string> careerNewLines(const std::string& assetDir,
                                        const std::vector<std::string>& scenes) {
    std::vector<std::string> lines;
    if (scenes.empty()) return lines;
    // One profile through the whole career: what a level's start panel calls
    // new is met once that level has been started.
    HeadlessGame game(assetDir, scenes.front(), 1);
    for (const std::string& scene : scenes) {
        game.runner().run(app::parseScript(scene, "load " + scene + "\nframes 2\n"));
        const engine::GameObject* line = game.engine().scene().find("StartNewLine");
        const auto* text = line ? line->getComponent<engine::TextLabel>() : nullptr;
        // A scene without the label still adds an empty string, which keeps the result in step
        // with `scenes`.
        lines.push_back(text ? text->text : "");
        game.runner().run(app::parseScript(scene, "tap StartBtn\nwait 1\n"));
    }
    return lines;
}

// A win at clock 125 with 300 earned and 2 animals lost gives "# expect won clock 125 earned 300
// lost 2". The prefix must stay the one findExpectLine looks for.
std::string expectLine(const BotScore& s) {
    std::ostringstream out;
    out << "# expect " << (s.finished ? (s.won ? "won" : "lost") : "unfinished") << " clock "
        << s.finishClock << " earned " << s.moneyEarned << " lost " << s.animalsLost;
    return out.str();
}

// Returns the first line that has the prefix at its very start, or an empty string if there is
// none.
std::string findExpectLine(const std::string& scriptText) {
    std::istringstream in(scriptText);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("# expect ")) return line;
    }
    return "";
}

LevelRun playLevel(const std::string& assetDir, const std::string& scene, std::uint64_t seed,
                   double limitSeconds, PlayerPace pace, const UpgradeTiers& upgrades) {
    HeadlessGame game(assetDir, scene, seed);
    // The tiers go into the profile and the level opens again with them, as
    // the saved script does it; the score starts with that level.
    const std::string prelude = upgrades.prelude(scene);
    if (!prelude.empty()) {
        game.runner().run(app::parseScript(scene, prelude));
        game.restartScore();
    }
    const game::ProductTable products = game::ProductTable::load(assetDir);
    FarmBot player(products, farmBook(assetDir), pace);
    // The limit becomes a whole number of frames; a fraction of a frame is dropped.
    LevelPlay play(game.side(), player, game.score,
                   static_cast<std::int64_t>(limitSeconds * SideGame::kFps));
    play.play(std::numeric_limits<std::int64_t>::max() / 2);

    LevelRun run;
    run.scene = scene;
    run.seed = seed;
    run.player = pace.name;
    run.upgrades = upgrades;
    run.score = game.score.score();
    std::ostringstream script;
    // The prelude goes ahead of the recorded play, so a replay sets the same upgrades before the
    // first recorded command.
    script << "# " << scene << " played by the bot"
           << (pace.name == std::string(kFullSpeed.name) ? "" : std::string(" (") + pace.name + ")")
           << " with seed " << seed
           << (upgrades.any() ? " and the upgrades " + upgrades.text() : std::string()) << ": "
           << (run.score.finished ? (run.score.won ? "won" : "lost") : "not finished") << " at "
           << clockText(run.score.finishClock) << ", " << run.score.taps << " taps.\n"
           << "# Replay: build/farmstead --headless --scene " << scene << " --seed " << seed
           << " --script THIS_FILE\n"
           << expectLine(run.score) << '\n'
           << prelude << play.script();
    run.script = script.str();
    return run;
}

BotScore replayLevel(const std::string& assetDir, const std::string& scene, std::uint64_t seed,
                     const std::string& scriptFile, const std::string& scriptText) {
    const app::Script script = app::parseScript(scriptFile, scriptText);
    HeadlessGame game(assetDir, scene, seed);
    // Commands are executed singly so that presses can be counted and the score reset in between.
    // The reset follows the load, so two presses, a load and five presses score as five taps.
    for (const auto& command : script.commands) {
        if (command.kind == app::CommandKind::Press) game.score.countTap();
        game.runner().execute(script, command);
        if (command.kind == app::CommandKind::Load) game.restartScore();
    }
    return game.score.score();
}

BotScore replayLevelAfter(const std::string& assetDir, const std::string& startScene,
                          const std::string& prelude, const std::string& scene, std::uint64_t seed,
                          const std::string& scriptFile, const std::string& scriptText,
                          double limitSeconds) {
    HeadlessGame game(assetDir, startScene, seed);
    const engine::Time& time = game.engine().time();
    auto justLoaded = [&] {
        // A scene load is the last thing of a frame and zeroes the level clock.
        return game.engine().scenes().activeName() == scene && time.timeSinceLevelLoad() == 0;
    };
    // The prelude must not run frames past the load of `scene`: the level clock would have left
    // zero, and the loop below would wait for another load.
    game.runner().run(app::parseScript("prelude", prelude));
    const auto limit = static_cast<std::int64_t>(limitSeconds * SideGame::kFps);
    // The test comes before the frame, so a level opened by the prelude's last frame starts the
    // script with no extra frame.
    for (std::int64_t i = 0; !justLoaded(); ++i) {
        if (i == limit) throw std::runtime_error("the prelude never opened " + scene);
        game.runner().frame();
    }
    game.restartScore();
    const app::Script script = app::parseScript(scriptFile, scriptText);
    // Unlike in replayLevel, a load inside this script does not restart the score.
    for (const auto& command : script.commands) {
        if (command.kind == app::CommandKind::Press) game.score.countTap();
        game.runner().execute(script, command);
    }
    return game.score.score();
}

}  // namespace bot
