/*
 * Builds shapes as closures that return a signed distance, paired with a box that tells a painter
 * which pixels to visit. Every operation wraps the fields it is given in a new closure that owns
 * them, so a result does not depend on its operands staying alive. A box may be larger than its
 * shape but must not be smaller, or edges would be cut off.
 */
#include "shape.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace baker {

Bounds Bounds::unite(Bounds a, Bounds b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Boxes that do not overlap give x1 < x0 or y1 < y0, which stands for an empty area.
Bounds Bounds::intersect(Bounds a, Bounds b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

namespace {
// Projects p onto the segment and clamps to its ends. The optional result runs from 0 at a to 1 at
// b; a segment of zero length is treated as the point a.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b, float* along = nullptr) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = Vec2::dot(ba, ba);
    float h = len2 > 0 ? std::clamp(Vec2::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    if (along) *along = h;
    return (pa - ba * h).length();
}

// Needs at least one point, since the first one seeds the box.
Bounds boundsOf(const std::vector<Vec2>& pts, float pad) {
    Bounds b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (Vec2 p : pts) b = Bounds::unite(b, {p.x, p.y, p.x, p.y});
    return b.grown(pad);
}
}  // namespace

Shape Shape::circle(Vec2 c, float r) {
    return {[c, r](Vec2 p) { return (p - c).length() - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape Shape::ellipse(Vec2 c, float rx, float ry) {
    return {[c, rx, ry](Vec2 p) {
                Vec2 q = p - c;
                float k0 = std::sqrt(q.x * q.x / (rx * rx) + q.y * q.y / (ry * ry));
                float k1 =
                    std::sqrt(q.x * q.x / (rx * rx * rx * rx) + q.y * q.y / (ry * ry * ry * ry));
                // k1 vanishes at the centre, where the nearest edge lies at the smaller radius.
                if (k1 < 1e-6f) return -std::min(rx, ry);
                // An estimate that is zero on the edge, where k0 is 1. With radii 10 and 5 and a
                // point 20 to the right, k0 is 2 and k1 is 0.2, giving 10, which is exact on an
                // axis.
                return k0 * (k0 - 1.0f) / k1;
            },
            {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

Shape Shape::roundedRect(float x, float y, float w, float h, float radius) {
    // Capping the radius at half the shorter side keeps half from going negative; at the cap the
    // short ends become half circles.
    float r = std::min({radius, w / 2, h / 2});
    Vec2 c{x + w / 2, y + h / 2};
    Vec2 half{w / 2 - r, h / 2 - r};
    return {[c, half, r](Vec2 p) {
                // Offsets are taken from the inner rectangle that joins the corner centres. Beyond
                // it the length gives round corners; within it the larger negative offset is the
                // nearer side.
                float qx = std::abs(p.x - c.x) - half.x, qy = std::abs(p.y - c.y) - half.y;
                float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.length();
                return outside + std::min(std::max(qx, qy), 0.0f) - r;
            },
            {x, y, x + w, y + h}};
}

Shape Shape::capsule(Vec2 a, Vec2 b, float r) {
    return {[a, b, r](Vec2 p) { return segmentDistance(p, a, b) - r; },
            Bounds::unite({a.x, a.y, a.x, a.y}, {b.x, b.y, b.x, b.y}).grown(r)};
}

Shape Shape::polygon(std::vector<Vec2> pts) {
    // The box has to be taken before pts is moved into the closure.
    Bounds b = boundsOf(pts, 0);
    return {[pts = std::move(pts)](Vec2 p) {
                float d = 1e30f;
                bool inside = false;
                for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    Vec2 a = pts[j], e = pts[i];
                    d = std::min(d, segmentDistance(p, a, e));
                    // Each edge crossed by a ray to the right flips inside. Comparing both ends
                    // with the same strict test counts a shared corner consistently and skips
                    // horizontal edges, so the division below is never by zero.
                    if ((e.y > p.y) != (a.y > p.y) &&
                        p.x < (a.x - e.x) * (p.y - e.y) / (a.y - e.y) + e.x)
                        inside = !inside;
                }
                return inside ? -d : d;
            },
            b};
}

Shape Shape::taperedStroke(std::vector<Vec2> pts, float w0, float w1) {
    float total = 0;
    std::vector<float> start(pts.size(), 0.0f);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        total += (pts[i] - pts[i - 1]).length();
        start[i] = total;
    }
    // When all points coincide this avoids 0 / 0 and leaves the width at w0.
    if (total <= 0) total = 1;
    Bounds b = boundsOf(pts, std::max(w0, w1));
    return {[pts = std::move(pts), start = std::move(start), total, w0, w1](Vec2 p) {
                float best = 1e30f;
                for (std::size_t i = 1; i < pts.size(); ++i) {
                    float h = 0;
                    float dist = segmentDistance(p, pts[i - 1], pts[i], &h);
                    // Position along the whole path, not the segment: with segments of 30 and 10,
                    // the middle of the second is 35 / 40 = 0.875.
                    float s = (start[i - 1] + h * (start[i] - start[i - 1])) / total;
                    best = std::min(best, dist - (w0 + (w1 - w0) * s));
                }
                return best;
            },
            b};
}

Shape Shape::arc(Vec2 c, float radius, float halfWidth, float a0, float a1) {
    return {[c, radius, halfWidth, a0, a1](Vec2 p) {
                Vec2 q = p - c;
                float ang = std::atan2(q.y, q.x);
                float span = a1 - a0;
                // fmod keeps the sign of its dividend, so two full turns are added first. With a0
                // = 3 and an angle of -3, rel becomes about 0.28 and the sector may cross the seam
                // at pi.
                float rel = std::fmod(ang - a0 + 4 * std::numbers::pi_v<float>,
                                      2 * std::numbers::pi_v<float>);
                if (rel <= span) return std::abs(q.length() - radius) - halfWidth;
                // Outside the sector the nearer end point counts, which gives the arc round caps
                // reaching past a0 and a1.
                Vec2 e0 = c + Vec2{std::cos(a0), std::sin(a0)} * radius;
                Vec2 e1 = c + Vec2{std::cos(a1), std::sin(a1)} * radius;
                return std::min((p - e0).length(), (p - e1).length()) - halfWidth;
            },
            Bounds{c.x, c.y, c.x, c.y}.grown(radius + halfWidth)};
}

Shape Shape::grown(float r) const {
    // A negative r leaves the box as it was, which still covers the shrunken shape.
    return {[f = field_, r](Vec2 p) { return f(p) - r; }, bounds_.grown(std::max(r, 0.0f))};
}

Shape Shape::transformed(const Affine& map) const {
    Affine inv = map.inverse();
    // The field is sampled in its original space, so distances must be scaled back: doubling the
    // size has determinant 4 and k = 2.
    float k = std::sqrt(std::abs(map.determinant()));
    Vec2 corners[] = {{bounds_.x0, bounds_.y0},
                      {bounds_.x1, bounds_.y0},
                      {bounds_.x0, bounds_.y1},
                      {bounds_.x1, bounds_.y1}};
    Vec2 first = map.apply(corners[0]);
    Bounds b{first.x, first.y, first.x, first.y};
    for (Vec2 c : corners) {
        Vec2 q = map.apply(c);
        b = Bounds::unite(b, {q.x, q.y, q.x, q.y});
    }
    return {[f = field_, inv, k](Vec2 p) { return f(inv.apply(p)) * k; }, b};
}

Shape Shape::unite(Shape a, Shape b) {
    Bounds bb = Bounds::unite(a.bounds_, b.bounds_);
    return {[fa = std::move(a.field_), fb = std::move(b.field_)](Vec2 p) {
                return std::min(fa(p), fb(p));
            },
            bb};
}

Shape Shape::intersect(Shape a, Shape b) {
    Bounds bb = Bounds::intersect(a.bounds_, b.bounds_);
    return {[fa = std::move(a.field_), fb = std::move(b.field_)](Vec2 p) {
                return std::max(fa(p), fb(p));
            },
            bb};
}

Shape Shape::subtract(Shape a, Shape cut) {
    Bounds bb = a.bounds_;
    return {[fa = std::move(a.field_), fc = std::move(cut.field_)](Vec2 p) {
                // Negating the cut swaps its inside and outside. Cutting only removes area, so the
                // box of a still holds.
                return std::max(fa(p), -fc(p));
            },
            bb};
}

}  // namespace baker
