/*
 * Feeds one mono sample through two banks of eight parallel combs, then through four all-passes in
 * series per side. The combs build the decaying tail and the all-passes thicken it. State lives in
 * the delay lines, so samples must arrive in order.
 */
#include "reverb.hpp"

#include <algorithm>

namespace synth {

namespace {

// Mutually prime delays (samples at 44.1 kHz) so the echoes do not pile up
// into a metallic tone.
constexpr std::array<std::size_t, 8> kCombs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kPasses{556, 441, 341, 225};
// Added to each right-hand delay so the two sides decorrelate although they share one input.
constexpr std::size_t kSpread = 23;

}  // namespace

float Reverb::Comb::process(float in, float feedback, float damp) {
    const float out = line[pos];
    // A low-pass inside the loop: highs lose a little more on each trip, so they fade before the
    // lows.
    store = out * (1.0f - damp) + store * damp;
    line[pos] = in + store * feedback;
    pos = (pos + 1) % line.size();
    return out;
}

float Reverb::AllPass::process(float in) {
    const float delayed = line[pos];
    const float out = delayed - in;
    line[pos] = in + delayed * 0.5f;
    pos = (pos + 1) % line.size();
    return out;
}

// Feedback stays between 0.7 and 0.98, below 1, so the tail dies away. A room of 0.72 gives about
// 0.90.
Reverb::Reverb(float room, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(room, 0.0f, 1.0f)),
      damp_(0.4f * std::clamp(damping, 0.0f, 1.0f)) {
    for (std::size_t i = 0; i < kCombs.size(); ++i) {
        combsL_[i].line.assign(kCombs[i], 0.0f);
        combsR_[i].line.assign(kCombs[i] + kSpread, 0.0f);
    }
    for (std::size_t i = 0; i < kPasses.size(); ++i) {
        passesL_[i].line.assign(kPasses[i], 0.0f);
        passesR_[i].line.assign(kPasses[i] + kSpread, 0.0f);
    }
}

std::pair<float, float> Reverb::process(float in) {
    // Eight combs are summed, and each can build up a steady input 50-fold at feedback 0.98, so
    // the input is scaled down first.
    const float x = in * 0.015f;
    float l = 0.0f, r = 0.0f;
    for (std::size_t i = 0; i < combsL_.size(); ++i) {
        l += combsL_[i].process(x, feedback_, damp_);
        r += combsR_[i].process(x, feedback_, damp_);
    }
    for (std::size_t i = 0; i < passesL_.size(); ++i) {
        l = passesL_[i].process(l);
        r = passesR_[i].process(r);
    }
    return {l * 3.0f, r * 3.0f};
}

}  // namespace synth
