// Sound sources on the headless backend and the per-frame input state.
#include <gtest/gtest.h>

#include "engine/audio_source.hpp"
#include "engine/input.hpp"
#include "support/test_game.hpp"

TEST(EngineAudio, SourcePlaysForTheClipsLengthAndLoopsUntilStopped) {
    TestGame game;
    // Neither clip name has a file behind it, so the test depends on the backend's own timing and
    // not on any asset.
    game.addScene("S", R"({"objects": [
        {"name": "Hen", "components": [{"type": "AudioSource", "clip": "no_such_clip"}]},
        {"name": "Music", "components": [
            {"type": "AudioSource", "clip": "no_such_tune", "loop": true, "playOnAwake": true}]}]})");
    game.load("S");
    auto* hen = game.component<engine::AudioSource>("Hen");
    auto* music = game.component<engine::AudioSource>("Music");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(hen->isPlaying());

    hen->play();
    hen->playOneShot({"no_such_cluck"}, 0.5f);
    // At 60 frames a second the half second is 30 frames: still playing after 29, finished after
    // one more.
    game.frames(29);  // a clip without a file lasts half a second
    EXPECT_TRUE(hen->isPlaying());
    game.frame();
    EXPECT_FALSE(hen->isPlaying());
    // Ten seconds are twenty lengths of such a clip, so only the loop can keep the music playing.
    game.seconds(10);
    EXPECT_TRUE(music->isPlaying());
    music->stop();
    EXPECT_FALSE(music->isPlaying());

    const auto& played = game.engine().audio().played();
    // The log keeps the order of the starts: the music at scene load, then the hen's own clip,
    // then the one-shot. Stopping the music adds no entry.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "no_such_tune");
    EXPECT_EQ(played[2].clip, "no_such_cluck");
    EXPECT_TRUE(played[2].oneShot);
    EXPECT_EQ(played[2].object, "Hen");

    // The volume is set through the engine and read back through the test's own handle on the
    // sound backend.
    game.engine().audio().setListenerVolume(0);
    EXPECT_EQ(game.audio().listenerVolume(), 0);
}

TEST(EngineInput, FingerAgesAcrossFramesAndDoublesAsMouseButton) {
    engine::Input input;
    input.beginFrame();
    input.fingerDown(0, {10, 20});
    EXPECT_EQ(input.touches().at(0).phase, engine::TouchPhase::Began);
    EXPECT_TRUE(input.mouseButtonDown(0));
    EXPECT_TRUE(input.mouseButton(0));

    // Starting a frame is what ages the input: the touch leaves Began and the button's down edge
    // clears, while the held state stays until the finger lifts.
    input.beginFrame();
    EXPECT_EQ(input.touches().at(0).phase, engine::TouchPhase::Stationary);
    EXPECT_FALSE(input.mouseButtonDown(0));
    EXPECT_TRUE(input.mouseButton(0));

    // A lifted finger stays in the list as Ended for the rest of this frame, so its last position
    // can still be read. The next beginFrame drops it.
    input.fingerUp(0, {30, 40});
    EXPECT_EQ(input.touches().at(0).phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(input.mouseButtonUp(0));
    EXPECT_EQ(input.mousePosition(), (engine::Vec3{30, 40, 0}));

    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.mouseButtonUp(0));

    input.keyPress(engine::Key::P);
    input.keyPress(engine::Key::P);  // key repeat is not a new press
    EXPECT_TRUE(input.keyDown(engine::Key::P));
    // As with the finger, the press edge lasts one frame and the held state lasts until release.
    input.beginFrame();
    EXPECT_FALSE(input.keyDown(engine::Key::P));
    EXPECT_TRUE(input.key(engine::Key::P));
    input.keyRelease(engine::Key::P);
    EXPECT_TRUE(input.keyUp(engine::Key::P));
    EXPECT_EQ(engine::keyFromName("Escape"), engine::Key::Escape);
    // Names are matched with their case, and one that does not match gives nullopt instead of some
    // default key.
    EXPECT_EQ(engine::keyFromName("escape"), std::nullopt);
}
