// A warm held chord voice: detuned saws under a low-pass with a slow swell,
// for the menu tune's background.
#pragma once

#include "instrument.hpp"

namespace synth {

class SoftPad final : public Instrument {
public:
    Samples render(const NoteVoice& note) const override;
};

}  // namespace synth
