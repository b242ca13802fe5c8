// A breathy wooden-flute lead: a near-sine with a touch of second harmonic,
// breath noise tuned to the note and a vibrato that arrives late.
#pragma once

#include "instrument.hpp"

namespace synth {

class Flute final : public Instrument {
public:
    Samples render(const NoteVoice& note) const override;
};

}  // namespace synth
