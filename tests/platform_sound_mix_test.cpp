// The game's mix: a busy stretch of real levels, with their music, mixed
// offline from what the headless run played, never reaches full scale; the
// same sounds summed plainly do. Music steps back under a video advert.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "app/script.hpp"
#include "app/script_runner.hpp"
#include "platform/sound_mix.hpp"
#include "platform/wav_clip.hpp"
#include "support/test_game.hpp"

namespace {

using platform::HeadlessAudioBackend;
using platform::SoundMix;

struct MixCount {
    std::size_t fullScale = 0;  // samples at full scale in the busiest minute
    double busyFrom = 0;        // where that minute starts, in seconds
};

// Replays the sounds logged by a headless run into a new SoundMix on each call, so one run can be
// rendered under different settings and the counts compared. It keeps only a reference to the
// backend, which must outlive the mixer.
class RunMixer {
public:
    explicit RunMixer(const HeadlessAudioBackend& audio) : audio_(audio) {}

    // Mixes the run from its start and counts full-scale samples in the
    // minute with the most effects started.
    MixCount mix(SoundMix::Settings settings) {
        SoundMix mix(settings);
        const double busy = busiestMinute();
        struct Event {
            double at;
            std::function<void()> apply;
        };
        std::vector<Event> events;
        for (const auto& p : audio_.plays()) {
            // The event holds the mix and its log entry by reference, so both must still be there
            // when the events are applied further down.
            events.push_back({p.at, [&mix, &p, this] {
                                  if (p.oneShot) {
                                      mix.playOneShot(clip(p.clip), p.volume);
                                  } else {
                                      mix.play(p.source, clip(p.clip), p.volume, p.loop);
                                  }
                              }});
        }
        for (const auto& c : audio_.changes()) {
            events.push_back({c.at, [&mix, &c] {
                                  using Kind = HeadlessAudioBackend::Change::Kind;
                                  if (c.kind == Kind::Stop) mix.stop(c.source);
                                  if (c.kind == Kind::Listener) mix.setListenerVolume(c.value);
                                  // The log carries the duck state as a number: zero brings the
                                  // music back, anything else ducks it.
                                  if (c.kind == Kind::Duck) mix.setMusicDucked(c.value != 0);
                              }});
        }
        // Plays were queued before changes, and the stable sort keeps that order at equal times. A
        // stop logged at the same instant as a play of its source is therefore applied after the
        // play.
        std::stable_sort(events.begin(), events.end(),
                         [](const Event& a, const Event& b) { return a.at < b.at; });
        MixCount count{0, busy};
        std::size_t done = 0;  // frames rendered
        // Rounds down to a whole frame, so two events less than a frame apart can land on the same
        // one, with nothing rendered between them.
        const auto frameAt = [](double s) { return static_cast<std::size_t>(s * SoundMix::kRate); };
        const std::size_t countFrom = frameAt(busy), countTo = frameAt(busy + 60);
        std::vector<std::int16_t> out;
        // Brings the mix forward to the given frame. The buffer holds just the new stretch, two
        // samples to a frame, and a frame already reached renders nothing.
        const auto renderTo = [&](std::size_t frame) {
            if (frame <= done) return;
            out.resize(2 * (frame - done));
            mix.render(out.data(), frame - done);
            // Cuts the counted minute down to this stretch. With done 1000, frame 3000, countFrom
            // 2500 and countTo far beyond, from is 1500 and to is 2000, so 500 frames or 1000
            // samples are looked at. A stretch wholly outside the minute gets equal ends and
            // counts nothing.
            const std::size_t from = std::clamp(countFrom, done, frame) - done;
            const std::size_t to = std::clamp(countTo, done, frame) - done;
            count.fullScale += SoundMix::fullScaleSamples(out.data() + 2 * from, 2 * (to - from));
            done = frame;
        };
        for (const Event& e : events) {
            // The sound before an event is rendered before the event is applied; the other way
            // round, a stop or a volume change would reach back into audio that came earlier.
            renderTo(frameAt(e.at));
            e.apply();
        }
        // The last event may come before the minute is over, and sounds still playing then count
        // as well.
        renderTo(countTo);
        return count;
    }

private:
    // Reads a clip on first use and shares it between plays and between mixes. A null result is
    // kept too, so a missing clip fails the test once per name rather than at each play.
    SoundMix::ClipPtr clip(const std::string& name) {
        auto it = clips_.find(name);
        if (it == clips_.end()) {
            it = clips_
                     .emplace(name, platform::readWavClip(std::string(FARM_TEST_ASSET_DIR) +
                                                          "/sounds/" + name + ".wav"))
                     .first;
            EXPECT_TRUE(it->second) << "no clip " << name;
        }
        return it->second;
    }

    // Tries a 60-second window from the start of each sound that does not loop and returns the
    // fullest one's start. On a tie the earliest wins, and with no such sounds the result is 0.
    // The starts are not sorted here, so the log must already be in time order.
    double busiestMinute() const {
        std::vector<double> starts;
        for (const auto& p : audio_.plays())
            if (!p.loop) starts.push_back(p.at);
        double best = 0;
        std::size_t most = 0;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            // Finds the first start at or past the window's end. For starts at 0, 50, 70 and 100,
            // the window from 0 holds two and the window from 50 holds three, so 50 is returned.
            const auto end = std::lower_bound(starts.begin(), starts.end(), starts[i] + 60);
            const auto n = static_cast<std::size_t>(end - starts.begin()) - i;
            if (n > most) most = n, best = starts[i];
        }
        return best;
    }

    const HeadlessAudioBackend& audio_;
    std::map<std::string, SoundMix::ClipPtr> clips_;
};

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// A bot's winning run of each level, started the way a player gets there so
// the game's music plays under it.
TEST(SoundMix, ABusyMinuteOfLevelsNeverReachesFullScale) {
    for (const char* level : {"GameLevel-02", "GameLevel-15"}) {
        SCOPED_TRACE(level);
        TestGame game(1);
        game.load("Startup");
        game.seconds(1);
        game.load(level);
        const std::string path =
            std::string(FARM_SOURCE_DIR) + "/tools/bot/replays/" + level + ".seed-1.script";
        app::ScriptRunner(game.engine(), 60, {}).run(app::parseScript(path, readFile(path)));
        RunMixer mixer(game.audio());
        ASSERT_GT(game.audio().playCount("music_game"), 0);

        // Both mixes replay the same log from the beginning, so a difference in the counts comes
        // from the settings alone.
        const MixCount plain = mixer.mix(SoundMix::kPlainSum);
        const MixCount mixed = mixer.mix(SoundMix::Settings{});
        std::printf(
            "%s: busiest minute from %.0f s: %zu samples at full scale summed plainly, "
            "%zu in the game's mix\n",
            level, mixed.busyFrom, plain.fullScale, mixed.fullScale);
        // Without this, a quiet run would pass the next check whatever the mix did.
        EXPECT_GT(plain.fullScale, 0u) << "the run is not busy enough to show anything";
        EXPECT_EQ(mixed.fullScale, 0u);
    }
}

TEST(SoundMix, LimiterHoldsAPileOfLoudEffectsUnderTheCeiling) {
    auto loud = std::make_shared<platform::SoundClip>();
    // Twelve of these at volume 1 add up to 11.4 on every sample, far over full scale.
    loud->samples.assign(2 * 4410, 0.95f);
    SoundMix mix;
    for (int i = 0; i < 12; ++i) mix.playOneShot(loud, 1);
    std::vector<float> out(2 * 4410);
    mix.render(out.data(), 4410);
    const float peak = *std::max_element(out.begin(), out.end());
    EXPECT_LE(peak, SoundMix::kCeiling + 1e-6f);
    // Held down, not silenced.
    EXPECT_GT(out.back(), 0.8f);
}

TEST(SoundMix, MusicDucksUnderAVideoAndComesBack) {
    auto tone = std::make_shared<platform::SoundClip>();
    // Every sample is the same, so the last output value shows the music's gain wherever the loop
    // happens to be.
    tone->samples.assign(2 * 100, 0.5f);
    SoundMix mix;
    mix.play(1, tone, 1, true);
    const std::size_t settle = SoundMix::kRate / 2;  // longer than the duck takes
    std::vector<float> out(2 * settle);
    mix.render(out.data(), settle);
    const float full = out.back();
    mix.setMusicDucked(true);
    mix.render(out.data(), settle);
    EXPECT_NEAR(out.back(), full * SoundMix::kDuckGain, 1e-4f);
    mix.setMusicDucked(false);
    mix.render(out.data(), settle);
    EXPECT_NEAR(out.back(), full, 1e-4f);
}

TEST(SoundMix, EngineDucksTheMusicWhileTheVideoStandInShows) {
    TestGame game(1);
    game.addScene("Yard", R"({"objects": []})");
    game.load("Yard");
    game.videoAds().initialize("1", true);
    ASSERT_TRUE(game.videoAds().makeReady());
    game.videoAds().show(std::nullopt, {[](engine::ShowResult) {}});
    game.frame();
    EXPECT_TRUE(game.audio().musicDucked());
    game.videoAds().end(engine::ShowResult::Finished);
    game.frame();
    EXPECT_FALSE(game.audio().musicDucked());
}
