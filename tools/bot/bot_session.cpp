#include "bot_session.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include "app/app_options.hpp"
#include "app/script.hpp"
#include "app/script_runner.hpp"
#include "app/start_scene.hpp"
#include "engine/component_registry.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/state_dump.hpp"
#include "engine/text_label.hpp"
#include "farm_bot.hpp"
#include "game/game_components.hpp"
#include "platform/headless_audio_backend.hpp"
#include "platform/headless_device.hpp"
#include "platform/manual_clock.hpp"
#include "platform/memory_profile_store.hpp"
#include "platform/null_render_backend.hpp"

namespace bot {

namespace {

// The same start as a headless run with an in-memory profile: the fixed day,
// the default frame rate, no window.
constexpr std::int64_t kFixedStartTime = 1767225600;
constexpr int kFps = 60;

class HeadlessGame {
public:
    HeadlessGame(const std::string& assetDir, const std::string& scene, std::uint64_t seed)
        : score(animalLooks(assetDir)),
          looks_(animalLooks(assetDir)),
          audio_(assetDir),
          clock_(kFixedStartTime),
          device_((std::filesystem::temp_directory_path() / "farmstead-bot").string()) {
        game::registerGameComponents(registry_);
        engine::EngineConfig config;
        config.assetDir = assetDir;
        config.seed = seed;
        engine_ = std::make_unique<engine::Engine>(
            registry_, engine::EngineServices{renderer_, audio_, profile_, clock_, device_},
            config);
        app::AppOptions options;
        if (!scene.empty()) options.scene = scene;
        if (!app::loadStartScene(options, *engine_))
            throw std::runtime_error("cannot load " +
                                     (scene.empty() ? "the start-up scene" : scene));
        app::ScriptHost host;
        host.moveClock = [this](std::int64_t seconds) { clock_.advance(seconds); };
        host.afterFrame = [this] {
            view_.emplace(renderer_.lastDrawList());
            score.watch(*view_);
        };
        runner_ = std::make_unique<app::ScriptRunner>(*engine_, kFps, host);
    }

    // The frame just drawn, as the renderer was handed it.
    const ScreenView& view() const {
        if (!view_) view_.emplace(renderer_.lastDrawList());
        return *view_;
    }
    engine::Engine& engine() { return *engine_; }
    app::ScriptRunner& runner() { return *runner_; }

    // A fresh score, from the next frame on.
    void restartScore() { score = ScoreKeeper(looks_); }

    ScoreKeeper score;

private:
    std::vector<std::string> looks_;
    platform::NullRenderBackend renderer_;
    platform::HeadlessAudioBackend audio_;
    platform::MemoryProfileStore profile_;
    platform::ManualClock clock_;
    platform::HeadlessDevice device_;
    // The frame just drawn as the bot sees it: made once a frame, for the
    // score and the player alike.
    mutable std::optional<ScreenView> view_;
    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<app::ScriptRunner> runner_;
};

std::string clockText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

}  // namespace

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
        lines.push_back(text ? text->text : "");
        game.runner().run(app::parseScript(scene, "tap StartBtn\nwait 1\n"));
    }
    return lines;
}

std::string expectLine(const BotScore& s) {
    std::ostringstream out;
    out << "# expect " << (s.finished ? (s.won ? "won" : "lost") : "unfinished") << " clock "
        << s.finishClock << " earned " << s.moneyEarned << " lost " << s.animalsLost;
    return out.str();
}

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
    std::ostringstream body;
    std::int64_t frames = 0, idle = 0;
    const std::int64_t limit = static_cast<std::int64_t>(limitSeconds * kFps);
    while (frames < limit) {
        game.runner().frame();
        ++frames;
        ++idle;
        const ScreenView& view = game.view();
        if (game.score.score().finished) break;
        auto action = player.look(view, static_cast<double>(frames) / kFps, game.score);
        if (!action) continue;
        if (idle > 0) body << "frames " << idle << '\n';
        idle = 0;
        // A tap is a press on one frame and a release on the next, written as
        // field points and read back, so this run and its replay press exactly
        // the same spot. A level that ends under the finger gets no release:
        // the result panel's button there is not the bot's to press.
        const engine::Vec3 world =
            game.engine().physics().screenToWorld({action->screen.x, action->screen.y, 20});
        char point[64];
        std::snprintf(point, sizeof point, "%.3f %.3f", world.x, world.y);
        const std::string press = std::string("press ") + point;
        body << press << "  # " << action->why << '\n';
        app::Script down = app::parseScript(scene, press);
        game.runner().execute(down, down.commands.front());
        ++frames;
        if (game.score.score().finished) break;
        const std::string release = std::string("release ") + point;
        body << release << '\n';
        app::Script up = app::parseScript(scene, release);
        game.runner().execute(up, up.commands.front());
        ++frames;
    }
    if (idle > 0) body << "frames " << idle << '\n';

    LevelRun run;
    run.scene = scene;
    run.seed = seed;
    run.player = pace.name;
    run.upgrades = upgrades;
    run.score = game.score.score();
    std::ostringstream script;
    script << "# " << scene << " played by the bot"
           << (pace.name == std::string(kFullSpeed.name) ? "" : std::string(" (") + pace.name + ")")
           << " with seed " << seed
           << (upgrades.any() ? " and the upgrades " + upgrades.text() : std::string()) << ": "
           << (run.score.finished ? (run.score.won ? "won" : "lost") : "not finished") << " at "
           << clockText(run.score.finishClock) << ", " << run.score.taps << " taps.\n"
           << "# Replay: build/farmstead --headless --scene " << scene << " --seed " << seed
           << " --script THIS_FILE\n"
           << expectLine(run.score) << '\n'
           << prelude << body.str();
    run.script = script.str();
    return run;
}

BotScore replayLevel(const std::string& assetDir, const std::string& scene, std::uint64_t seed,
                     const std::string& scriptFile, const std::string& scriptText) {
    const app::Script script = app::parseScript(scriptFile, scriptText);
    HeadlessGame game(assetDir, scene, seed);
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
    game.runner().run(app::parseScript("prelude", prelude));
    const auto limit = static_cast<std::int64_t>(limitSeconds * kFps);
    for (std::int64_t i = 0; !justLoaded(); ++i) {
        if (i == limit) throw std::runtime_error("the prelude never opened " + scene);
        game.runner().frame();
    }
    game.restartScore();
    const app::Script script = app::parseScript(scriptFile, scriptText);
    for (const auto& command : script.commands) {
        if (command.kind == app::CommandKind::Press) game.score.countTap();
        game.runner().execute(script, command);
    }
    return game.score.score();
}

}  // namespace bot
