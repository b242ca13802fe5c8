/*
 * Shapes a signal by feeding it to three band passes side by side and summing their weighted
 * outputs. setVowel retunes the bands and weights, and process uses whatever was set last, so a
 * caller can slide a vowel by calling setVowel between samples.
 */
#include "formant_filter.hpp"

#include <cmath>

namespace synth {

namespace {

struct Formants {
    double freq[3];
    double q[3];
    double gainDb[3];
};

// Approximate adult formant centres (Hz), sharpness and relative levels.
Formants formantsOf(Vowel v) {
    switch (v) {
        case Vowel::A:
            return {{800, 1150, 2900}, {8, 10, 12}, {0, -4, -20}};
        case Vowel::E:
            return {{400, 1700, 2600}, {7, 12, 13}, {0, -9, -12}};
        case Vowel::I:
            return {{300, 2200, 2900}, {6, 14, 15}, {0, -12, -14}};
        case Vowel::O:
            return {{450, 800, 2830}, {8, 9, 14}, {0, -9, -22}};
        case Vowel::U:
            return {{325, 700, 2530}, {7, 9, 14}, {0, -12, -30}};
        case Vowel::M:
            return {{250, 1000, 2200}, {5, 6, 8}, {0, -20, -32}};
    }
    return formantsOf(Vowel::A);
}

}  // namespace

FormantFilter::FormantFilter(Vowel vowel, double scale)
    : bands_{Biquad(Biquad::Mode::BandPass, 500, 5), Biquad(Biquad::Mode::BandPass, 1000, 5),
             Biquad(Biquad::Mode::BandPass, 2500, 5)} {
    // The tunings above are placeholders; the same vowel at both ends with mix 0 gives exactly its
    // table row, scaled.
    setVowel(vowel, vowel, 0.0, scale);
}

void FormantFilter::setVowel(Vowel from, Vowel to, double mix, double scale) {
    const Formants a = formantsOf(from);
    const Formants b = formantsOf(to);
    // Halfway from A to O at scale 1, the first band sits at 800 * sqrt(450 / 800) = 600 Hz, not
    // the linear 625.
    for (int i = 0; i < 3; ++i) {
        // Formants glide in pitch space, as a mouth reshaping would.
        const double f = a.freq[i] * std::pow(b.freq[i] / a.freq[i], mix) * scale;
        const double q = a.q[i] + (b.q[i] - a.q[i]) * mix;
        const double g = a.gainDb[i] + (b.gainDb[i] - a.gainDb[i]) * mix;
        bands_[static_cast<std::size_t>(i)].tune(f, q);
        // Levels blend in decibels and turn into factors here, so -20 dB becomes 0.1.
        gains_[static_cast<std::size_t>(i)] = static_cast<float>(std::pow(10.0, g / 20.0));
    }
}

float FormantFilter::process(float in) {
    float out = 0.0f;
    for (std::size_t i = 0; i < bands_.size(); ++i) out += gains_[i] * bands_[i].process(in);
    return out;
}

}  // namespace synth
