// Vector arithmetic: tolerant equality probed from both sides, lengths, unit vectors.
#include <gtest/gtest.h>

#include "GeometryTestUtil.h"
#include "geometry/Vector.h"

using namespace qv;

// Each coordinate is tested on its own, so three differences of 9e-9 pass although they total
// 2.7e-8. Undefined equals itself, and NaN equals nothing.
TEST(PointsEqual, ToleranceInEachCoordinate) {
    struct Case { const char* name; TVec3 a, b; bool equal; };
    const Case cases[] = {
        {"x within Eq", {0, 0, 0}, {5e-9L, 0, 0}, true},
        {"x beyond Eq", {0, 0, 0}, {2e-8L, 0, 0}, false},
        {"y beyond Eq", {1, 2, 3}, {1, 2 + 2e-8L, 3}, false},
        {"z within Eq", {1, 2, 3}, {1, 2, 3 - 9e-9L}, true},
        {"each within, sum beyond", {0, 0, 0}, {9e-9L, 9e-9L, 9e-9L}, true},
        {"Undefined equals itself", {Undefined, 0, 0}, {Undefined, 0, 0}, true},
        {"NaN equals nothing", {NAN, 0, 0}, {NAN, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PointsEqual(c.a, c.b), c.equal);
    }
}

TEST(VecLength, ZeroWithinEqIsExactlyZero) {
    EXPECT_EQ(VecLength({3, 4, 0}), 5);
    // A length within tolerance of zero is reported as exactly 0, while 2e-8 is kept.
    EXPECT_EQ(VecLength({5e-9L, -5e-9L, 0}), 0);
    EXPECT_EQ(VecLength({2e-8L, 0, 0}), 2e-8L);
}

TEST(Normalize, UnitOrZeroFlag) {
    TNormalized n = Normalize({0, 3, 4});
    EXPECT_FALSE(n.zero);
    test::ExpectNear(n.v, {0, 0.6L, 0.8L}, 1e-18L);
    // A vector too short to normalise sets the zero flag and comes back unchanged.
    n = Normalize({1e-9L, 0, 0});
    EXPECT_TRUE(n.zero);
    EXPECT_EQ(n.v, (TVec3{1e-9L, 0, 0}));
}

TEST(Vector, CrossIsRightHanded) {
    EXPECT_EQ(Cross({1, 0, 0}, {0, 1, 0}), (TVec3{0, 0, 1}));
    EXPECT_EQ(Cross({0, 0, 1}, {1, 0, 0}), (TVec3{0, 1, 0}));
    EXPECT_EQ(Dot(Cross({1, 2, 3}, {-4, 5, 0.5L}), {1, 2, 3}), 0);
}

TEST(Vector, CoordinateIndexNeverLeavesTheTriple) {
    TVec3 a{1, 2, 3};
    EXPECT_EQ(Coord(a, 0), 1);
    EXPECT_EQ(Coord(a, 1), 2);
    EXPECT_EQ(Coord(a, 2), 3);
    // Indices outside 0 to 2, such as 7 and -1, read z.
    EXPECT_EQ(Coord(a, 7), 3);
    EXPECT_EQ(Coord(a, -1), 3);
    SetCoord(a, 1, 9);
    EXPECT_EQ(a, (TVec3{1, 9, 3}));
}

TEST(Vector, SmallHelpers) {
    // true maps to -1, not 1.
    EXPECT_EQ(BoolToReal(true), -1);
    EXPECT_EQ(BoolToReal(false), 0);
    // IsNonZero compares exactly, with no tolerance, and treats -0.0 as zero.
    EXPECT_TRUE(IsNonZero(1e-4000L));
    EXPECT_FALSE(IsNonZero(-0.0L));
}
