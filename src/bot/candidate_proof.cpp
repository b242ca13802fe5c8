/*
 * Keeps at most one LevelProof alive: step() has next() build it when there is none, plays a
 * slice, then either stores the candidate's result or drops the proof so the following step()
 * builds another. Passing and running out both set done_; after running out the text stays empty
 * and passed_ stays -1.
 */
#include "bot/candidate_proof.hpp"

#include <algorithm>

#include "shared/daily_record.hpp"

namespace bot {

CandidateProof::CandidateProof(const engine::ComponentRegistry& registry, std::string assetDir,
                               Candidate make, SetTimes setTimes, double limitSeconds,
                               std::vector<PlayerPace> players)
    : registry_(registry),
      assetDir_(std::move(assetDir)),
      make_(std::move(make)),
      setTimes_(std::move(setTimes)),
      limitSeconds_(limitSeconds),
      players_(std::move(players)) {}

CandidateProof::~CandidateProof() = default;

void CandidateProof::next() {
    proof_.reset();
    ++tried_;
    // Numbers 0 to 7 are asked for; at 8 the search ends without calling make_.
    candidateText_ = tried_ < kMaxCandidates ? make_(tried_) : std::string();
    if (candidateText_.empty()) {
        done_ = true;
        return;
    }
    // Each candidate after the first fills half of what is left of the bar.
    if (tried_ > 0) {
        // With the bar at 0.6 when candidate 0 fails, candidate 1 starts at 0.6 and spans 0.2.
        base_ = progress();
        span_ = (1 - base_) / 2;
    }
    proof_ = std::make_unique<LevelProof>(registry_, assetDir_, game::DailyRecord::kScene,
                                          candidateText_, limitSeconds_, players_);
}

bool CandidateProof::step(std::int64_t frames) {
    if (done_) return true;
    if (!proof_) next();
    if (done_ || !proof_->step(frames)) return done_;
    std::string timed;
    // An unproven candidate leaves this empty, so it is dropped just like one given no times.
    if (proof_->proven()) timed = setTimes_ ? setTimes_(tried_, *proof_) : candidateText_;
    if (!timed.empty()) {
        passed_ = tried_;
        runs_ = proof_->runs();
        text_ = std::move(timed);
        done_ = true;
    } else {
        proof_.reset();
    }
    return done_;
}

void CandidateProof::run() {
    while (!step(1 << 20)) {
    }
}

// Capped at 0.99 so that 1 is returned only once done_ is set.
double CandidateProof::progress() const {
    if (done_) return 1;
    const double proof = proof_ && !proof_->done() ? proof_->progress() : 0;
    // The bar never goes back, though a candidate may fail past the share
    // the next one starts from.
    shown_ = std::max(shown_, std::min(0.99, base_ + span_ * proof));
    return shown_;
}

}  // namespace bot
