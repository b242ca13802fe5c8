/*
 * Writes a 16-bar loop as lists of timed notes, one list per instrument. Two tables hold a chord
 * name and a melody line for each bar, and the loop reads both at the same index. From the chord
 * it derives the guitar strums and bass notes, while the drum pattern is mostly the same in every
 * bar. Note times count beats from the start of the tune, and the filled tracks move into the
 * score at the end.
 */
#include "game_tune.hpp"

#include <array>
#include <string_view>

#include "drum_kit.hpp"
#include "pluck_string.hpp"
#include "round_bass.hpp"

namespace synth {

namespace {

// The size of this table sets the number of bars, so kMelody needs a row for each entry.
constexpr std::array<std::string_view, 16> kChords{"G", "G", "C", "G",  "G", "Em", "A7", "D",
                                                   "C", "C", "G", "Em", "C", "D",  "G",  "D"};

// Each token is a note, or r for a rest, with its length in beats. The lengths in a row add up to
// the bar's four beats: the first has four halves and two ones.
constexpr std::array<std::string_view, 16> kMelody{
    "G4:.5 B4:.5 D5:.5 B4:.5 G5:1 D5:1",         "E5:.5 D5:.5 B4:.5 G4:.5 A4:1 B4:1",
    "C5:.5 E5:.5 G5:.5 E5:.5 C5:1 E5:.5 D5:.5",  "B4:1.5 A4:.5 G4:2",
    "D5:.5 D5:.5 B4:.5 D5:.5 G5:1 F#5:.5 E5:.5", "E5:.5 G5:.5 E5:.5 B4:.5 E5:1 D5:1",
    "C#5:.5 E5:.5 A4:.5 C#5:.5 E5:1 G5:1",       "F#5:1.5 E5:.5 D5:1 r:1",
    "E5:.5 G5:.5 E5:.5 C5:.5 G4:1 C5:1",         "E5:1 D5:.5 C5:.5 D5:1 E5:1",
    "D5:.5 B4:.5 G4:.5 B4:.5 D5:1 G5:1",         "E5:1.5 D5:.5 B4:2",
    "C5:.5 E5:.5 G5:.5 E5:.5 C5:.5 E5:.5 G5:1",  "F#5:.5 E5:.5 D5:.5 C5:.5 A4:1 F#4:1",
    "G4:.5 B4:.5 D5:.5 G5:.5 B4:1 A4:.5 G4:.5",  "A4:1 D5:.5 C5:.5 B4:.5 A4:.5 F#4:1"};

// The melody rows and the fixed beat offsets below assume this value, so it can't change alone.
constexpr int kBeats = 4;

}  // namespace

Score gameTune() {
    Score score;
    score.name = "game";
    score.bpm = 112.0;
    score.beatsPerBar = kBeats;
    score.bars = static_cast<int>(kChords.size());
    score.room = 0.45f;
    score.damping = 0.5f;

    Track banjo{"banjo", std::make_unique<PluckString>(PluckString::banjo()), {}, 0.55f, 0.2f,
                0.18f};
    Track guitar{"guitar", std::make_unique<PluckString>(PluckString::guitar()), {}, 0.26f, -0.35f,
                 0.15f};
    Track bass{"bass", std::make_unique<RoundBass>(), {}, 0.45f, 0.0f, 0.03f};
    Track kit{"kit", std::make_unique<DrumKit>(), {}, 0.42f, 0.05f, 0.12f};

    for (std::size_t bar = 0; bar < kChords.size(); ++bar) {
        const double start = static_cast<double>(bar) * kBeats;
        append(banjo.notes, phrase(kMelody[bar], start, 0.85f, 0.9));

        // Boom-chick: the bass takes the beat, the guitar chops the chord
        // on the backbeat with a lighter upstroke after it.
        const auto chord = chordTones(kChords[bar], 3);
        for (double beat : {1.0, 3.0}) {
            for (std::size_t s = 0; s < chord.size(); ++s) {
                // Each tone starts 0.025 beat after the one before, about 13 ms at 112 bpm, so the
                // chord sounds brushed rather than struck.
                const double spread = 0.025 * static_cast<double>(s);
                guitar.notes.push_back({start + beat + spread, 0.3, chord[s] + 12, 0.7f});
            }
            for (std::size_t s = 0; s < chord.size(); ++s) {
                // The order is reversed for the upstroke: the last tone has no delay and the first
                // has the longest.
                const double spread = 0.02 * static_cast<double>(chord.size() - 1 - s);
                guitar.notes.push_back({start + beat + 0.5 + spread, 0.2, chord[s] + 12, 0.4f});
            }
        }

        const auto low = chordTones(kChords[bar], 2);
        bass.notes.push_back({start, 0.8, low[0], 0.85f});
        // This relies on chordTones giving at least three tones; the third drops an octave.
        bass.notes.push_back({start + 2.0, 0.8, low[2] - 12, 0.75f});
        // A chromatic walk up into the next chord every other bar keeps it
        // bouncing; the last bar walks back into the first.
        if (bar % 2 == 1) {
            // The two notes sit two semitones and one semitone below the next bar's first bass
            // note, which then lands on the downbeat.
            const int next = chordTones(kChords[(bar + 1) % kChords.size()], 2)[0];
            bass.notes.push_back({start + 3.0, 0.45, next - 2, 0.6f});
            bass.notes.push_back({start + 3.5, 0.45, next - 1, 0.65f});
        }

        kit.notes.push_back({start, 0.1, drum::kKick, 0.9f});
        kit.notes.push_back({start + 2.0, 0.1, drum::kKick, 0.8f});
        kit.notes.push_back({start + 1.0, 0.1, drum::kBrush, 0.7f});
        kit.notes.push_back({start + 3.0, 0.1, drum::kBrush, 0.7f});
        // Odd steps fall between the beats and are the louder ones.
        for (int step = 0; step < 8; ++step)
            kit.notes.push_back({start + 0.5 * step, 0.1, drum::kShaker, step % 2 ? 0.55f : 0.35f});
        // Bars 3, 7, 11 and 15, counted from zero, close each group of four with two extra taps.
        if (bar % 4 == 3) {
            kit.notes.push_back({start + 3.0, 0.1, drum::kWoodBlock, 0.6f});
            kit.notes.push_back({start + 3.5, 0.1, drum::kWoodBlock, 0.5f});
        }
    }

    score.tracks.push_back(std::move(banjo));
    score.tracks.push_back(std::move(guitar));
    score.tracks.push_back(std::move(bass));
    score.tracks.push_back(std::move(kit));
    return score;
}

}  // namespace synth
