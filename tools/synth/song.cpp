/*
 * Mixes the notes of a score into a buffer exactly one loop long, next to a mono send that feeds
 * the room. A rendered note goes dry into the mix and, if its track has reverb, scaled into the
 * send at the same wrapped position. The room runs once the send is complete, and levels are set
 * last so that they count the room too.
 */
#include "song.hpp"

#include <algorithm>
#include <cmath>

#include "biquad.hpp"
#include "loudness.hpp"
#include "mixer.hpp"
#include "noise.hpp"
#include "reverb.hpp"

namespace synth {

namespace {

// Runs the room over the send twice, keeping the second pass: by then the
// room holds the end of the loop, exactly as it will when the game loops it.
void addRoom(StereoBuffer& mix, const Samples& send, float room, float damping) {
    Reverb reverb(room, damping);
    // Filter and room live outside the pass loop, so their state carries from the first pass into
    // the second.
    Biquad lowCut(Biquad::Mode::HighPass, 200.0, 0.7);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < send.size(); ++i) {
            const auto [l, r] = reverb.process(lowCut.process(send[i]));
            if (pass == 1) {
                mix.left[i] += l;
                mix.right[i] += r;
            }
        }
    }
}

}  // namespace

StereoBuffer renderLoop(const Score& score, float rmsDb, float ceilingDb) {
    const std::size_t frames = framesFor(score.seconds());
    StereoBuffer mix(frames);
    Samples send(frames, 0.0f);
    const double spb = score.secondsPerBeat();
    std::uint32_t trackSeed = 1;
    for (const Track& track : score.tracks) {
        Noise feel(trackSeed * 7919u);
        std::uint32_t noteSeed = trackSeed * 100003u;
        for (const Note& note : track.notes) {
            const float jitter = feel.white();
            // Jitter can pull a note on beat zero before the loop's start, and the position in
            // frames cannot be negative.
            const double onset = std::max(0.0, note.beat * spb + jitter * track.looseness);
            const float velocity =
                std::clamp(note.velocity * (1.0f + 0.06f * feel.white()), 0.0f, 1.0f);
            NoteVoice voice = NoteVoice::of(note.pitch, note.length * spb, velocity, ++noteSeed);
            const Samples rendered = track.instrument->render(voice);
            const std::size_t at = framesFor(onset);
            addWrapped(mix, rendered, at, track.gain, track.pan);
            if (track.reverb > 0.0f) {
                // Wraps like the dry mix: in a loop of 1000 frames, a note at 990 puts its sample
                // 15 on frame 5.
                for (std::size_t i = 0; i < rendered.size(); ++i)
                    send[(at + i) % frames] += rendered[i] * track.gain * track.reverb;
            }
        }
        ++trackSeed;
    }
    addRoom(mix, send, score.room, score.damping);
    matchRms(mix, rmsDb, ceilingDb);
    return mix;
}

}  // namespace synth
