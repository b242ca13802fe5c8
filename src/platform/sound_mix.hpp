// The game's own mix of everything that sounds at once: music and effects on
// two buses with headroom, music ducked while a video advert plays, and a
// limiter on the sum so a pile of overlapping effects never clips. Pure
// arithmetic on float samples, so the desktop device and offline tests hear
// the same mix.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace platform {

// A decoded clip: interleaved stereo frames at SoundMix::kRate, -1..1.
struct SoundClip {
    std::vector<float> samples;
    std::size_t frames() const { return samples.size() / 2; }
};

// Bus gains: a full-scale music loop and a full-scale effect together still
// leave room before the limiter has to act.
struct SoundMixSettings {
    float musicGain = 0.55f;
    float effectsGain = 0.6f;
    bool limit = true;
};

class SoundMix {
public:
    static constexpr int kRate = 44100;
    using Settings = SoundMixSettings;
    // Every clip at its own level summed straight to the output, as a plain
    // channel mixer does: the yardstick the game's mix is measured against.
    static constexpr Settings kPlainSum{1, 1, false};

    SoundMix() = default;
    explicit SoundMix(Settings settings) : settings_(settings) {}
    // Music under a video advert, and how fast it moves there and back.
    static constexpr float kDuckGain = 0.2f;
    static constexpr float kDuckSeconds = 0.25f;
    // The limiter holds the sum below this peak (about -1 dBFS) and recovers
    // over kReleaseSeconds once the pile-up passes.
    static constexpr float kCeiling = 0.891f;
    static constexpr float kReleaseSeconds = 0.15f;

    using ClipPtr = std::shared_ptr<const SoundClip>;

    // A source's current clip (replacing what it played). Looping clips are
    // music beds and play on the music bus; everything else is an effect.
    void play(std::uint64_t source, ClipPtr clip, float volume, bool loop);
    void stop(std::uint64_t source);
    bool isPlaying(std::uint64_t source) const;
    void playOneShot(ClipPtr clip, float volume);
    void setListenerVolume(float volume);
    void setMusicDucked(bool ducked) { ducked_ = ducked; }

    // Adds the next `frames` stereo frames into nothing: `out` is overwritten.
    void render(float* out, std::size_t frames);
    // The same as 16-bit samples for a sound device.
    void render(std::int16_t* out, std::size_t frames);

    // Samples of `out` at or beyond full scale in 16 bits.
    static std::size_t fullScaleSamples(const std::int16_t* samples, std::size_t count);

private:
    struct Voice {
        ClipPtr clip;
        std::size_t frame = 0;
        float volume = 1;
        bool loop = false;
    };
    void mixVoice(Voice& v, float* bus, std::size_t frames);

    Settings settings_;
    std::map<std::uint64_t, Voice> sources_;
    std::vector<Voice> oneShots_;
    std::vector<float> music_, effects_;
    float listener_ = 1;
    bool ducked_ = false;
    float duck_ = 1;   // current music duck gain
    float limit_ = 1;  // current limiter gain
};

}  // namespace platform
