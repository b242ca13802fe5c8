// Transform maths the scenes depend on: Euler order, mirroring and inverses.
#include <gtest/gtest.h>

#include "engine/math.hpp"

namespace {

void expectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
}

}  // namespace

TEST(EngineMath, EulerAnglesApplyZThenXThenY) {
    // z 90 takes x to y; x 90 then takes y to z; y 90 takes z to x.
    engine::Mat4 m = engine::Mat4::trs({}, {90, 90, 90}, {1, 1, 1});
    expectNear(m.transformVector({1, 0, 0}), {1, 0, 0});
    // Applied the other way round (Y, X, Z) the same angles would give (0, 0, -1).
    engine::Mat4 onlyX = engine::Mat4::trs({}, {90, 0, 0}, {1, 1, 1});
    expectNear(onlyX.transformVector({0, 1, 0}), {0, 0, 1});
}

TEST(EngineMath, HalfTurnAboutYMirrorsXAndDepth) {
    engine::Mat4 m = engine::Mat4::trs({1, 2, 3}, {0, 180, 0}, {1, 1, 1});
    expectNear(m.transformPoint({1, 1, 0.01f}), {0, 3, 2.99f});
}

TEST(EngineMath, InverseUndoesMoveTurnAndUnevenScale) {
    engine::Mat4 m = engine::Mat4::trs({4, -2, 1}, {10, 30, 70}, {2, -3, 0.5f});
    engine::Vec3 p{0.3f, -1.2f, 5};
    expectNear(m.inverseAffine().transformPoint(m.transformPoint(p)), p);
}
