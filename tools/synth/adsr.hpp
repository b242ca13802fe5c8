// Attack-decay-sustain-release amplitude envelope, evaluated as a function of
// time so a note can be rendered in one pass.
#pragma once

namespace synth {

class Adsr {
public:
    // Times in seconds; `sustain` is a level in [0, 1].
    Adsr(double attack, double decay, double sustain, double release)
        : attack_(attack), decay_(decay), sustain_(sustain), release_(release) {}

    // Level at time `t` for a note held for `gate` seconds.
    float level(double t, double gate) const;

    // Time after which the level is silent for a note held for `gate`.
    double length(double gate) const { return gate + release_; }

private:
    float held(double t) const;

    double attack_;
    double decay_;
    double sustain_;
    double release_;
};

}  // namespace synth
