/*
 * Builds paints as closures that turn a point into a colour. The gradients reduce the point to one
 * number, a projection onto a line or a distance from a centre, and look it up in their own list
 * of stops.
 */
#include "paint.hpp"

#include <algorithm>

namespace baker {

namespace {
// Needs at least one stop, sorted by rising position, because the first stop at or past t ends the
// search.
Colour sampleStops(const std::vector<GradientStop>& stops, float t) {
    if (t <= stops.front().at) return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            float span = stops[i].at - stops[i - 1].at;
            float k = span > 0 ? (t - stops[i - 1].at) / span : 1.0f;
            return Colour::mix(stops[i - 1].colour, stops[i].colour, k);
        }
    }
    return stops.back().colour;
}
}  // namespace

Paint solid(Colour c) {
    return [c](Vec2) { return c; };
}

Paint linearGradient(Vec2 p0, Vec2 p1, std::initializer_list<GradientStop> stops) {
    Vec2 dir = p1 - p0;
    float len2 = std::max(Vec2::dot(dir, dir), 1e-6f);
    // An initializer_list does not own its array, so the stops are copied to outlive this call.
    return [p0, dir, len2, s = std::vector<GradientStop>(stops)](Vec2 p) {
        return sampleStops(s, Vec2::dot(p - p0, dir) / len2);
    };
}

Paint verticalGradient(float y0, float y1, Colour top, Colour bottom) {
    return linearGradient({0, y0}, {0, y1}, {{0, top}, {1, bottom}});
}

Paint radialGradient(Vec2 centre, float radius, std::initializer_list<GradientStop> stops) {
    return [centre, radius, s = std::vector<GradientStop>(stops)](Vec2 p) {
        return sampleStops(s, (p - centre).length() / radius);
    };
}

}  // namespace baker
