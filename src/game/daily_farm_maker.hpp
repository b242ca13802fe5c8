// The daily farm's maker, on the daily farm's object of the menu and the map:
// makes the day's candidates in turn and has the bot prove each in a side
// game (bot::CandidateProof), a frame's share of the work at a time, for the
// panel that shows its progress (the DailyLevelMaker seam).
#pragma once

#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "shared/daily_level_maker.hpp"

namespace game {

class DailyFarmMaker final : public engine::Component, public DailyLevelMaker {
public:
    static void describe(engine::Fields<DailyFarmMaker>& f) {
        f.field("framesPerStep", &DailyFarmMaker::framesPerStep);
    }

    // Frames of the side game played in one frame of the game: about a tenth
    // of a desktop frame's time, so the window stays responsive.
    int framesPerStep = 400;
    // A run of the proof still unfinished after this long is lost.
    static constexpr double kProofLimitSeconds = 600;

    std::unique_ptr<DailyLevelWork> start(int day, int reachedLevel) override;

    // Candidate `n` of `day` for a player at `reachedLevel`: until the daily
    // writer is in, a career level the player has reached stands for it.
    static std::string candidateScene(const std::string& assetDir, int day, int n,
                                      int reachedLevel);
};

}  // namespace game
