// A small brass section voice: a saw whose low-pass opens with the breath
// and a slight scoop up into pitch. Used for fanfares.
#pragma once

#include "instrument.hpp"

namespace synth {

class Brass final : public Instrument {
public:
    Samples render(const NoteVoice& note) const override;
};

}  // namespace synth
