// A value that travels through breakpoints over time: pitch glides (moving
// exponentially, as the ear hears pitch) and hand-drawn contours (linear).
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

namespace synth {

class Sweep {
public:
    enum class Shape { Linear, Exponential };

    // Points are (time in seconds, value), in time order. Before the first
    // point the value holds at the first; after the last, at the last.
    Sweep(std::initializer_list<std::pair<double, double>> points,
          Shape shape = Shape::Exponential);

    double at(double t) const;

private:
    std::vector<std::pair<double, double>> points_;
    Shape shape_;
};

}  // namespace synth
