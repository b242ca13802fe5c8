/*
 * Builds, combines, applies and inverts affine matrices. Elements are stored by column, so row r
 * of column c is m[c * 4 + r] and the translation sits in m[12] to m[14]. Each rotation helper
 * starts from the identity and overwrites only the four elements its turn changes; trs() combines
 * them with scale and translation.
 */
#include "engine/math.hpp"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// A turn of 90 degrees takes +y to +z.
Mat4 rotationX(float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    Mat4 r;
    r.m[5] = c;
    r.m[6] = s;
    r.m[9] = -s;
    r.m[10] = c;
    return r;
}

// The signs are mirrored compared with the other two: 90 degrees takes +z to +x, and +x to -z.
Mat4 rotationY(float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    Mat4 r;
    r.m[0] = c;
    r.m[2] = -s;
    r.m[8] = s;
    r.m[10] = c;
    return r;
}

// A turn of 90 degrees takes +x to +y.
Mat4 rotationZ(float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    Mat4 r;
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}
}  // namespace

Mat4 Mat4::trs(Vec3 t, Vec3 e, Vec3 s) {
    // Z first, then X, then Y: R = Ry * Rx * Rz.
    // Most things on the field turn about y alone (sprites face the camera
    // at 0 or 180): the two other turns are identities then.
    Mat4 r =
        e.x == 0 && e.z == 0 ? rotationY(e.y) : rotationY(e.y) * rotationX(e.x) * rotationZ(e.z);
    Mat4 out;
    // Scaling whole columns applies the scale before the rotation, along the object's own axes.
    for (int row = 0; row < 3; ++row) {
        out.m[0 * 4 + row] = r.m[0 * 4 + row] * s.x;
        out.m[1 * 4 + row] = r.m[1 * 4 + row] * s.y;
        out.m[2 * 4 + row] = r.m[2 * 4 + row] * s.z;
    }
    out.m[12] = t.x;
    out.m[13] = t.y;
    out.m[14] = t.z;
    return out;
}

// The product applies o first, then this matrix, so a parent goes on the left of its child.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            out.m[col * 4 + row] = sum;
        }
    }
    return out;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, as fits directions and offsets.
Vec3 Mat4::transformVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Assumes the bottom row is 0, 0, 0, 1. For scale 2 and a move of 10 along x, the inverse has
// scale 0.5 and move -5: 1 maps to 12, and 12 * 0.5 - 5 gives 1 again.
Mat4 Mat4::inverseAffine() const {
    // Inverse of the 3x3 part by cofactors, then the translation.
    auto a = [this](int row, int col) { return m[col * 4 + row]; };
    float det = a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) -
                a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
                a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
    Mat4 out;
    if (det == 0) {
        // A zero scale collapses the space; the best we can do is undo the move.
        out.m[12] = -m[12];
        out.m[13] = -m[13];
        out.m[14] = -m[14];
        return out;
    }
    float inv = 1.0f / det;
    auto set = [&out](int row, int col, float v) { out.m[col * 4 + row] = v; };
    set(0, 0, (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) * inv);
    set(0, 1, (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * inv);
    set(0, 2, (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * inv);
    set(1, 0, (a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2)) * inv);
    set(1, 1, (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * inv);
    set(1, 2, (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * inv);
    set(2, 0, (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)) * inv);
    set(2, 1, (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * inv);
    set(2, 2, (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * inv);
    // The move has to be undone in the unrotated, unscaled space, so it goes through the inverted
    // 3x3 part before being negated.
    Vec3 t = out.transformVector({m[12], m[13], m[14]});
    out.m[12] = -t.x;
    out.m[13] = -t.y;
    out.m[14] = -t.z;
    return out;
}

}  // namespace engine
