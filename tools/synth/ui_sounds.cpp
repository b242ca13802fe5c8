/*
 * Builds short mono clips by laying swept tones, filtered noise bursts, bells and horn notes into
 * a buffer at set times. Clips whose filter or pitch must move throughout, the whoosh and the
 * losing tune, are computed sample by sample instead. Noise sources get fixed seeds, a different
 * one for each use, so bursts in one clip do not repeat each other's seed.
 */
#include "ui_sounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "bell.hpp"
#include "brass.hpp"
#include "clip_parts.hpp"
#include "mixer.hpp"
#include "noise.hpp"
#include "one_pole.hpp"
#include "reverb.hpp"

namespace synth {

namespace {

// Strikes bells with the same fixed values, so callers balance them by gain and ring alone, and
// give pitch as a frequency rather than a note number.
void addBell(Samples& out, double at, double frequency, double ring, float gain) {
    addAt(out, Bell(ring).render({0, frequency, 0.1, 0.9f, 1}), framesFor(at), gain);
}

// A touch of room so chimes and fanfares do not sound pasted on.
void addRoom(Samples& s, float room, float wet, double extra) {
    // The added silence gives the room's tail space to ring out. Call this after the last part is
    // in, since anything added later stays dry.
    s.resize(s.size() + framesFor(extra), 0.0f);
    Reverb reverb(room, 0.5f);
    for (float& v : s) {
        const auto [l, r] = reverb.process(v);
        // The dry sound keeps its full level; the mean of the two room channels goes on top, so
        // the clip stays mono.
        v += wet * 0.5f * (l + r);
    }
}

}  // namespace

Samples renderTap() {
    // Sweeps are exponential unless told otherwise, so halfway through the first 25 ms the pitch
    // is near 647 Hz, not the linear 740.
    Samples out = sweptTone(Wave::Sine, Sweep({{0.0, 1100.0}, {0.025, 380.0}, {0.08, 300.0}}),
                            Adsr(0.001, 0.04, 0.0, 0.02), 0.05);
    addAt(out, noiseBurst(11, Biquad(Biquad::Mode::BandPass, 4000.0, 1.0), 0.01, 0.0015), 0, 0.3f);
    return out;
}

Samples renderCoin() {
    Samples out;
    addBell(out, 0.0, 1976.0, 0.35, 0.6f);
    // A fourth above the first bell, entering 70 ms after it.
    addBell(out, 0.07, 2637.0, 0.6, 0.8f);
    addAt(out, noiseBurst(21, Biquad(Biquad::Mode::HighPass, 5000.0, 0.7), 0.01, 0.002), 0, 0.3f);
    return out;
}

Samples renderBuy() {
    Samples out;
    // The drawer's clack, then the bell, then coins settling.
    addAt(out, noiseBurst(31, Biquad(Biquad::Mode::BandPass, 900.0, 2.0), 0.06, 0.012), 0, 1.0f);
    addAt(out, noiseBurst(32, Biquad(Biquad::Mode::BandPass, 2500.0, 3.0), 0.03, 0.004),
          framesFor(0.045), 0.7f);
    addBell(out, 0.07, 2350.0, 1.0, 0.9f);
    Noise jingle(33);
    for (int i = 0; i < 7; ++i) {
        // With noise between -1 and 1, onsets move at most 20 ms around their 60 ms steps, so the
        // coins keep their order, and pitches fall between 3200 and 5200 Hz. Gain drops from 0.25
        // on the first coin to 0.1 on the seventh.
        const double at = 0.16 + 0.06 * i + 0.02 * jingle.white();
        const double f = 3200.0 + 2000.0 * (0.5 + 0.5 * jingle.white());
        addBell(out, at, f, 0.18, 0.25f * (1.0f - 0.1f * static_cast<float>(i)));
    }
    return out;
}

Samples renderTake() {
    Samples out = sweptTone(Wave::Triangle, Sweep({{0.0, 620.0}, {0.12, 1850.0}}),
                            Adsr(0.004, 0.1, 0.6, 0.07), 0.12);
    // Both ends are twice the triangle's and the times match, so this stays an octave above it
    // through the whole glide.
    const Samples octave = sweptTone(Wave::Sine, Sweep({{0.0, 1240.0}, {0.12, 3700.0}}),
                                     Adsr(0.004, 0.08, 0.4, 0.06), 0.12);
    addAt(out, octave, 0, 0.3f);
    addBell(out, 0.11, 3136.0, 0.3, 0.35f);
    return out;
}

Samples renderNotPossible() {
    Samples out;
    // Two soft square tones stepping down: "uh-uh".
    const std::array<std::pair<double, double>, 2> notes{{{0.0, 330.0}, {0.15, 247.0}}};
    for (const auto& [at, f] : notes) {
        // The exact comparison with zero works because the first onset is the literal 0.0 above.
        // It gives the first tone the shorter hold, 0.1 s against 0.17 s.
        Samples tone = sweptTone(Wave::Square, Sweep({{0.0, f}, {0.2, f * 0.98}}),
                                 Adsr(0.006, 0.08, 0.7, 0.05), at == 0.0 ? 0.1 : 0.17);
        // Made anew for each tone, so the second starts without the first one's filter state.
        OnePole soften(OnePole::Mode::LowPass, 1400.0);
        for (float& v : tone) v = soften.process(v);
        addAt(out, tone, framesFor(at), 0.8f);
    }
    return out;
}

Samples renderNoEnergy() {
    Samples low = sweptTone(Wave::Saw, Sweep({{0.0, 196.0}, {0.45, 150.0}}),
                            Adsr(0.01, 0.2, 0.7, 0.12), 0.33);
    // Starts 2.5 Hz above the other saw and ends 1.5 Hz above it, so the pair throbs, more slowly
    // as it sinks. Envelope and gain match the first saw to make the throb deep.
    const Samples beat = sweptTone(Wave::Saw, Sweep({{0.0, 198.5}, {0.45, 151.5}}),
                                   Adsr(0.01, 0.2, 0.7, 0.12), 0.33);
    addAt(low, beat, 0, 1.0f);
    Biquad tone(Biquad::Mode::LowPass, 700.0, 1.0);
    for (float& v : low) v = tone.process(v);
    return low;
}

Samples renderPrize() {
    Samples out;
    // A C major chord climbing two octaves, a bell every 60 ms.
    const std::array<double, 6> arpeggio{1047.0, 1319.0, 1568.0, 2093.0, 2637.0, 3136.0};
    for (std::size_t i = 0; i < arpeggio.size(); ++i)
        addBell(out, 0.06 * static_cast<double>(i), arpeggio[i], 0.9, 0.6f);
    // A glitter of tiny high chimes over the top.
    Noise glitter(41);
    for (int i = 0; i < 10; ++i) {
        const double at = 0.1 + 0.07 * i + 0.02 * glitter.white();
        addBell(out, at, 4000.0 + 2500.0 * (0.5 + 0.5 * glitter.white()), 0.15, 0.18f);
    }
    addRoom(out, 0.6f, 0.35f, 0.3);
    return out;
}

Samples renderWhoosh() {
    Noise noise(51);
    Biquad band(Biquad::Mode::BandPass, 500.0, 1.2);
    const Sweep centre({{0.0, 400.0}, {0.22, 2400.0}, {0.45, 900.0}});
    // Linear because the level starts and ends at zero, which an exponential sweep cannot take. It
    // peaks 20 ms before the band reaches its highest pitch.
    const Sweep level({{0.0, 0.0}, {0.2, 1.0}, {0.45, 0.0}}, Sweep::Shape::Linear);
    Samples out(framesFor(0.45));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        band.tune(centre.at(t), 1.2);
        out[i] = band.process(noise.pink()) * static_cast<float>(level.at(t));
    }
    return out;
}

Samples renderCamera() {
    Samples out;
    // The mirror flips up, the shutter runs, the mirror drops back.
    addAt(out, noiseBurst(61, Biquad(Biquad::Mode::BandPass, 3000.0, 1.5), 0.015, 0.002), 0, 1.0f);
    addAt(out, noiseBurst(62, Biquad(Biquad::Mode::BandPass, 1300.0, 2.0), 0.07, 0.025),
          framesFor(0.012), 0.4f);
    addAt(out, noiseBurst(63, Biquad(Biquad::Mode::BandPass, 2200.0, 1.5), 0.02, 0.003),
          framesFor(0.075), 0.9f);
    addAt(out, knock(600.0, 6.0, 0.04), framesFor(0.078), 0.3f);
    return out;
}

Samples renderLevelWon() {
    Samples out;
    const Brass horn;
    // Da-da-da-daaa, then the full chord under a sparkle.
    const std::array<std::pair<double, int>, 4> pickup{
        {{0.0, 67}, {0.13, 72}, {0.26, 76}, {0.39, 79}}};
    for (std::size_t i = 0; i < pickup.size(); ++i) {
        // The last pickup note is held until 0.39 + 0.35 = 0.74 s, ahead of the chord at 0.85 s.
        const double gate = i + 1 == pickup.size() ? 0.35 : 0.1;
        addAt(out, horn.render(NoteVoice::of(pickup[i].second, gate, 0.85f)),
              framesFor(pickup[i].first), 0.5f);
    }
    for (int pitch : {72, 76, 79, 84})
        addAt(out, horn.render(NoteVoice::of(pitch, 0.95, 0.9f)), framesFor(0.85), 0.35f);
    // The chord's own notes in higher octaves, the first bell landing with the horns.
    const std::array<int, 5> sparkle{84, 88, 91, 96, 100};
    for (std::size_t i = 0; i < sparkle.size(); ++i)
        addBell(out, 0.85 + 0.07 * static_cast<double>(i), frequencyOf(sparkle[i]), 0.8, 0.25f);
    addRoom(out, 0.55f, 0.3f, 0.25);
    return out;
}

Samples renderLevelLost() {
    // "Wah, wah, wah, waaah": a muted trombone stepping down, the mute
    // opening and closing on each note, the last one wobbling.
    const std::array<std::pair<double, double>, 4> notes{
        {{0.0, 233.1}, {0.3, 220.0}, {0.6, 207.7}, {0.9, 196.0}}};
    // Oscillators and filter are shared by the four notes, so the wave runs on across a note
    // change instead of restarting.
    Oscillator a(Wave::Saw);
    Oscillator b(Wave::Saw, 0.3);
    Biquad mute(Biquad::Mode::LowPass, 500.0, 3.0);
    const double total = 1.6;
    Samples out(framesFor(total));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        std::size_t n = 0;
        while (n + 1 < notes.size() && t >= notes[n + 1].first) ++n;
        const double local = t - notes[n].first;
        const bool last = n + 1 == notes.size();
        // The first three notes fill 0.27 s of their 0.3 s slots, leaving a 30 ms gap. The last
        // lasts 1.6 - 0.9 - 0.05 = 0.65 s, so the clip ends in silence.
        const double length = last ? total - notes[n].first - 0.05 : 0.27;
        // Each note starts 2 percent flat and slides up to pitch within about a tenth of a second.
        double f = notes[n].second * (1.0 - 0.02 * std::exp(-local / 0.03));
        if (last)
            f *= 1.0 + 0.025 * std::sin(2.0 * std::numbers::pi * 5.0 * local) *
                           std::min(1.0, local / 0.2);
        const double x = std::clamp(local / length, 0.0, 1.0);
        // Early notes open the mute fully at their middle and close it at their end. The last
        // closes by x = 0.625, about 0.41 s in, and stays closed while it fades.
        const double open = std::sin(std::numbers::pi * std::min(1.0, x * (last ? 1.6 : 1.0)));
        mute.tune(350.0 + 1400.0 * open, 3.0);
        // A 20 ms rise avoids a click at the onset. Early notes hold full level to x = 0.9, then
        // fall straight to zero: x = 0.95 gives 0.5. The last note fades along its whole length.
        const double env = std::min(1.0, local / 0.02) *
                           (last ? std::pow(1.0 - x, 0.7) : (x < 0.9 ? 1.0 : (1.0 - x) * 10.0));
        out[i] =
            mute.process(0.5f * a.next(f) + 0.5f * b.next(f * 1.004)) * static_cast<float>(env);
    }
    return out;
}

}  // namespace synth
