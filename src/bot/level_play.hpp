// One level played by the bot on a side game, a little at a time: each frame
// the bot looks at the screen and may tap, the score keeper watches, and every
// tap is written down as a headless script (`frames N`, `press X Y`,
// `release X Y`) that replays the run exactly. The same loop serves
// farmstead-bot and the game's own proof of a level.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include "bot/farm_bot.hpp"
#include "bot/score_keeper.hpp"

namespace bot {

class SideGame;

class LevelPlay {
public:
    // Plays until the result panel shows or `limitFrames` frames have passed.
    LevelPlay(SideGame& game, FarmBot& player, ScoreKeeper& score, std::int64_t limitFrames);

    // Plays on for about `frames` frames (a tap's press and release are never
    // split); true once the run is over.
    bool play(std::int64_t frames);
    bool over() const { return over_; }
    std::int64_t frames() const { return frames_; }
    // The script lines of the run so far (all of them once it is over).
    std::string script() const { return body_.str(); }

private:
    // One look of the bot: a frame, and a tap's two frames if it taps.
    void think();
    void frame();
    void finish();

    SideGame& game_;
    FarmBot& player_;
    ScoreKeeper& score_;
    std::int64_t limit_;
    std::int64_t frames_ = 0, idle_ = 0;
    std::ostringstream body_;
    bool over_ = false;
};

}  // namespace bot
