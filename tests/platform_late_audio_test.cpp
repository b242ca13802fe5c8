// The sound device opening on a thread of its own: what the game asks for
// before it is open reaches the device afterwards, in order; sources answer
// as the calls left them; no device falls back to the silent backend with
// one log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "platform/late_audio_backend.hpp"
#include "platform/platform_log.hpp"

namespace {

// Writes down every call, and answers isPlaying for the sources it was told to play.
class RecordingAudio final : public engine::AudioBackend {
public:
    explicit RecordingAudio(std::vector<std::string>& calls) : calls_(calls) {}
    void play(std::uint64_t source, const std::string& clip, float, bool loop) override {
        calls_.push_back("play " + std::to_string(source) + " " + clip + (loop ? " loop" : ""));
        playing_.push_back(source);
    }
    void stop(std::uint64_t source) override {
        calls_.push_back("stop " + std::to_string(source));
        std::erase(playing_, source);
    }
    bool isPlaying(std::uint64_t source) const override {
        return std::find(playing_.begin(), playing_.end(), source) != playing_.end();
    }
    void playOneShot(const std::string& clip, float) override {
        calls_.push_back("oneshot " + clip);
    }
    void setListenerVolume(float volume) override {
        calls_.push_back("listener " + std::to_string(static_cast<int>(volume * 10)));
    }
    void setMusicDucked(bool ducked) override { calls_.push_back(ducked ? "duck" : "unduck"); }

private:
    std::vector<std::string>& calls_;
    std::vector<std::uint64_t> playing_;
};

class LateAudioTest : public ::testing::Test {
protected:
    void SetUp() override { platformLog_.setTarget(&log_); }

    // A device that opens once the test says so.
    platform::LateAudioBackend::Opener heldOpen(bool device) {
        return [this, device](std::string& why) -> std::unique_ptr<engine::AudioBackend> {
            opens_.get_future().wait();
            if (!device) {
                why = "no sound card";
                return nullptr;
            }
            return std::make_unique<RecordingAudio>(calls_);
        };
    }

    int linesAbout(const std::string& text) const {
        int n = 0;
        for (const auto& line : log_.lines()) n += line.text.find(text) != std::string::npos;
        return n;
    }

    std::promise<void> opens_;
    std::vector<std::string> calls_;
    engine::Log log_;
    platform::PlatformLog platformLog_;
};

TEST_F(LateAudioTest, CallsBeforeTheDeviceOpensReachItInOrderAndSourcesAnswerMeanwhile) {
    platform::LateAudioBackend audio(heldOpen(true), "", platformLog_);
    audio.setListenerVolume(0.5f);
    audio.play(1, "music", 1, true);
    audio.play(2, "moo", 1, false);
    audio.stop(2);
    audio.playOneShot("tap", 1);
    audio.setMusicDucked(true);
    audio.update(0.016f);
    // Not open yet: nothing has reached a device, and the sources answer as
    // the calls left them.
    EXPECT_TRUE(calls_.empty());
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_FALSE(audio.isPlaying(2));
    EXPECT_FALSE(audio.isPlaying(3));

    opens_.set_value();
    audio.settle();
    EXPECT_EQ(calls_, (std::vector<std::string>{"listener 5", "play 1 music loop", "play 2 moo",
                                                "stop 2", "oneshot tap", "duck"}));
    // Open: calls go straight through and the device answers.
    audio.stop(1);
    audio.setMusicDucked(false);
    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_EQ(calls_.back(), "unduck");
    EXPECT_EQ(calls_.size(), 8u);
    EXPECT_EQ(linesAbout("no audio device"), 0);
}

TEST_F(LateAudioTest, WithoutADevicePlaysSilentlyAndSaysSoOnce) {
    platform::LateAudioBackend audio(heldOpen(false), "", platformLog_);
    audio.play(1, "music", 1, true);
    opens_.set_value();
    audio.settle();
    audio.play(2, "moo", 1, false);
    // The silent backend answers: the looped music plays on.
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_EQ(linesAbout("no audio device (no sound card); playing silently"), 1);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(LateAudioTest, ADeviceOpenedButNeverUsedIsClosedWithTheBackend) {
    {
        platform::LateAudioBackend audio(heldOpen(true), "", platformLog_);
        audio.play(1, "music", 1, true);
        opens_.set_value();
    }
    // What was kept is dropped rather than played into a closing device.
    EXPECT_TRUE(calls_.empty());
}

}  // namespace
