// Intersections of lines, planes and circles in space.
#include <gtest/gtest.h>

#include <cmath>

#include "GeometryTestUtil.h"
#include "geometry/Intersect.h"
#include "geometry/Relations.h"
#include "geometry/Vector.h"

using namespace qv;
using test::ExpectNear;

// Each case names a line by two points and a plane by its coefficients. A line lying in the plane
// comes back as its own two points, and a single crossing comes back as one point twice. In
// "crossing" the plane 2z - 1 = 0 meets the vertical line through (1, 1) at z = 0.5.
TEST(IntersectLinePlane, Cases) {
    struct Case { const char* name; TVec3 p1, p2; TPlaneCoef plane; bool found; TVec3 x1, x2; };
    const Case cases[] = {
        {"line in the plane gives its own points", {1, 2, 3}, {4, 5, 3}, {0, 0, 1, -3}, true,
         {1, 2, 3}, {4, 5, 3}},
        {"crossing", {1, 1, -1}, {1, 1, 1}, {0, 0, 2, -1}, true, {1, 1, 0.5L}, {1, 1, 0.5L}},
        {"parallel", {0, 0, 1}, {5, 3, 1}, HorizontalPlane, false, {}, {}},
        {"parallel within Eq", {0, 0, 1}, {5, 3, 1 + 5e-9L}, HorizontalPlane, false, {}, {}},
        {"just beyond Eq: s = 2^-25", {0, 0, 1}, {5, 3, 1 + 0x1p-25L}, HorizontalPlane, true,
         {-5 * 0x1p25L, -3 * 0x1p25L, 0}, {-5 * 0x1p25L, -3 * 0x1p25L, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPointPair r = IntersectLinePlane(c.p1, c.p2, c.plane);
        // ASSERT ends the whole test at the first wrong flag, so the coordinates of a wrong result
        // are never compared.
        ASSERT_EQ(r.found, c.found);
        // Cases without a hit carry empty expected points, which are skipped here.
        if (!c.found) continue;
        // In the last case z = 1 + t * 2^-25 reaches z = 0 at t = -2^25, so x = -5 * 2^25 =
        // -167772160. The absolute 1e-6 bound therefore asks for about 15 significant digits
        // there.
        ExpectNear(r.x1, c.x1, 1e-6L);
        ExpectNear(r.x2, c.x2, 1e-6L);
    }
}

// In the second case the lines cross at x = z = 0.5 once y is dropped, yet they lie at y = 0 and y
// = 5, so no hit is expected. The "(y, z)" and "(x, z)" cases hold one coordinate fixed on both
// lines, which leaves only one coordinate pair to find the crossing.
TEST(IntersectLines, Cases) {
    struct Case { const char* name; TVec3 p1, p2, q1, q2; bool found; TVec3 x; };
    const Case cases[] = {
        {"meet in the plan pair", {0, 0, 0}, {2, 2, 2}, {2, 0, 0}, {0, 2, 2}, true, {1, 1, 1}},
        {"skew although the elevations cross", {0, 0, 0}, {1, 0, 1}, {0, 5, 1}, {1, 5, 0},
         false, {}},
        {"only the (y, z) pair", {5, 0, 0}, {5, 2, 2}, {5, 0, 2}, {5, 2, 0}, true, {5, 1, 1}},
        {"only the (x, z) pair", {0, 3, 0}, {2, 3, 2}, {0, 3, 2}, {2, 3, 0}, true, {1, 3, 1}},
        {"skew", {0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 2, 1}, false, {}},
        {"parallel", {0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 2, 0}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPointPair r = IntersectLines(c.p1, c.p2, c.q1, c.q2);
        ASSERT_EQ(r.found, c.found);
        if (!c.found) continue;
        ExpectNear(r.x1, c.x);
        ExpectNear(r.x2, c.x);
    }
    // Two descriptions of one line are reported as found, with exactly the first line's own two
    // points rather than an approximation.
    TPointPair same = IntersectLines({0, 0, 0}, {1, 2, 3}, {2, 4, 6}, {-1, -2, -3});
    ASSERT_TRUE(same.found);
    EXPECT_EQ(same.x1, (TVec3{0, 0, 0}));
    EXPECT_EQ(same.x2, (TVec3{1, 2, 3}));
}

TEST(IntersectPlanes, Cases) {
    // The horizontal and frontal planes meet along the x axis, which is returned as the origin and
    // a second, distinct point on it.
    TPointPair r = IntersectPlanes(HorizontalPlane, FrontalPlane);
    ASSERT_TRUE(r.found);
    EXPECT_TRUE(PointsEqual(r.x1, {0, 0, 0}));
    EXPECT_TRUE(IsParallel(VecSub(r.x2, r.x1), {1, 0, 0}));
    EXPECT_FALSE(PointsEqual(r.x1, r.x2));

    // Coincident planes count as found but give the zero vector for both points rather than a
    // line.
    r = IntersectPlanes({1, 0, 0, -2}, {2, 0, 0, -4});
    ASSERT_TRUE(r.found);  // the same plane
    EXPECT_EQ(r.x1, ZeroVector);
    EXPECT_EQ(r.x2, ZeroVector);

    EXPECT_FALSE(IntersectPlanes({0, 0, 1, 0}, {0, 0, 1, -5}).found);

    // For slanted planes only incidence and distinctness are checked, since any two distinct
    // points of the common line would do.
    const TPlaneCoef p{1, 1, 1, -1}, q{1, -1, 0, 0}, s{0, 3, -1, 2};
    for (const TPlaneCoef& other : {q, s}) {
        r = IntersectPlanes(p, other);
        ASSERT_TRUE(r.found);
        for (TVec3 x : {r.x1, r.x2}) {
            EXPECT_TRUE(PointInPlane(x, p));
            EXPECT_TRUE(PointInPlane(x, other));
        }
        EXPECT_FALSE(PointsEqual(r.x1, r.x2));
    }
}

// The circle has radius 5 about (1, 1, 2) in z = 2, so the hits along x through the centre are 1 +
// 5 and 1 - 5, with the + side first. In the slanted case (1, -4 + t, 2 + t) meets the sphere
// where 2t^2 - 10t = 0, at t = 0 and t = 5. Only t = 0 stays in z = 2, so that point is returned
// twice.
TEST(IntersectLineCircle, Cases) {
    struct Case { const char* name; TVec3 p, u; bool found; TVec3 x1, x2; };
    const TVec3 centre{1, 1, 2};
    const TPlaneCoef plane{0, 0, 1, -2};  // z = 2, radius 5
    const Case cases[] = {
        {"through the centre", {-9, 1, 2}, {1, 0, 0}, true, {6, 1, 2}, {-4, 1, 2}},
        {"tangent: one point twice", {0, 6, 2}, {1, 0, 0}, true, {1, 6, 2}, {1, 6, 2}},
        {"passing by", {0, 7, 2}, {1, 0, 0}, false, {}, {}},
        {"through the sphere, off the plane", {1, 1, 0}, {0, 0, 1}, false, {}, {}},
        {"slanted: the plane keeps one point", {1, -4, 2}, {0, 1, 1}, true, {1, -4, 2},
         {1, -4, 2}},
        {"no direction", {1, 1, 2}, {0, 0, 0}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPointPair r = IntersectLineCircle(c.p, c.u, centre, 5, plane);
        ASSERT_EQ(r.found, c.found);
        if (!c.found) continue;
        ExpectNear(r.x1, c.x1, 1e-15L);
        ExpectNear(r.x2, c.x2, 1e-15L);
    }
}

// Indices i and j pick the two coordinates the circles are drawn in, and the expected third
// coordinate equals the centres' shared one. In "plan" the centres are 6 apart with radius 5, so
// they meet at 3 with offset sqrt(25 - 9) = 4, positive offset first. Equal indices, an index of
// 3, or centres within tolerance of each other all give no hit.
TEST(IntersectCirclesInView, Cases) {
    struct Case {
        const char* name; TVec3 c1; Real r1; TVec3 c2; Real r2; int i, j; bool found; TVec3 x1, x2;
    };
    const Case cases[] = {
        {"plan", {0, 0, 7}, 5, {6, 0, 7}, 5, 0, 1, true, {3, 4, 7}, {3, -4, 7}},
        {"elevation", {0, 9, 0}, 5, {6, 9, 0}, 5, 0, 2, true, {3, 9, 4}, {3, 9, -4}},
        {"side view", {2, 0, 0}, 5, {2, 0, 6}, 5, 1, 2, true, {2, 4, 3}, {2, -4, 3}},
        {"same first coordinate: roles swap", {0, 0, 0}, 5, {0, 6, 0}, 5, 0, 1, true,
         {4, 3, 0}, {-4, 3, 0}},
        {"touching", {0, 0, 0}, 5, {10, 0, 0}, 5, 0, 1, true, {5, 0, 0}, {5, 0, 0}},
        {"apart", {0, 0, 0}, 5, {11, 0, 0}, 5, 0, 1, false, {}, {}},
        {"concentric", {1, 1, 0}, 5, {1, 1 + 5e-9L, 0}, 3, 0, 1, false, {}, {}},
        {"bad coordinates", {0, 0, 0}, 5, {6, 0, 0}, 5, 1, 1, false, {}, {}},
        {"coordinate out of range", {0, 0, 0}, 5, {6, 0, 0}, 5, 0, 3, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPointPair r = IntersectCirclesInView(c.c1, c.r1, c.c2, c.r2, c.i, c.j);
        ASSERT_EQ(r.found, c.found);
        if (!c.found) continue;
        ExpectNear(r.x1, c.x1, 1e-15L);
        ExpectNear(r.x2, c.x2, 1e-15L);
    }
}
