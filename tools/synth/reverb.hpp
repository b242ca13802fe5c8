// A small stereo room: parallel damped comb filters into series all-passes,
// with the right channel's delays offset for width.
#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace synth {

class Reverb {
public:
    // `room` in [0, 1] sets the tail length; `damping` in [0, 1] how fast the
    // highs die away.
    Reverb(float room, float damping);

    // Returns the wet (left, right) signal for one input sample.
    std::pair<float, float> process(float in);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0.0f;
        float process(float in, float feedback, float damp);
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t pos = 0;
        float process(float in);
    };

    std::array<Comb, 8> combsL_, combsR_;
    std::array<AllPass, 4> passesL_, passesR_;
    float feedback_;
    float damp_;
};

}  // namespace synth
