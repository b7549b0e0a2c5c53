// Parallelism, angles, incidence of points with lines, segments and planes, identical planes.
#include <gtest/gtest.h>

#include <cmath>

#include "GeometryTestUtil.h"
#include "geometry/Plane.h"
#include "geometry/Relations.h"

using namespace qv;

// A zero vector is parallel only to another zero vector, and vectors of size 5e-9 already count as
// zero. A stray component of 5e-9 is tolerated, while 2e-8 is not.
TEST(IsParallel, Cases) {
    struct Case { const char* name; TVec3 u, v; bool parallel; };
    const Case cases[] = {
        {"opposite directions", {1, 2, 3}, {-2, -4, -6}, true},
        {"against a zero vector", {1, 0, 0}, {0, 0, 0}, false},
        {"two zero vectors", {0, 0, 0}, {0, 0, 0}, true},
        {"two vectors ~0", {5e-9L, 0, 0}, {0, -5e-9L, 0}, true},
        {"k from z", {2, 0, 4}, {1, 0, 2}, true},
        {"off by 5e-9", {2, 5e-9L, 4}, {1, 0, 2}, true},
        {"off by 2e-8", {2, 2e-8L, 4}, {1, 0, 2}, false},
        {"perpendicular", {1, 0, 0}, {0, 1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsParallel(c.u, c.v), c.parallel);
    }
}

// The angle between lines is folded into [0, pi/2], so opposite directions give 0 and the 3pi/4
// between (1, 0, 0) and (-1, 1, 0) gives pi/4. A zero vector gives 0.
TEST(LineAngle, AcuteAndFinite) {
    struct Case { const char* name; TVec3 u, v; Real angle; };
    const Case cases[] = {
        {"perpendicular", {1, 0, 0}, {0, 0, 3}, Pi / 2},
        {"opposite is 0", {1, 1, 0}, {-2, -2, 0}, 0},
        {"obtuse taken acute", {1, 0, 0}, {-1, 1, 0}, Pi / 4},
        {"zero vector", {0, 0, 0}, {1, 2, 3}, 0},
        // The cosine of these rounds above 1; the angle must still be a number.
        {"parallel thirds", {1.0L / 3, 1.0L / 7, 1.0L / 11}, {1, 3.0L / 7, 3.0L / 11}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Real angle = LineAngle(c.u, c.v);
        // Asserted first so that a non-finite angle stops the test before the tolerance
        // comparison.
        ASSERT_TRUE(std::isfinite(angle));
        EXPECT_NEAR(angle, c.angle, 1e-9L);
    }
}

TEST(PointLineDistance, FootOfThePerpendicular) {
    // The second argument is the direction: the line through (1, 0, 0) along x leaves (7, 3, 4)
    // offset by (3, 4) across it, a distance of 5.
    EXPECT_NEAR(PointLineDistance({1, 0, 0}, {2, 0, 0}, {7, 3, 4}), 5, 1e-18L);
    EXPECT_NEAR(PointLineDistance({0, 0, 0}, {1, 1, 0}, {1, 1, 0}), 0, 1e-18L);
    // A line without direction is its point.
    EXPECT_NEAR(PointLineDistance({1, 1, 1}, {0, 0, 0}, {1, 4, 5}), 5, 1e-18L);
}

// Points beyond either defining point still count, since the whole line is meant. Defining points
// within tolerance of each other accept any point.
TEST(PointOnLine, Cases) {
    struct Case { const char* name; TVec3 x, p1, p2; bool on; };
    const Case cases[] = {
        {"between", {1, 1, 1}, {0, 0, 0}, {2, 2, 2}, true},
        {"beyond p2", {5, 5, 5}, {0, 0, 0}, {2, 2, 2}, true},
        {"at p2", {2, 2, 2}, {0, 0, 0}, {2, 2, 2}, true},
        {"p1 ~ p2 takes every point", {9, 9, 9}, {1, 1, 1}, {1, 1, 1 + 5e-9L}, true},
        {"off the line", {1, 1, 1.5L}, {0, 0, 0}, {2, 2, 2}, false},
        {"off by 5e-9", {1, 5e-9L, 0}, {0, 0, 0}, {2, 0, 0}, true},
        {"off by 2e-8", {1, 2e-8L, 0}, {0, 0, 0}, {2, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PointOnLine(c.x, c.p1, c.p2), c.on);
    }
}

// The segment runs from (1, 2, 3) to (3, 2, 3), and overshoots are judged as fractions of its
// length 2, so 2e-9 past p2 passes and 3e-8 past fails. The half-line runs from p1 through p2
// without end, so it rejects only points lying before p1 by more than the tolerance.
TEST(PointOnSegment, EndsAndBoundsWithinEq) {
    struct Case { const char* name; TVec3 x; bool segment, halfLine; };
    const TVec3 p1{1, 2, 3}, p2{3, 2, 3};  // length 2 along x
    const Case cases[] = {
        {"at p1", p1, true, true},
        {"at p2", p2, true, true},
        {"middle", {2, 2, 3}, true, true},
        {"beyond p2 by 1e-9 of the length", {3 + 2e-9L, 2, 3}, true, true},
        {"beyond p2 by 1.5e-8 of the length", {3 + 3e-8L, 2, 3}, false, true},
        {"far beyond p2", {30, 2, 3}, false, true},
        {"before p1 by 4e-9 of the length", {1 - 8e-9L, 2, 3}, true, true},
        {"before p1", {0, 2, 3}, false, false},
        {"not collinear", {2, 2.5L, 3}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PointOnSegment(p1, p2, c.x), c.segment);
        EXPECT_EQ(PointOnHalfLine(p1, p2, c.x), c.halfLine);
    }
}

TEST(LinesIdentical, BothPointsOnTheOther) {
    // Both points of the second line lie on the first; lifting one of them by 1 in z breaks this.
    EXPECT_TRUE(LinesIdentical({0, 0, 0}, {1, 1, 0}, {5, 5, 0}, {-3, -3, 0}));
    EXPECT_FALSE(LinesIdentical({0, 0, 0}, {1, 1, 0}, {5, 5, 0}, {-3, -3, 1}));
}

TEST(SameCircle, CentreAndRadius) {
    // The arguments are both centres, then both radii; a radius difference of 2e-8 is too much.
    EXPECT_TRUE(SameCircle({1, 2, 3}, {1, 2, 3 + 5e-9L}, 4, 4 + 5e-9L));
    EXPECT_FALSE(SameCircle({1, 2, 3}, {1, 2, 3}, 4, 4 + 2e-8L));
}

// The tolerance applies to the raw value of 2z - 4, not to distance: an offset of 4e-9 gives 8e-9
// and passes, while 6e-9 fails.
TEST(PointInPlane, AbsoluteEquationValue) {
    const TPlaneCoef p{0, 0, 2, -4};  // z = 2
    EXPECT_TRUE(PointInPlane({7, 8, 2 + 4e-9L}, p));
    EXPECT_FALSE(PointInPlane({7, 8, 2 + 6e-9L}, p));  // the value is 1.2e-8
    EXPECT_TRUE(LineInPlane({0, 0, 2}, {5, -1, 2}, p));
    EXPECT_FALSE(LineInPlane({0, 0, 2}, {5, -1, 3}, p));
    // The plane through (1, 2, 3) with normal (1, 1, 1) has d = -(1 + 2 + 3) = -6.
    EXPECT_EQ(PlaneThroughPoint({1, 2, 3}, {1, 1, 1}).d, -6);
}

// A plane matches only a positive multiple of itself within tolerance. Flipping every sign
// describes the same points but is reported as different, and zero normals with different d are
// not identical.
TEST(PlanesIdentical, Cases) {
    struct Case { const char* name; TPlaneCoef p, q; bool identical; };
    const Case cases[] = {
        {"equal within Eq", {1, 2, 3, 4}, {1, 2, 3 + 5e-9L, 4}, true},
        {"scaled by 2", {1, 0, 0, -2}, {2, 0, 0, -4}, true},
        {"scaled slanted", {3, 4, 0, 10}, {6, 8, 0, 20}, true},
        {"all signs flipped", {1, 0, 0, -2}, {-1, 0, 0, 2}, false},
        {"parallel, other d", {1, 0, 0, -2}, {2, 0, 0, -5}, false},
        {"not parallel", {1, 0, 0, 0}, {0, 1, 0, 0}, false},
        {"zero normals, other d", {0, 0, 0, 1}, {0, 0, 0, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlanesIdentical(c.p, c.q), c.identical);
    }
}

TEST(Plane, PrincipalOrientations) {
    // A normal of (0, 1e-7, 1) is too far from the z axis to count as horizontal, while (0, 1,
    // 5e-9) still counts as frontal.
    EXPECT_TRUE(IsHorizontal({0, 0, -2, 6}));
    EXPECT_FALSE(IsHorizontal({0, 1e-7L, 1, 0}));
    EXPECT_TRUE(IsFrontal({0, 1, 5e-9L, 0}));
    EXPECT_TRUE(IsProfile(SidePlane));
    EXPECT_FALSE(IsProfile(HorizontalPlane));
}
