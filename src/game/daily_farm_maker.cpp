#include "game/daily_farm_maker.hpp"

#include <algorithm>
#include <cstdint>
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
          frames_(std::max(1, framesPerStep)),
          day_(day) {}

    bool step() override { return proof_.step(frames_); }
    std::string summary() const override {
        std::ostringstream out;
        out << "Daily farm of day " << day_ << ": ";
        if (proof_.candidate() < 0) {
            out << "no candidate passed the proof";
            return out.str();
        }
        out << "candidate " << proof_.candidate() << " proved:";
        std::string player;
        for (const bot::ProofRun& run : proof_.runs()) {
            if (run.player != player) out << (player.empty() ? " " : " s, ") << run.player;
            player = run.player;
            out << ' ' << (run.score.won ? std::to_string(run.score.finishClock) : "lost");
        }
        // FNV-1a over the scene text.
        std::uint64_t hash = 14695981039346656037ull;
        for (const unsigned char c : proof_.sceneText()) hash = (hash ^ c) * 1099511628211ull;
        char print[24];
        std::snprintf(print, sizeof print, "%016llx", static_cast<unsigned long long>(hash));
        out << " s; " << proof_.sceneText().size() << " bytes, fingerprint " << print;
        return out.str();
    }
    double progress() const override { return proof_.progress(); }
    const std::string& sceneText() const override { return proof_.sceneText(); }

private:
    bot::CandidateProof proof_;
    int frames_;
    int day_;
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
