// A vowel shaper for animal voices: three resonant band passes set to the
// formants of a vowel. Sliding the vowel while the voice sounds turns a buzz
// into "mooo" or "bawk".
#pragma once

#include <array>

#include "biquad.hpp"

namespace synth {

enum class Vowel { A, E, I, O, U, M };

class FormantFilter {
public:
    explicit FormantFilter(Vowel vowel, double scale = 1.0);

    // Blends from vowel `from` to `to` by `mix` in [0, 1]. `scale` stretches
    // every formant: below 1 for a big animal, above 1 for a small one.
    void setVowel(Vowel from, Vowel to, double mix, double scale = 1.0);
    float process(float in);

private:
    std::array<Biquad, 3> bands_;
    std::array<float, 3> gains_{};
};

}  // namespace synth
