// Vector shapes as signed distance fields (negative inside), so every edge is drawn
// anti-aliased and shapes can be grown, shrunk, joined and cut before painting.
#pragma once

#include <functional>
#include <vector>

#include "affine.hpp"

namespace baker {

struct Bounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Bounds grown(float r) const { return {x0 - r, y0 - r, x1 + r, y1 + r}; }
    static Bounds unite(Bounds a, Bounds b);
    static Bounds intersect(Bounds a, Bounds b);
};

class Shape {
public:
    using Field = std::function<float(Vec2)>;
    Shape(Field field, Bounds bounds) : field_(std::move(field)), bounds_(bounds) {}

    float distance(Vec2 p) const { return field_(p); }
    const Bounds& bounds() const { return bounds_; }

    static Shape circle(Vec2 centre, float radius);
    static Shape ellipse(Vec2 centre, float rx, float ry);
    static Shape roundedRect(float x, float y, float w, float h, float radius);
    static Shape capsule(Vec2 a, Vec2 b, float radius);
    // Simple polygon, either winding; edges are exact, so keep it closed and non-crossing.
    static Shape polygon(std::vector<Vec2> points);
    // A stroke along a polyline whose half-width runs from w0 at the start to w1 at the end.
    static Shape taperedStroke(std::vector<Vec2> points, float w0, float w1);
    // An annulus sector from angle a0 to a1 (radians, y down), thickness around radius.
    static Shape arc(Vec2 centre, float radius, float halfWidth, float a0, float a1);

    Shape grown(float r) const;                  // negative shrinks
    Shape transformed(const Affine& map) const;  // only similarity maps keep distances exact
    static Shape unite(Shape a, Shape b);
    static Shape intersect(Shape a, Shape b);
    static Shape subtract(Shape a, Shape cut);

private:
    Field field_;
    Bounds bounds_;
};

}  // namespace baker
