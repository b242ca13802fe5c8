/*
 * Builds the menu score by walking two parallel tables, one chord and one melody phrase per bar,
 * and turning each bar into notes for the tracks. The bells stay outside that loop, at fixed
 * beats. Onsets count in beats from the start of the score, so 16 bars of 4 make 64 beats, or 48
 * seconds at 80 bpm. Tracks are filled as locals and moved into the score last.
 */
#include "menu_tune.hpp"

#include <array>
#include <string_view>

#include "bell.hpp"
#include "drum_kit.hpp"
#include "flute.hpp"
#include "pluck_string.hpp"
#include "round_bass.hpp"
#include "soft_pad.hpp"

namespace synth {

namespace {

// The length of this table sets the bar count and drives the loop, which indexes kMelody with the
// same number, so both tables must grow together.
constexpr std::array<std::string_view, 16> kChords{"F", "C",  "Dm", "Bb", "F",  "C",  "Bb", "C",
                                                   "F", "Am", "Bb", "F",  "Dm", "Gm", "C",  "C"};

// Each string has to add up to kBeats, as 1.5 + .5 + 1 + 1 does in the first, because the next bar
// starts on its own beat whatever this one filled.
constexpr std::array<std::string_view, 16> kMelody{
    "A4:1.5 G4:.5 F4:1 C5:1",  "C5:1.5 Bb4:.5 A4:1 G4:1",
    "F4:1.5 A4:.5 D5:2",       "D5:1 C5:1 Bb4:1 A4:1",
    "A4:1.5 G4:.5 F4:1 A4:1",  "G4:1 E4:1 C4:2",
    "D4:1 F4:1 Bb4:1 D5:1",    "C5:3 r:1",
    "F5:1.5 E5:.5 C5:2",       "E5:1 D5:.5 C5:.5 A4:2",
    "Bb4:1 D5:1 F5:1 D5:1",    "C5:3 A4:1",
    "D5:1.5 C5:.5 A4:1 F4:1",  "G4:1 Bb4:1 D5:1 Bb4:1",
    "C5:1.5 Bb4:.5 G4:1 E4:1", "E4:1 G4:1 C5:2"};

constexpr int kBeats = 4;

}  // namespace

Score menuTune() {
    Score score;
    score.name = "menu";
    score.bpm = 80.0;
    score.beatsPerBar = kBeats;
    score.bars = static_cast<int>(kChords.size());
    score.room = 0.72f;
    score.damping = 0.6f;

    Track flute{"flute", std::make_unique<Flute>(), {}, 0.30f, 0.15f, 0.35f};
    Track guitar{"guitar", std::make_unique<PluckString>(PluckString::guitar()), {}, 0.7f, -0.3f,
                 0.25f};
    Track pad{"pad", std::make_unique<SoftPad>(), {}, 0.10f, 0.0f, 0.4f};
    Track bass{"bass", std::make_unique<RoundBass>(), {}, 0.45f, 0.0f, 0.05f};
    Track bells{"bells", std::make_unique<Bell>(1.6), {}, 0.45f, 0.4f, 0.5f};
    Track brush{"brush", std::make_unique<DrumKit>(), {}, 0.3f, 0.2f, 0.2f};

    for (std::size_t bar = 0; bar < kChords.size(); ++bar) {
        const double start = static_cast<double>(bar) * kBeats;
        append(flute.notes, phrase(kMelody[bar], start, 0.75f, 0.97));

        // Fingerpicking: the root on the beat, the upper tones rolling on
        // the eighths between.
        const auto low = chordTones(kChords[bar], 3);
        const auto high = chordTones(kChords[bar], 4);
        // Over F this gives 53 60 69 65 72 65 69 60. Indices stop at 2 because a plain triad has
        // just three tones.
        const std::array<int, 8> pattern{low[0],  low[2],  high[1], high[0],
                                         high[2], high[0], high[1], low[2]};
        for (std::size_t step = 0; step < pattern.size(); ++step) {
            const double beat = start + 0.5 * static_cast<double>(step);
            const float velocity = step == 0 ? 0.8f : (step % 2 == 0 ? 0.6f : 0.45f);
            // Notes start half a beat apart but last 1.5, so they ring over one another and the
            // last carries one beat into the next bar.
            guitar.notes.push_back({beat, 1.5, pattern[step], velocity});
        }

        for (int tone : chordTones(kChords[bar], 4)) pad.notes.push_back({start, 3.9, tone, 0.6f});

        const auto root = chordTones(kChords[bar], 2);
        bass.notes.push_back({start, 1.8, root[0], 0.7f});
        // The fifth drops an octave to lie below the root: over F, root 41 is answered by 48 - 12
        // = 36.
        bass.notes.push_back({start + 2.0, 1.8, root[2] - 12, 0.55f});

        brush.notes.push_back({start + 1.0, 0.2, drum::kBrush, 0.35f});
        brush.notes.push_back({start + 3.0, 0.2, drum::kBrush, 0.35f});
        for (int step = 0; step < 4; ++step)
            brush.notes.push_back({start + step + 0.5, 0.1, drum::kShaker, 0.25f});
    }
    // A chime at the top of each half, where the tune turns.
    for (double beat : {0.0, 32.0}) bells.notes.push_back({beat, 2.0, pitchOf("F6"), 0.5f});
    for (double beat : {28.0, 60.0}) bells.notes.push_back({beat, 2.0, pitchOf("C6"), 0.4f});

    // Track owns its instrument through a unique_ptr, so it can be moved but not copied.
    score.tracks.push_back(std::move(flute));
    score.tracks.push_back(std::move(guitar));
    score.tracks.push_back(std::move(pad));
    score.tracks.push_back(std::move(bass));
    score.tracks.push_back(std::move(bells));
    score.tracks.push_back(std::move(brush));
    return score;
}

}  // namespace synth
