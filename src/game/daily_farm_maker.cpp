/*
 * Turns a day number into a job that finds and proves that day's level in small steps. startDay
 * converts the day to a date and builds a Work, which owns the level writer and a proof. The proof
 * calls back into Work twice: for a candidate's scene by number, and for that scene again with
 * times drawn from the proof's clocks. The caller repeats step, then reads sceneText and summary.
 */
#include "game/daily_farm_maker.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <sstream>

#include "bot/candidate_proof.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "level/daily_farm.hpp"
#include "level/time_rule.hpp"

namespace game {

namespace {

// The time rule counts the casual player on the first twelve levels only.
constexpr int kLastCasualLevel = 12;

// The level writer's day for every table the game reads, or none when they
// cannot be read (the panel then says no farm could be made).
std::shared_ptr<const DailyFarm> readFarm(engine::Engine& engine) {
    try {
        return std::make_shared<const DailyFarm>(engine.config().assetDir);
    } catch (const std::exception& e) {
        engine.log().error(std::string("The daily farm cannot be made: ") + e.what());
        return nullptr;
    }
}

// Level 12 gets three players, level 13 two.
std::vector<bot::PlayerPace> playersFor(int number) {
    std::vector<bot::PlayerPace> players{bot::kSteady, bot::kFullSpeed};
    if (number <= kLastCasualLevel) players.push_back(bot::kCasual);
    return players;
}

class Work final : public DailyLevelWork {
public:
    Work(engine::Engine& engine, int day, int reachedLevel, int framesPerStep)
        : farm_(readFarm(engine)),
          date_(DailyFarmMaker::dateOf(day)),
          reached_(farm_ ? std::clamp(reachedLevel, 1, farm_->careerLength()) : 1),
          proof_(
              engine.registry(), engine.config().assetDir,
              [this](int n) { return farm_ ? farm_->make(date_, n, reached_).sceneText : ""; },
              [this](int n, const bot::LevelProof& proof) {
                  const auto times = TimeRule::timesFor(
                      reached_, farm_->careerLength(), proof.clocksOf(bot::kFullSpeed.name),
                      proof.clocksOf(bot::kSteady.name), proof.clocksOf(bot::kCasual.name));
                  // Same date, number and reached level as in the first callback, so only the
                  // times are new.
                  return times ? farm_->make(date_, n, reached_, *times).sceneText : "";
              },
              TimeRule::kOpenClock, playersFor(reached_)),
          frames_(std::max(1, framesPerStep)),
          day_(day) {}

    // frames_ is at least 1, even when framesPerStep is zero or negative.
    bool step() override { return proof_.step(frames_); }
    double progress() const override { return proof_.progress(); }
    const std::string& sceneText() const override { return proof_.sceneText(); }
    std::string summary() const override;

private:
    std::shared_ptr<const DailyFarm> farm_;
    CalendarDate date_;
    int reached_;
    // Must stay below farm_, date_ and reached_: members initialise in declaration order, and the
    // callbacks read those through this.
    bot::CandidateProof proof_;
    int frames_;
    int day_;
};

std::string Work::summary() const {
    std::ostringstream out;
    out << "Daily farm of day " << day_ << ": ";
    if (proof_.candidate() < 0) {
        out << "no candidate passed the proof";
        return out.str();
    }
    out << "candidate " << proof_.candidate() << " proved:";
    std::string player;
    for (const bot::ProofRun& run : proof_.runs()) {
        // Runs of one player share a heading if adjacent: A with 80 and 95, then B with 60, gives
        // "A 80 95 s, B 60 s".
        if (run.player != player) out << (player.empty() ? " " : " s, ") << run.player;
        player = run.player;
        out << ' ' << (run.score.won ? std::to_string(run.score.finishClock) : "lost");
    }
    // FNV-1a over the scene text.
    std::uint64_t hash = 14695981039346656037ull;
    // Unsigned, so bytes above 127 are not sign-extended into the hash.
    for (const unsigned char c : proof_.sceneText()) hash = (hash ^ c) * 1099511628211ull;
    char print[24];
    std::snprintf(print, sizeof print, "%016llx", static_cast<unsigned long long>(hash));
    out << " s; " << proof_.sceneText().size() << " bytes, fingerprint " << print;
    return out.str();
}

}  // namespace

std::unique_ptr<DailyLevelWork> DailyFarmMaker::startDay(int day, int reachedLevel) {
    return std::make_unique<Work>(engine(), day, reachedLevel, framesPerStep);
}

CalendarDate DailyFarmMaker::dateOf(int day) {
    // Days since 1970-01-01 to a date of the proleptic Gregorian calendar
    // (the era-based reckoning: 400 years are 146097 days).
    const std::int64_t z = static_cast<std::int64_t>(day) + 719468;
    // Division truncates toward zero; the shift makes it round down, so z = -1 gives era -1 and
    // doe 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out leap days before dividing; the last term keeps day 146096 in year 399, not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, which puts the leap day last: 0 is March, 10 January.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next calendar year. Day 0 gives yoe 369, era 4, doy 306,
    // mp 10: 1970-01-01.
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return {y, m, d};
}

}  // namespace game
