/*
 * Mixes stereo voices into a music bus and an effects bus, then applies gains, ducking and an
 * optional limiter to their sum. Play positions, the duck level and the limiter gain carry over
 * between render calls, so consecutive blocks join without a jump. The 16-bit render goes through
 * the float one and advances the same state.
 */
#include "platform/sound_mix.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

// A source holds one voice: playing again replaces it and starts from frame 0, while a null or
// empty clip just stops it.
void SoundMix::play(std::uint64_t source, ClipPtr clip, float volume, bool loop) {
    if (!clip || clip->frames() == 0) {
        sources_.erase(source);
        return;
    }
    sources_[source] = Voice{std::move(clip), 0, std::clamp(volume, 0.0f, 1.0f), loop};
}

void SoundMix::stop(std::uint64_t source) {
    sources_.erase(source);
}

bool SoundMix::isPlaying(std::uint64_t source) const {
    return sources_.count(source) != 0;
}

// One-shots have no source id, so they can overlap, and stop() and isPlaying() do not reach them.
void SoundMix::playOneShot(ClipPtr clip, float volume) {
    if (!clip || clip->frames() == 0) return;
    oneShots_.push_back(Voice{std::move(clip), 0, std::clamp(volume, 0.0f, 1.0f), false});
}

void SoundMix::setListenerVolume(float volume) {
    listener_ = std::clamp(volume, 0.0f, 1.0f);
}

// Adds to the bus, which must be zeroed beforehand. A looping clip of 3 frames fills a block of 8
// as 0 1 2 0 1 2 0 1 and resumes at 2. A voice that does not loop rests at its length, which
// render() reads as finished.
void SoundMix::mixVoice(Voice& v, float* bus, std::size_t frames) {
    const std::vector<float>& s = v.clip->samples;
    const std::size_t length = v.clip->frames();
    for (std::size_t i = 0; i < frames && v.frame < length; ++i) {
        bus[2 * i] += s[2 * v.frame] * v.volume;
        bus[2 * i + 1] += s[2 * v.frame + 1] * v.volume;
        if (++v.frame == length && v.loop) v.frame = 0;
    }
}

void SoundMix::render(float* out, std::size_t frames) {
    music_.assign(2 * frames, 0.0f);
    effects_.assign(2 * frames, 0.0f);
    for (auto it = sources_.begin(); it != sources_.end();) {
        // The loop flag picks the bus, so looping sources are ducked and the others are not.
        mixVoice(it->second, it->second.loop ? music_.data() : effects_.data(), frames);
        // A finished clip frees its source, as a device channel would.
        it = it->second.frame >= it->second.clip->frames() ? sources_.erase(it) : std::next(it);
    }
    for (Voice& v : oneShots_) mixVoice(v, effects_.data(), frames);
    std::erase_if(oneShots_, [](const Voice& v) { return v.frame >= v.clip->frames(); });

    // Sized so the full slide between 1 and kDuckGain takes kDuckSeconds of samples.
    const float duckStep = (1 - kDuckGain) / (kDuckSeconds * kRate);
    const float release = 1 - std::exp(-1 / (kReleaseSeconds * kRate));
    for (std::size_t i = 0; i < frames; ++i) {
        const float duckTarget = ducked_ ? kDuckGain : 1.0f;
        // Min and max stop the slide exactly on the target, so it cannot oscillate around it.
        duck_ = duck_ < duckTarget ? std::min(duckTarget, duck_ + duckStep)
                                   : std::max(duckTarget, duck_ - duckStep);
        const float musicGain = settings_.musicGain * duck_ * listener_;
        const float effectsGain = settings_.effectsGain * listener_;
        float l = music_[2 * i] * musicGain + effects_[2 * i] * effectsGain;
        float r = music_[2 * i + 1] * musicGain + effects_[2 * i + 1] * effectsGain;
        // Instant attack: the gain drops to fit this very sample, so nothing
        // gets past the ceiling; it recovers smoothly afterwards.
        if (!settings_.limit) {
            out[2 * i] = l;
            out[2 * i + 1] = r;
            continue;
        }
        // The louder channel sets one gain for both, which keeps the stereo balance.
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // With limit_ at 1, a peak of twice the ceiling gives 0.5 at once; a quiet sample after it
        // wants 1, and the gain closes a fraction of that gap.
        const float wanted = peak * limit_ > kCeiling ? kCeiling / peak : 1.0f;
        limit_ = wanted < limit_ ? wanted : limit_ + (wanted - limit_) * release;
        out[2 * i] = l * limit_;
        out[2 * i + 1] = r * limit_;
    }
}

void SoundMix::render(std::int16_t* out, std::size_t frames) {
    std::vector<float> mixed(2 * frames);
    render(mixed.data(), frames);
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        // Clamping first keeps the result within 16 bits: 1.5 becomes 32767, and the lowest value
        // written is -32767.
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(mixed[i], -1.0f, 1.0f) * 32767));
    }
}

std::size_t SoundMix::fullScaleSamples(const std::int16_t* samples, std::size_t count) {
    // Tests -32767 because the conversion above never goes lower.
    return static_cast<std::size_t>(std::count_if(
        samples, samples + count, [](std::int16_t s) { return s >= 32767 || s <= -32767; }));
}

}  // namespace platform
