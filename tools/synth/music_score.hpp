// Music as note data: a score is a tempo, a bar count and tracks, each an
// instrument with its notes given in beats. Melodies are written as short
// text phrases ("E5:1 D5:.5 r:.5") and chords by name ("Am7").
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "instrument.hpp"

namespace synth {

struct Note {
    double beat = 0.0;    // onset from the start of the score
    double length = 1.0;  // in beats
    int pitch = 60;       // MIDI note
    float velocity = 0.8f;
};

struct Track {
    std::string name;
    std::unique_ptr<Instrument> instrument;
    std::vector<Note> notes;
    float gain = 1.0f;
    float pan = 0.0f;          // -1 left .. 1 right
    float reverb = 0.2f;       // send level into the room
    double looseness = 0.004;  // seconds of random timing spread, for a played feel
};

struct Score {
    std::string name;
    double bpm = 100.0;
    int beatsPerBar = 4;
    int bars = 16;
    float room = 0.5f;  // reverb size
    float damping = 0.5f;
    std::vector<Track> tracks;

    double secondsPerBeat() const { return 60.0 / bpm; }
    double totalBeats() const { return static_cast<double>(bars * beatsPerBar); }
    double seconds() const { return totalBeats() * secondsPerBeat(); }
};

// MIDI number of a note name such as "C4", "F#3" or "Bb2" (C4 is 60).
// Asserts on a malformed name: scores are our own code.
int pitchOf(std::string_view name);

// Parses a phrase of space-separated "pitch:beats[:velocity]" tokens, with
// "r" for a rest, into notes placed from `startBeat`. Notes play for
// `legato` of their written length.
std::vector<Note> phrase(std::string_view text, double startBeat, float velocity = 0.8f,
                         double legato = 0.95);

// Chord tones of a chord name ("G", "Em", "A7", "Cmaj7", "Dsus4", "Bb")
// with the root in `octave`, lowest first.
std::vector<int> chordTones(std::string_view name, int octave);

// Appends `more` to `notes`.
void append(std::vector<Note>& notes, const std::vector<Note>& more);

}  // namespace synth
