// A playable sound: turns one note into a mono voice. The music score plays
// these, and several effect clips borrow them (a bell, a brass fanfare).
#pragma once

#include <cmath>
#include <cstdint>

#include "sample_buffer.hpp"

namespace synth {

// Frequency of MIDI note `pitch` (69 is A4 at 440 Hz).
inline double frequencyOf(double pitch) {
    return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0);
}

struct NoteVoice {
    int pitch = 60;          // MIDI note; drum kits use it to pick a drum
    double frequency = 0.0;  // Hz; the score fills it from the pitch
    double duration = 0.5;   // seconds the note is held
    float velocity = 0.8f;   // 0..1
    std::uint32_t seed = 1;  // for noise, so each hit differs a little

    static NoteVoice of(int pitch, double duration, float velocity = 0.8f, std::uint32_t seed = 1) {
        return {pitch, frequencyOf(pitch), duration, velocity, seed};
    }
};

class Instrument {
public:
    virtual ~Instrument() = default;
    // The voice starts at the note's onset and includes its release tail.
    virtual Samples render(const NoteVoice& note) const = 0;
};

}  // namespace synth
