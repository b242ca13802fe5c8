// Light percussion for the tunes. The note's pitch picks the drum, using the
// General MIDI numbers so scores read familiarly.
#pragma once

#include "instrument.hpp"

namespace synth {

namespace drum {
inline constexpr int kKick = 36;
inline constexpr int kRim = 37;
inline constexpr int kBrush = 38;
inline constexpr int kHat = 42;
inline constexpr int kOpenHat = 46;
inline constexpr int kShaker = 70;
inline constexpr int kWoodBlock = 76;
}  // namespace drum

class DrumKit final : public Instrument {
public:
    Samples render(const NoteVoice& note) const override;
};

}  // namespace synth
