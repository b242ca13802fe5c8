/*
 * Finds the segment that holds the time and interpolates in it, by difference when linear and by
 * ratio when exponential, which is why exponential points must be above zero.
 */
#include "sweep.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace synth {

Sweep::Sweep(std::initializer_list<std::pair<double, double>> points, Shape shape)
    : points_(points), shape_(shape) {
    assert(!points_.empty());
    assert(std::is_sorted(points_.begin(), points_.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; }));
    assert(shape_ == Shape::Linear || std::all_of(points_.begin(), points_.end(),
                                                  [](const auto& p) { return p.second > 0.0; }));
}

double Sweep::at(double t) const {
    if (t <= points_.front().first) return points_.front().second;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const auto& [t1, v1] = points_[i];
        // Where two points share a time, the earlier one holds at that instant and the later one
        // just after.
        if (t > t1) continue;
        const auto& [t0, v0] = points_[i - 1];
        const double x = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
        if (shape_ == Shape::Linear) return v0 + (v1 - v0) * x;
        // Halfway from 400 to 1600 this gives 400 * 4^0.5 = 800, where linear gives 1000.
        return v0 * std::pow(v1 / v0, x);
    }
    return points_.back().second;
}

}  // namespace synth
