// A plucked string by Karplus-Strong: a noise burst circulating in a tuned,
// slightly lossy delay line. Bright and short it is a banjo; darker and
// longer it is a guitar.
#pragma once

#include "instrument.hpp"

namespace synth {

struct PluckTone {
    double brightness = 0.6;     // 0..1, how much treble the pick puts in
    double ring = 1.5;           // seconds for the string to die away by 60 dB
    double pickPosition = 0.2;   // fraction of the string from the bridge
    double bodyFrequency = 0.0;  // Hz of a body resonance; 0 for none
    double bodyGainDb = 0.0;
    double snap = 0.0;  // 0..1, level of the metallic pick click
};

class PluckString final : public Instrument {
public:
    explicit PluckString(PluckTone tone) : tone_(tone) {}

    static PluckTone banjo();
    static PluckTone guitar();

    Samples render(const NoteVoice& note) const override;

private:
    PluckTone tone_;
};

}  // namespace synth
