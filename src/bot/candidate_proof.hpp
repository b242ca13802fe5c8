// A day's candidates proved in turn: the first candidate that passes the
// proof (LevelProof) and is given its times from the proof's runs is the
// day's level; one that fails is replaced by the next candidate of the same
// day, so every device settles on the same level. The work goes a slice at a
// time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bot/level_proof.hpp"

namespace bot {

class CandidateProof {
public:
    // Candidate `n` of the day's scene text; "" when the day has no more.
    using Candidate = std::function<std::string(int n)>;
    // Candidate `n` proved: its text with its times set from the proof's
    // runs, or "" when they give it none (the next candidate is tried).
    using SetTimes = std::function<std::string(int n, const LevelProof& proof)>;
    static constexpr int kMaxCandidates = 8;

    // Without `setTimes` a proved candidate keeps its own times.
    CandidateProof(const engine::ComponentRegistry& registry, std::string assetDir, Candidate make,
                   SetTimes setTimes, double limitSeconds,
                   std::vector<PlayerPace> players = {kSteady});
    ~CandidateProof();

    // Plays about `frames` frames more; true once a candidate passed or none
    // is left.
    bool step(std::int64_t frames);
    void run();
    bool done() const { return done_; }
    double progress() const;
    // The day's level once done ("" when no candidate passed).
    const std::string& sceneText() const { return text_; }
    // Which candidate passed (-1 for none yet), and the runs that proved it.
    int candidate() const { return passed_; }
    const std::vector<ProofRun>& runs() const { return runs_; }

private:
    void next();

    const engine::ComponentRegistry& registry_;
    std::string assetDir_;
    Candidate make_;
    SetTimes setTimes_;
    double limitSeconds_;
    std::vector<PlayerPace> players_;
    int tried_ = -1;
    int passed_ = -1;
    std::string candidateText_;
    std::unique_ptr<LevelProof> proof_;
    std::vector<ProofRun> runs_;
    std::string text_;
    bool done_ = false;
    double base_ = 0, span_ = 1;  // the bar's share of the candidate being proved
    mutable double shown_ = 0;    // the most the bar has shown
};

}  // namespace bot
