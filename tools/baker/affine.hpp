// 2D points and affine maps (rotate, squash, shear, mirror, move) for placing artwork.
#pragma once

#include <cmath>

namespace baker {

// Supplies the vector arithmetic and the 2 x 3 matrix that place shapes and pictures. A map starts
// as a builder's result, grows through the chained steps, and is finally applied to points or
// inverted to go back. Everything is a plain value, so each step returns a new map and leaves the
// old one unchanged.
struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    float length() const { return std::sqrt(x * x + y * y); }
    static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

// Maps p to (a*x + c*y + tx, b*x + d*y + ty). Builders compose so that
// Affine::translate(p).then(...) reads in the order the steps happen.
class Affine {
public:
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Affine() = default;
    Affine(float a_, float b_, float c_, float d_, float tx_, float ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Turns +x towards +y: a quarter turn takes (1, 0) to (0, 1), which looks clockwise where y
    // points down.
    static Affine rotate(float radians) {
        float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }
    static Affine shearX(float k) { return {1, 0, k, 1, 0, 0}; }

    // This map followed by next.
    Affine then(const Affine& n) const {
        // The earlier translation also passes through the next map: translate(2, 0) then scale(3,
        // 3) ends with tx = 6, while the reverse order ends with 2.
        return {n.a * a + n.c * b, n.b * a + n.d * b,          n.a * c + n.c * d,
                n.b * c + n.d * d, n.a * tx + n.c * ty + n.tx, n.b * tx + n.d * ty + n.ty};
    }
    Affine thenTranslate(float x, float y) const { return then(translate(x, y)); }
    Affine thenScale(float sx, float sy) const { return then(scale(sx, sy)); }
    Affine thenRotate(float r) const { return then(rotate(r)); }
    Affine thenShearX(float k) const { return then(shearX(k)); }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Negative when the map mirrors: scale(-1, 1) gives -1.
    float determinant() const { return a * d - b * c; }
    Affine inverse() const {
        // Must not be zero, as every term below is divided by it; scale(0, 1) has no inverse.
        float det = determinant();
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace baker
