// Dumps and scene values show floats as the shortest decimal that reads back
// as the same float.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "engine/short_float.hpp"

namespace {

TEST(ShortFloat, GivesTheShortestDecimalThatReadsBack) {
    struct Case {
        float in;
        double out;
    };
    const Case cases[] = {
        {1.1f, 1.1},
        {0.1f, 0.1},
        {-2.5f, -2.5},
        {0.0f, 0.0},
        {16777216.0f, 16777216.0},
        {1e-7f, 1e-7},
        {3.4028235e38f, 3.4028235e38},
        {0.016666668f, 0.016666668},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::shortFloat(c.in), c.out) << c.in;
        EXPECT_EQ(static_cast<float>(engine::shortFloat(c.in)), c.in) << c.in;
    }
}

}  // namespace
