/*
 * Builds a sixteen-bar country tune as a Score of four tracks: lead, guitar, bass and drum kit.
 * The region first selects a Variation, which sets name, tempo, key shift, room and lead
 * instrument. One pass over the bars then turns the shared chord and melody tables into notes, all
 * written in G with times in beats from the start of the tune. The key shift comes after that
 * pass, on the pitched tracks, and the finished tracks are moved into the score last.
 */
#include "game_tune.hpp"

#include <array>
#include <string_view>

#include "bell.hpp"
#include "drum_kit.hpp"
#include "flute.hpp"
#include "pluck_string.hpp"
#include "round_bass.hpp"

namespace synth {

namespace {

constexpr std::array<std::string_view, 16> kChords{"G", "G", "C", "G",  "G", "Em", "A7", "D",
                                                   "C", "C", "G", "Em", "C", "D",  "G",  "D"};

// One entry per bar, read with the same index as kChords, so the two tables must stay the same
// length. The durations after the colons add up to kBeats in each entry, as in 1.5 + .5 + 2 for
// the fourth; a longer bar would run into the next.
constexpr std::array<std::string_view, 16> kMelody{
    "G4:.5 B4:.5 D5:.5 B4:.5 G5:1 D5:1",         "E5:.5 D5:.5 B4:.5 G4:.5 A4:1 B4:1",
    "C5:.5 E5:.5 G5:.5 E5:.5 C5:1 E5:.5 D5:.5",  "B4:1.5 A4:.5 G4:2",
    "D5:.5 D5:.5 B4:.5 D5:.5 G5:1 F#5:.5 E5:.5", "E5:.5 G5:.5 E5:.5 B4:.5 E5:1 D5:1",
    "C#5:.5 E5:.5 A4:.5 C#5:.5 E5:1 G5:1",       "F#5:1.5 E5:.5 D5:1 r:1",
    "E5:.5 G5:.5 E5:.5 C5:.5 G4:1 C5:1",         "E5:1 D5:.5 C5:.5 D5:1 E5:1",
    "D5:.5 B4:.5 G4:.5 B4:.5 D5:1 G5:1",         "E5:1.5 D5:.5 B4:2",
    "C5:.5 E5:.5 G5:.5 E5:.5 C5:.5 E5:.5 G5:1",  "F#5:.5 E5:.5 D5:.5 C5:.5 A4:1 F#4:1",
    "G4:.5 B4:.5 D5:.5 G5:.5 B4:1 A4:.5 G4:.5",  "A4:1 D5:.5 C5:.5 B4:.5 A4:.5 F#4:1"};

constexpr int kBeats = 4;

// What sets a region's variation apart: the key, the pace, the lead voice and
// how busy the kit is.
struct Variation {
    const char* name;
    double bpm;
    int transpose;  // semitones from G
    float room;
    // Tested before bellLead when the lead is chosen, so the flute would win if both were set.
    bool fluteLead;  // a flute over the banjo's part (the orchard's)
    bool bellLead;   // chimes instead of the banjo (the lake's), with a rolling kit
};

Variation variationOf(TuneRegion region) {
    switch (region) {
        case TuneRegion::OrchardHills:
            return {"game_orchard", 104.0, 2, 0.5f, true, false};
        case TuneRegion::Lakeside:
            return {"game_lakeside", 96.0, -2, 0.62f, false, true};
        case TuneRegion::Meadow:
            break;
    }
    // Meadow breaks out of the switch to here, as would a value outside the enum, so the function
    // returns on every path.
    return {"game", 112.0, 0, 0.45f, false, false};
}

void transpose(std::vector<Note>& notes, int semitones) {
    for (Note& n : notes) n.pitch += semitones;
}

}  // namespace

Score gameTune(TuneRegion region) {
    const Variation v = variationOf(region);
    Score score;
    score.name = v.name;
    score.bpm = v.bpm;
    score.beatsPerBar = kBeats;
    score.bars = static_cast<int>(kChords.size());
    score.room = v.room;
    score.damping = 0.5f;

    // Whatever instrument is picked, this track carries the melody; the name banjo fits just the
    // default case.
    Track banjo = v.fluteLead  ? Track{"flute", std::make_unique<Flute>(), {}, 0.5f, 0.15f, 0.25f}
                  : v.bellLead ? Track{"bells", std::make_unique<Bell>(0.9), {}, 0.42f, 0.2f, 0.3f}
                               : Track{"banjo", std::make_unique<PluckString>(PluckString::banjo()),
                                       {},      0.55f,
                                       0.2f,    0.18f};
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
                const double spread = 0.025 * static_cast<double>(s);
                guitar.notes.push_back({start + beat + spread, 0.3, chord[s] + 12, 0.7f});
            }
            // The upstroke reverses the strum: with three tones the delays are 0.04, 0.02 and 0
            // beats, so the last tone sounds first.
            for (std::size_t s = 0; s < chord.size(); ++s) {
                const double spread = 0.02 * static_cast<double>(chord.size() - 1 - s);
                guitar.notes.push_back({start + beat + 0.5 + spread, 0.2, chord[s] + 12, 0.4f});
            }
        }

        const auto low = chordTones(kChords[bar], 2);
        bass.notes.push_back({start, 0.8, low[0], 0.85f});
        // Needs at least three tones from chordTones; the third is dropped an octave to sit low
        // against the root.
        bass.notes.push_back({start + 2.0, 0.8, low[2] - 12, 0.75f});
        // A chromatic walk up into the next chord every other bar keeps it
        // bouncing; the last bar walks back into the first.
        if (bar % 2 == 1) {
            // The modulo makes bar 15 look up chord 0, so the walk leads into the repeat.
            const int next = chordTones(kChords[(bar + 1) % kChords.size()], 2)[0];
            bass.notes.push_back({start + 3.0, 0.45, next - 2, 0.6f});
            bass.notes.push_back({start + 3.5, 0.45, next - 1, 0.65f});
        }

        kit.notes.push_back({start, 0.1, drum::kKick, 0.9f});
        kit.notes.push_back({start + 2.0, 0.1, drum::kKick, 0.8f});
        // The lake's kit rolls on the rim under long chimes; the others brush.
        const int back = v.bellLead ? drum::kRim : drum::kBrush;
        kit.notes.push_back({start + 1.0, 0.1, back, 0.7f});
        kit.notes.push_back({start + 3.0, 0.1, back, 0.7f});
        for (int step = 0; step < 8; ++step) {
            const int shake = v.fluteLead && step % 2 ? drum::kHat : drum::kShaker;
            kit.notes.push_back({start + 0.5 * step, 0.1, shake, step % 2 ? 0.55f : 0.35f});
        }
        if (bar % 4 == 3) {
            kit.notes.push_back({start + 3.0, 0.1, drum::kWoodBlock, 0.6f});
            kit.notes.push_back({start + 3.5, 0.1, drum::kWoodBlock, 0.5f});
        }
    }

    // The kit is left out because its pitches select drums: a shift of 2 would turn kick 36 into
    // brush 38. This must run before the moves below, while the local tracks still hold their
    // notes.
    for (Track* t : {&banjo, &guitar, &bass}) transpose(t->notes, v.transpose);
    score.tracks.push_back(std::move(banjo));
    score.tracks.push_back(std::move(guitar));
    score.tracks.push_back(std::move(bass));
    score.tracks.push_back(std::move(kit));
    return score;
}

}  // namespace synth
