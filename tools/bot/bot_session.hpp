// Runs one level headless exactly as `farmstead --headless --scene S --seed N`
// does, either played by the bot (which writes down its input as a script) or
// replayed from such a script, and scores the run from the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bot/farm_bot.hpp"
#include "bot/score_keeper.hpp"
#include "upgrade_tiers.hpp"

namespace bot {

struct LevelRun {
    std::string scene;
    std::uint64_t seed = 1;
    std::string player = kFullSpeed.name;
    UpgradeTiers upgrades;
    BotScore score;
    std::string script;  // the headless script that replays this run
};

// Plays `scene` at `pace` until its result panel shows or `limitSeconds` of
// frames pass, on a farm with `upgrades` (the level opened again once they
// are in the profile; the run counts from that level's first frame).
LevelRun playLevel(const std::string& assetDir, const std::string& scene, std::uint64_t seed,
                   double limitSeconds = 900, PlayerPace pace = kFullSpeed,
                   const UpgradeTiers& upgrades = {});

// Runs a saved script (throws app::ScriptError on a bad line) and scores it
// from the last scene it loads, if it loads one (a run with upgrades).
BotScore replayLevel(const std::string& assetDir, const std::string& scene, std::uint64_t seed,
                     const std::string& scriptFile, const std::string& scriptText);

// Runs `prelude` (headless script lines) from `startScene` ("" opens like the
// game, on the start-up scene), goes on until `scene` has just been loaded,
// and from the level's first frame plays the saved script. Throws when the
// prelude never opens the level within `limitSeconds`.
BotScore replayLevelAfter(const std::string& assetDir, const std::string& startScene,
                          const std::string& prelude, const std::string& scene, std::uint64_t seed,
                          const std::string& scriptFile, const std::string& scriptText,
                          double limitSeconds = 120);

// The first line of a saved script that states its result ("# expect ...").
std::string expectLine(const BotScore& score);

// The game state (as `--dump` writes it) of a scene just loaded, before its
// first frame: the level as the game builds it from its templates.
std::string loadedSceneState(const std::string& assetDir, const std::string& scene);
// What each level's start panel names as new ("New: ..."; "" for nothing) for
// a player who plays `scenes` in that order from a fresh profile.
std::vector<std::string> careerNewLines(const std::string& assetDir,
                                        const std::vector<std::string>& scenes);
// The `# expect` line of a script's text, or "" when it has none.
std::string findExpectLine(const std::string& scriptText);

}  // namespace bot
