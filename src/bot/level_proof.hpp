// The proof of a level made on the player's device: the bot plays it at the
// steady player's pace on a few seeds, each in its own side game, and the
// level may be offered only when every run is won. Other players may play it
// after (the full-speed and the casual one): the runs' clocks are what the
// level's gold and fail times are set from. The work is done a slice at a
// time (step()), so a caller can spread it over its frames.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot/farm_bot.hpp"
#include "bot/score_keeper.hpp"

namespace engine {
class ComponentRegistry;
}

namespace bot {

class LevelPlay;
class SideGame;

// One finished run of the proof.
struct ProofRun {
    std::string player;  // the pace's name
    std::uint64_t seed = 0;
    BotScore score;
    std::string script;  // replays the run from the level's first frame
};

class LevelProof {
public:
    // The seeds every proof plays.
    static constexpr std::uint64_t kSeeds[] = {1, 2, 3};

    // Proves the scene `sceneText`, loaded under the name `scene`, with the
    // components of `registry` and the tables of `assetDir`. A run still
    // unfinished after `limitSeconds` of play is lost. `players` play on
    // every seed in turn; the first (the steady one) is the proof.
    LevelProof(const engine::ComponentRegistry& registry, std::string assetDir, std::string scene,
               std::string sceneText, double limitSeconds,
               std::vector<PlayerPace> players = {kSteady});
    ~LevelProof();
    LevelProof(const LevelProof&) = delete;
    LevelProof& operator=(const LevelProof&) = delete;

    // Plays about `frames` frames more; true once the proof is decided: every
    // run played, or one of the first player's lost (the others are then not
    // played) or the scene could not be built (problem()).
    bool step(std::int64_t frames);
    // Plays to the end.
    void run();
    bool done() const { return done_; }
    // Every run of the first player won.
    bool proven() const;
    // How far the proof has come, 0 to 1, for a progress bar.
    double progress() const;
    // The runs played to their end, player by player, in the order of kSeeds.
    const std::vector<ProofRun>& runs() const { return runs_; }
    // The clocks of one player's runs, nothing for a run not won.
    std::vector<std::optional<double>> clocksOf(const std::string& player) const;
    // Why the scene could not be played ("" when it could).
    const std::string& problem() const { return problem_; }

private:
    void startRun();
    void endRun();

    const engine::ComponentRegistry& registry_;
    std::string assetDir_, scene_, sceneText_;
    std::int64_t limitFrames_;
    std::vector<PlayerPace> players_;
    game::ProductTable products_;
    FarmBook book_;
    std::vector<std::string> looks_;
    // The run being played.
    std::unique_ptr<SideGame> game_;
    std::unique_ptr<FarmBot> player_;
    std::unique_ptr<ScoreKeeper> score_;
    std::unique_ptr<LevelPlay> play_;
    std::vector<ProofRun> runs_;
    std::int64_t expectedFrames_;  // a run's length, as guessed for the progress bar
    std::size_t planned_;          // runs to play
    bool done_ = false;
    std::string problem_;
};

}  // namespace bot
