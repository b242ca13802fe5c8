// A small bell or chime: inharmonic sine partials that each fade at their
// own rate, the high ones first. Rings on past the note's length.
#pragma once

#include "instrument.hpp"

namespace synth {

class Bell final : public Instrument {
public:
    // `ring` is the fundamental's decay time in seconds.
    explicit Bell(double ring = 1.2) : ring_(ring) {}

    Samples render(const NoteVoice& note) const override;

private:
    double ring_;
};

}  // namespace synth
