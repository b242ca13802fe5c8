#include "bot/level_play.hpp"

#include <cstdio>
#include <cstdlib>

#include "bot/side_game.hpp"
#include "engine/engine.hpp"

namespace bot {

namespace {

// A number as a headless script reads it back (as a double, then a float).
float readBack(const char* text) {
    return static_cast<float>(std::strtod(text, nullptr));
}

}  // namespace

LevelPlay::LevelPlay(SideGame& game, FarmBot& player, ScoreKeeper& score, std::int64_t limitFrames)
    : game_(game), player_(player), score_(score), limit_(limitFrames) {
    if (limit_ <= 0) finish();
}

bool LevelPlay::play(std::int64_t frames) {
    const std::int64_t until = frames_ + frames;
    while (!over_ && frames_ < until) think();
    return over_;
}

void LevelPlay::frame() {
    game_.frame();
    ++frames_;
    score_.watch(game_.view());
}

void LevelPlay::finish() {
    if (idle_ > 0) body_ << "frames " << idle_ << '\n';
    idle_ = 0;
    over_ = true;
}

void LevelPlay::think() {
    frame();
    ++idle_;
    if (score_.score().finished) return finish();
    auto action = player_.look(game_.view(), static_cast<double>(frames_) / SideGame::kFps, score_);
    if (action) {
        if (idle_ > 0) body_ << "frames " << idle_ << '\n';
        idle_ = 0;
        // A tap is a press on one frame and a release on the next, written as
        // field points and read back, so this run and its replay press exactly
        // the same spot. A level that ends under the finger gets no release:
        // the result panel's button there is not the bot's to press.
        engine::Engine& engine = game_.engine();
        const engine::Vec3 world =
            engine.physics().screenToWorld({action->screen.x, action->screen.y, 20});
        char x[32], y[32];
        std::snprintf(x, sizeof x, "%.3f", world.x);
        std::snprintf(y, sizeof y, "%.3f", world.y);
        const engine::Vec3 at = engine.physics().worldToScreen({readBack(x), readBack(y), 0});
        body_ << "press " << x << ' ' << y << "  # " << action->why << '\n';
        game_.fingerDown({at.x, at.y});
        frame();
        if (score_.score().finished) return finish();
        body_ << "release " << x << ' ' << y << '\n';
        game_.fingerUp({at.x, at.y});
        frame();
    }
    if (frames_ >= limit_) finish();
}

}  // namespace bot
