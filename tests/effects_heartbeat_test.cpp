// The heartbeat pulse: its sizes, its timing at two speeds and its rests.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/heart_beat_animation_effect.hpp"
#include "engine/game_object.hpp"
#include "support/test_game.hpp"

namespace {

// The fields text is pasted straight after the type string, so it must be empty or start with a
// comma, as in `, "animSpeed": 2`. The three scale axes differ so that a pulse which mixed them up
// would show.
std::string pulsingObject(const std::string& fields) {
    return R"({"objects": [{"name": "Heart", "scale": [2, 1, 3],
      "components": [{"type": "HeartBeatAnimationEffect")" +
           fields + "}]}]}";
}

// The x scale in every frame of `seconds`.
std::vector<float> trace(TestGame& game, float seconds) {
    std::vector<float> xs;
    engine::GameObject* heart = game.find("Heart");
    // One value is kept per stepped frame at 60 frames a second, and the product is cut to a whole
    // number: 3 seconds give 180 values.
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        game.frame();
        xs.push_back(heart->transform().localScale().x);
    }
    return xs;
}

// Frames from one beat's first growth to the next beat's first growth.
int beatLength(const std::vector<float>& xs, float rest) {
    // A beat starts where the scale crosses from rest to above it; the 1e-4 margin keeps rounding
    // noise at rest from counting. The loop begins at the second value, so growth already under
    // way in the first one is no start. With fewer than two starts there is no length to measure
    // and the result is -1.
    std::vector<int> starts;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        if (xs[i] > rest + 1e-4f && xs[i - 1] <= rest + 1e-4f)
            starts.push_back(static_cast<int>(i));
    }
    return starts.size() >= 2 ? starts[1] - starts[0] : -1;
}

}  // namespace

TEST(HeartBeat, BeatsBetweenTheRestingScaleAndIntensityTimesItKeepingZ) {
    TestGame game;
    game.addScene("Beat", pulsingObject(""));
    game.engine().scenes().addToBuildList("Beat");
    game.load("Beat");
    const std::vector<float> xs = trace(game, 3);
    EXPECT_FLOAT_EQ(*std::min_element(xs.begin(), xs.end()), 2);
    // With no intensity given the peak is 2.4, which is the resting 2 times 1.2.
    EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), 2.4f, 1e-4);
    const engine::Vec3 s = game.find("Heart")->transform().localScale();
    // x and y must grow by the same factor, so the authored ratio of 1 to 2 holds in whichever
    // frame the trace ended.
    EXPECT_NEAR(s.y / s.x, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(s.z, 3);
}

TEST(HeartBeat, DoubleSpeedHalvesTheSwellAndReturnButNotTheRests) {
    // Each call builds its own game, so the second measurement starts from a fresh scene and not
    // in the middle of a beat.
    auto beat = [](const std::string& fields) {
        TestGame game;
        game.addScene("Beat", pulsingObject(fields));
        game.engine().scenes().addToBuildList("Beat");
        game.load("Beat");
        return beatLength(trace(game, 4), 2);
    };
    const int normal = beat("");
    const int fast = beat(R"(, "animSpeed": 2)");
    // About 0.18 s swell + 0.5 s return + 0.3 s of rests at speed 1.
    EXPECT_NEAR(normal, 60 * (0.18 + 0.5 + 0.3), 4);
    // This is 38.4 frames against 58.8 at normal speed. Had the rests been halved as well, the
    // beat would last 29.4 frames, outside the tolerance of 4.
    EXPECT_NEAR(fast, 60 * (0.09 + 0.25 + 0.3), 4);
}

TEST(HeartBeat, IntensityOneKeepsStillButKeepsBeating) {
    TestGame game;
    game.addScene("Beat", pulsingObject(R"(, "intensity": 1)"));
    game.engine().scenes().addToBuildList("Beat");
    game.load("Beat");
    int beats = 0;
    auto* effect = game.find("Heart")->getComponent<game::HeartBeatAnimationEffect>();
    // At intensity 1 the scale cannot show a beat, so the effect's flag is added up over 180
    // frames, long enough for about three beats of 0.98 s.
    for (int i = 0; i < 180; ++i) {
        game.frame();
        beats += effect->animationFlag;
        EXPECT_FLOAT_EQ(game.find("Heart")->transform().localScale().x, 2);
    }
    EXPECT_GE(beats, 2);
}

TEST(HeartBeat, ADisabledPulseStaysStill) {
    TestGame game;
    game.addScene("Beat", pulsingObject(R"(, "enabled": false)"));
    game.engine().scenes().addToBuildList("Beat");
    game.load("Beat");
    // One second is longer than a whole beat at normal speed, so a running pulse would have risen
    // above 2 by then.
    const std::vector<float> xs = trace(game, 1);
    EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), 2);
}
