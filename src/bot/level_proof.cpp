/*
 * Plays a scene with one or more bot players on each seed and judges the level from the finished
 * runs. A caller drives it through step(), which opens a run when none is in progress, spends its
 * frame budget in LevelPlay and files the result once that run is over. The number of finished
 * runs picks the next player and seed, so runs go one at a time in a fixed order.
 */
#include "bot/level_proof.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "bot/level_play.hpp"
#include "bot/side_game.hpp"

namespace bot {

// The tables load from the member assetDir_, as the parameter has been moved from by then, so the
// order of the fields matters. A limit of 90 seconds gives 5400 frames and a first guess of 1800.
LevelProof::LevelProof(const engine::ComponentRegistry& registry, std::string assetDir,
                       std::string scene, std::string sceneText, double limitSeconds,
                       std::vector<PlayerPace> players)
    : registry_(registry),
      assetDir_(std::move(assetDir)),
      scene_(std::move(scene)),
      sceneText_(std::move(sceneText)),
      limitFrames_(static_cast<std::int64_t>(std::max(0.0, limitSeconds) * SideGame::kFps)),
      players_(players.empty() ? std::vector<PlayerPace>{kSteady} : std::move(players)),
      products_(game::ProductTable::load(assetDir_)),
      book_(farmBook(assetDir_)),
      looks_(animalLooks(assetDir_)),
      expectedFrames_(std::max<std::int64_t>(1, limitFrames_ / 3)),
      planned_(players_.size() * std::size(kSeeds)) {}

LevelProof::~LevelProof() = default;

void LevelProof::startRun() {
    // After four finished runs, 4 % 3 picks the second seed and 4 / 3 the second player.
    const std::uint64_t seed = kSeeds[runs_.size() % std::size(kSeeds)];
    try {
        game_ = std::make_unique<SideGame>(registry_, assetDir_, scene_, seed, &sceneText_);
    } catch (const std::exception& e) {
        problem_ = e.what();
        done_ = true;
        return;
    }
    player_ =
        std::make_unique<FarmBot>(products_, book_, players_[runs_.size() / std::size(kSeeds)]);
    score_ = std::make_unique<ScoreKeeper>(looks_);
    play_ = std::make_unique<LevelPlay>(*game_, *player_, *score_, limitFrames_);
}

void LevelProof::endRun() {
    ProofRun run;
    run.player = players_[runs_.size() / std::size(kSeeds)].name;
    run.seed = kSeeds[runs_.size() % std::size(kSeeds)];
    run.score = score_->score();
    run.script = play_->script();
    // The first run says how long the others will take, near enough.
    if (runs_.empty()) expectedFrames_ = std::max<std::int64_t>(1, play_->frames());
    runs_.push_back(std::move(run));
    // LevelPlay refers to the other three objects, so it goes first; an empty play_ also makes
    // step() open the next run.
    play_.reset();
    player_.reset();
    score_.reset();
    game_.reset();
    // The run just filed is counted here, so sizes 1 to 3 belong to the first player.
    const bool provingRun = runs_.size() <= std::size(kSeeds);
    if ((provingRun && !runs_.back().score.won) || runs_.size() == planned_) done_ = true;
}

bool LevelProof::step(std::int64_t frames) {
    while (!done_ && frames > 0) {
        if (!play_) {
            startRun();
            if (done_) break;
        }
        const std::int64_t before = play_->frames();
        const bool over = play_->play(frames);
        // A tap may carry play() up to two frames past the budget, leaving this negative.
        frames -= play_->frames() - before;
        if (over) endRun();
    }
    return done_;
}

void LevelProof::run() {
    while (!step(1 << 20)) {
    }
}

bool LevelProof::proven() const {
    // A loss on the last planned run still reaches the full count, so the wins are checked as
    // well.
    if (!done_ || runs_.size() != planned_) return false;
    return std::all_of(runs_.begin(), runs_.begin() + std::size(kSeeds),
                       [](const ProofRun& r) { return r.score.finished && r.score.won; });
}

std::vector<std::optional<double>> LevelProof::clocksOf(const std::string& player) const {
    std::vector<std::optional<double>> clocks;
    for (const ProofRun& run : runs_) {
        if (run.player != player) continue;
        clocks.push_back(run.score.won ? std::optional<double>(run.score.finishClock)
                                       : std::nullopt);
    }
    return clocks;
}

double LevelProof::progress() const {
    if (done_) return 1;
    double current = 0;
    if (play_) {
        // The cap keeps a run that outlasts the guess from counting as finished. One run of three
        // done and 300 of 600 expected frames give (1 + 0.5) / 3 = 0.5.
        current = std::min(
            0.95, static_cast<double>(play_->frames()) / static_cast<double>(expectedFrames_));
    }
    return (static_cast<double>(runs_.size()) + current) / static_cast<double>(planned_);
}

}  // namespace bot
