// The SDL_mixer backend on SDL's dummy audio driver: a source keeps its own
// channel however many one-shots play, and a missing clip is reported once.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/log.hpp"
#include "platform/platform_log.hpp"
#include "platform/sdl_audio_backend.hpp"

namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A small asset folder of the game's own sounds, plus one only as Ogg.
        namespace fs = std::filesystem;
        dir_ = fs::temp_directory_path() / ("farm_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "sounds");
        fs::path shipped = fs::path(FARM_TEST_ASSET_DIR) / "sounds";
        for (const char* clip : {"music_menu.wav", "music_game.wav", "sfx_tap.wav"}) {
            fs::copy_file(shipped / clip, dir_ / "sounds" / clip,
                          fs::copy_options::overwrite_existing);
        }
        fs::copy_file(shipped / "sfx_camera.oga", dir_ / "sounds" / "shutter.oga",
                      fs::copy_options::overwrite_existing);

        setenv("SDL_AUDIODRIVER", "dummy", 1);
        platformLog_.setTarget(&log_);
        audio_ = platform::SdlAudioBackend::open(dir_.string(), platformLog_);
        if (!audio_) GTEST_SKIP() << "no SDL audio here, even the dummy driver";
    }
    void TearDown() override {
        audio_.reset();
        std::filesystem::remove_all(dir_);
    }

    int linesAbout(const std::string& text) const {
        int n = 0;
        for (const auto& line : log_.lines()) n += line.text.find(text) != std::string::npos;
        return n;
    }

    std::filesystem::path dir_;
    engine::Log log_;
    platform::PlatformLog platformLog_;
    std::unique_ptr<platform::SdlAudioBackend> audio_;
};

TEST_F(SdlAudioTest, ASourceKeepsPlayingWhileManyOneShotsStart) {
    audio_->play(1, "music_menu", 1, true);
    audio_->play(2, "music_game", 0.5f, true);
    ASSERT_TRUE(audio_->isPlaying(1));
    // More one-shots than the mixer starts with: they must find new channels,
    // not cut the music off.
    for (int i = 0; i < 48; ++i) audio_->playOneShot("sfx_tap", 1);
    EXPECT_TRUE(audio_->isPlaying(1));
    EXPECT_TRUE(audio_->isPlaying(2));

    audio_->stop(1);
    EXPECT_FALSE(audio_->isPlaying(1));
    EXPECT_TRUE(audio_->isPlaying(2));
    EXPECT_FALSE(audio_->isPlaying(99));  // never played
    audio_->setListenerVolume(0);
    EXPECT_TRUE(audio_->isPlaying(2));  // muted, not stopped
}

TEST_F(SdlAudioTest, AMissingClipIsReportedOnceAndStaysSilent) {
    audio_->play(3, "no_such_clip", 1, false);
    audio_->play(3, "no_such_clip", 1, false);
    audio_->playOneShot("no_such_clip", 1);
    EXPECT_FALSE(audio_->isPlaying(3));
    EXPECT_EQ(linesAbout("no_such_clip"), 1);
}

TEST_F(SdlAudioTest, AClipWithOnlyAnOggFileLoads) {
    // Looped: the shutter is short enough to end before a busy machine asks,
    // and only a clip that loaded can be playing at all.
    audio_->play(4, "shutter", 1, true);
    EXPECT_TRUE(audio_->isPlaying(4));
    EXPECT_EQ(linesAbout("shutter"), 0);
    audio_->stop(4);
    EXPECT_FALSE(audio_->isPlaying(4));
}

}  // namespace
