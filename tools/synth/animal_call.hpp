// A voiced animal call: a buzzing throat source with pitch wobble and
// roughness, shaped by a mouth that moves between vowels. Clucks, moos,
// squawks and growls are all this voice with different contours.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "formant_filter.hpp"
#include "sample_buffer.hpp"
#include "sweep.hpp"

namespace synth {

struct AnimalCall {
    double length;                                 // seconds
    Sweep pitch;                                   // Hz over time
    Sweep loudness;                                // linear level over time (Sweep::Shape::Linear)
    std::vector<std::pair<double, Vowel>> vowels;  // (time, vowel), in time order
    double formantScale = 1.0;  // below 1 for a big animal, above for a small one
    double breath = 0.1;        // 0..1, noise mixed into the throat
    double roughness = 0.0;     // 0..1, growl: random flutter of level and pitch
    double vibrato = 0.0;       // depth as a fraction of the pitch
    double vibratoRate = 6.0;   // Hz
    std::uint32_t seed = 1;
};

Samples renderCall(const AnimalCall& call);

}  // namespace synth
