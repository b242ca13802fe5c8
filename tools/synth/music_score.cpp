/*
 * Turns the text notation for melodies and chords into MIDI pitches and timed notes. Phrases are
 * cut into tokens whose pitch goes through pitchOf and whose numbers go through numberOf, while
 * chord names are matched against a fixed set of qualities. Malformed text is caught by assertions
 * alone, so a build with NDEBUG carries on with fallback values.
 */
#include "music_score.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdlib>

namespace synth {

namespace {

// Semitones above C within one octave; callers add accidentals and the octave themselves.
int semitoneOf(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
    }
    assert(false && "note letter");
    return 0;
}

double numberOf(std::string_view text) {
    // from_chars for double is available in g++ 12; a leading '.' is fine.
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "1x" fails here although from_chars reads the 1.
    assert(error == std::errc() && end == text.data() + text.size());
    (void)end;
    (void)error;
    return value;
}

}  // namespace

int pitchOf(std::string_view name) {
    assert(!name.empty());
    int semitone = semitoneOf(name[0]);
    std::size_t i = 1;
    // Accidentals may repeat, each shifting by one semitone. "Bb4" gives 11 - 1 = 10, then 12 * 5
    // + 10 = 70.
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    assert(i < name.size());
    const int octave = static_cast<int>(numberOf(name.substr(i)));
    return 12 * (octave + 1) + semitone;
}

std::vector<Note> phrase(std::string_view text, double startBeat, float velocity, double legato) {
    std::vector<Note> notes;
    double beat = startBeat;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        // The last token has no space after it; find then returns npos, which min cuts to the end
        // of the text.
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        const std::string_view token = text.substr(pos, end - pos);
        pos = end;
        const std::size_t colon = token.find(':');
        assert(colon != std::string_view::npos);
        const std::string_view name = token.substr(0, colon);
        std::string_view rest = token.substr(colon + 1);
        float noteVelocity = velocity;
        // A second colon overrides the velocity for this token alone; the next one falls back to
        // the phrase's value.
        if (const std::size_t second = rest.find(':'); second != std::string_view::npos) {
            noteVelocity = static_cast<float>(numberOf(rest.substr(second + 1)));
            rest = rest.substr(0, second);
        }
        const double beats = numberOf(rest);
        // Legato shortens the sound but not the step to the next onset. From beat 8, "D5:1 r:.5
        // E5:1" places notes at 8 and 9.5, each 0.95 beats long at the default legato.
        if (name != "r") notes.push_back({beat, beats * legato, pitchOf(name), noteVelocity});
        beat += beats;
    }
    return notes;
}

std::vector<int> chordTones(std::string_view name, int octave) {
    assert(!name.empty());
    std::size_t i = 1;
    int root = semitoneOf(name[0]);
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) root += name[i++] == '#' ? 1 : -1;
    const std::string_view quality = name.substr(i);
    std::vector<int> intervals;
    if (quality.empty())
        intervals = {0, 4, 7};
    else if (quality == "m")
        intervals = {0, 3, 7};
    else if (quality == "7")
        intervals = {0, 4, 7, 10};
    else if (quality == "m7")
        intervals = {0, 3, 7, 10};
    else if (quality == "maj7")
        intervals = {0, 4, 7, 11};
    else if (quality == "sus4")
        intervals = {0, 5, 7};
    else if (quality == "6")
        intervals = {0, 4, 7, 9};
    else
        assert(false && "chord quality");
    std::vector<int> tones;
    // The octave fixes the root alone, and upper tones may pass the next C: "Gm" in octave 3 gives
    // 55, 58 and 62.
    for (int interval : intervals) tones.push_back(12 * (octave + 1) + root + interval);
    return tones;
}

void append(std::vector<Note>& notes, const std::vector<Note>& more) {
    notes.insert(notes.end(), more.begin(), more.end());
}

}  // namespace synth
