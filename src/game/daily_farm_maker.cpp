#include "game/daily_farm_maker.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "bot/candidate_proof.hpp"
#include "engine/engine.hpp"

namespace game {

namespace {

class Work final : public DailyLevelWork {
public:
    Work(engine::Engine& engine, int day, int reachedLevel, int framesPerStep)
        : proof_(
              engine.registry(), engine.config().assetDir,
              [assetDir = engine.config().assetDir, day, reachedLevel](int n) {
                  return DailyFarmMaker::candidateScene(assetDir, day, n, reachedLevel);
              },
              nullptr, DailyFarmMaker::kProofLimitSeconds),
          frames_(std::max(1, framesPerStep)) {}

    bool step() override { return proof_.step(frames_); }
    double progress() const override { return proof_.progress(); }
    const std::string& sceneText() const override { return proof_.sceneText(); }

private:
    bot::CandidateProof proof_;
    int frames_;
};

}  // namespace

std::unique_ptr<DailyLevelWork> DailyFarmMaker::start(int day, int reachedLevel) {
    return std::make_unique<Work>(engine(), day, reachedLevel, framesPerStep);
}

std::string DailyFarmMaker::candidateScene(const std::string& assetDir, int day, int n,
                                           int reachedLevel) {
    const int reached = std::max(1, reachedLevel);
    const int number = 1 + static_cast<int>((static_cast<long long>(day) * 7 + n) % reached);
    char name[48];
    std::snprintf(name, sizeof name, "/scenes/GameLevel-%02d.json", number);
    std::ifstream in(assetDir + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace game
