// A round, bouncy bass: a sine body with a little filtered saw for bite and
// a quick pitch thump on each note, like a plucked upright.
#pragma once

#include "instrument.hpp"

namespace synth {

class RoundBass final : public Instrument {
public:
    Samples render(const NoteVoice& note) const override;
};

}  // namespace synth
