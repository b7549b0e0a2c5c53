// Conic intersections: with lines, with each other, regula falsi, and a line with an ellipse.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "GeometryTestUtil.h"
#include "geometry/ConicIntersect.h"

using namespace qv;
using test::ExpectNear;

namespace {

constexpr Real MaxCoor = 100, SolveStep = 0.02L;

// A circle about ([cu], [cv]) with radius [r].
TConicCoef Circle(Real cu, Real cv, Real r) {
    return {1, 0, -cu, 1, -cv, cu * cu + cv * cv - r * r};
}

// The floating-point faults a caller turns into a run error.
constexpr int Faults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

}  // namespace

TEST(RefineRoot, Cases) {
    // The search ends at the first value inside the dead zone |R| < 1e-8, here within
    // 1e-8 / |R'| = 3.5e-9 of the root.
    const TQuartic twoMinusSquare = {2, 0, -1, 0, 0};
    EXPECT_NEAR(RefineRoot(twoMinusSquare, 1, 2, Eps), sqrtl(2), 3.6e-9L);
    EXPECT_NEAR(RefineRoot(twoMinusSquare, -2, -1, Eps), -sqrtl(2), 3.6e-9L);
    const TQuartic steep = {2e6L, 0, -1e6L, 0, 0};  // the same root, 1e6 times steeper
    EXPECT_NEAR(RefineRoot(steep, 1, 2, Eps), sqrtl(2), 3.6e-15L);
    // A bracket that starts inside the dead zone of SignEps still ends near the root.
    EXPECT_NEAR(RefineRoot(twoMinusSquare, 1, sqrtl(2) + 1e-10L, Eps), sqrtl(2), 1e-9L);
    // A constant has no secant.
    EXPECT_EQ(RefineRoot({1, 0, 0, 0, 0}, -1, 1, Eps), Undefined);
    // A cubic with three roots in the bracket ends at one of them.
    const TQuartic cubic = {0, -1, 0, 1, 0};  // v^3 - v
    Real root = RefineRoot(cubic, -2, 1.5L, Eps);
    EXPECT_LT(fabsl(QuarticValue(cubic, root)), 1e-8L);
}

TEST(IntersectConicLine, Cases) {
    struct Case { const char* name; TConicCoef q; Real a, b, c; int count; TVec3 p1, p2; };
    const TConicCoef circle = Circle(0, 0, 5);
    const Case cases[] = {
        {"tangent y = 5 (a = 0) gives one point", circle, 0, 1, -5, 1, {0, 5, 0}, {}},
        {"y = 3 (a = 0)", circle, 0, 2, -6, 2, {4, 3, 0}, {-4, 3, 0}},
        {"x = 3 (b = 0)", circle, 1, 0, -3, 2, {3, 4, 0}, {3, -4, 0}},
        {"x = 3 with b ~ 0", circle, 1, 5e-9L, -3, 2, {3, 4, 0}, {3, -4, 0}},
        {"slanted", circle, 3, -4, 0, 2, {4, 3, 0}, {-4, -3, 0}},
        {"slanted tangent", circle, 3, 4, -25, 1, {3, 4, 0}, {}},
        {"missing", circle, 1, 1, -10, 0, {}, {}},
        {"no line", circle, 5e-9L, 5e-9L, 1, 0, {}, {}},
        {"parabola v = u^2 met once by u = 2", {1, 0, 0, 0, -0.5L, 0}, 1, 0, -2, 1, {2, 4, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TConicPoints r = IntersectConicLine(c.q, c.a, c.b, c.c);
        ASSERT_EQ(r.count, c.count);
        if (c.count > 0) ExpectNear(r.points[0], c.p1, 1e-15L);
        if (c.count > 1) ExpectNear(r.points[1], c.p2, 1e-15L);
    }
}

TEST(IntersectConics, Cases) {
    struct Case {
        const char* name; TConicCoef q1, q2; Real maxCoor; int count; TVec3 points[4];
    };
    const Real r5 = sqrtl(5), r20 = sqrtl(20);
    const Case cases[] = {
        // R(v) = 144 (v^2 - 16), scanned upwards.
        {"two circles", Circle(0, 0, 5), Circle(6, 0, 5), MaxCoor, 2, {{3, -4}, {3, 4}}},
        {"roots beyond MaxCoor are not found", Circle(0, 0, 5), Circle(6, 0, 5), 3, 0, {}},
        {"concentric circles (r2 = 0)", Circle(0, 0, 1), Circle(0, 0, 2), MaxCoor, 0, {}},
        {"circle and ellipse about the origin", Circle(0, 0, 5), {1, 0, 0, 4, 0, -40}, MaxCoor,
         4, {{r20, r5}, {-r20, r5}, {r20, -r5}, {-r20, -r5}}},
        {"two line pairs: four points", {0, 0, 0, 1, 0, -1}, {1, 0, 0, 0, 0, -1}, MaxCoor, 4,
         {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}}},
        {"touching circles", Circle(0, 0, 5), Circle(6, 8, 5), MaxCoor, 1,
         {{3, 4}}},
        // (0, 5) is the top of the first circle, where the two signs of u meet: one point.
        {"points on the axes", Circle(0, 0, 5), Circle(5, 5, 5), MaxCoor, 2, {{5, 0}, {0, 5}}},
        {"first conic linear in u (a11 = 0)", {0, 0, -0.5L, 1, 0, 0}, Circle(0, 0, sqrtl(2)),
         MaxCoor, 2, {{1, -1}, {1, 1}}},
        {"first conic linear in v on u = 0 (a22 = 0)", {1, 0, 0, 0, -0.5L, 0},
         {1, 0, -1, 1, -1, 0}, MaxCoor, 2,
         {{0, 0}, {1.52137970680456756960L, 2.31459621227675198165L}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::feclearexcept(FE_ALL_EXCEPT);
        TConicPoints r = IntersectConics(c.q1, c.q2, c.maxCoor, SolveStep);
        EXPECT_FALSE(std::fetestexcept(Faults));
        ASSERT_EQ(r.count, c.count);
        for (int k = 0; k < c.count; ++k) ExpectNear(r.points[k], c.points[k], 1e-8L);
    }
}

// Settings that cannot be scanned skip the scan; a step too fine for 10^6 samples is widened;
// a range so wide that the resultant overflows ends with what it found.
TEST(IntersectConics, StepAndRangeThatCannotScan) {
    struct Case { const char* name; Real maxCoor, step; int count; };
    const Case cases[] = {
        {"zero step", MaxCoor, 0, 0},
        {"negative step", MaxCoor, -SolveStep, 0},
        {"NaN step", MaxCoor, NAN, 0},
        {"infinite step", MaxCoor, INFINITY, 0},
        {"step below any spacing", MaxCoor, 1e-300L, 2},
        {"infinite range", INFINITY, SolveStep, 0},
        {"NaN range", NAN, SolveStep, 0},
        {"negative range", -5, SolveStep, 0},
        {"range beyond overflow", 1e4000L, SolveStep, 0},
        {"Undefined range", Undefined, SolveStep, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IntersectConics(Circle(0, 0, 5), Circle(6, 0, 5), c.maxCoor, c.step).count,
                  c.count);
    }
}

TEST(IntersectEllipseLine, WorkedExample) {
    // -544 e^2 + 5440 e - 9504 = 0: e = 5 -+ sqrt(128/17).
    const Real k = 20 / sqrtl(34);
    TPointPair r = IntersectEllipseLine({-2, -2, 0}, {2, 2, 0}, 5, {1, -1, 0, 0}, {-10, -10, 1},
                                        {1, 1, 0});
    ASSERT_TRUE(r.found);
    ExpectNear(r.x1, {k, k, 1}, 1e-15L);
    ExpectNear(r.x2, {-k, -k, 1}, 1e-15L);
    // A direction 1000 times shorter shrinks the discriminant by 1e12, under the coarse
    // tolerance; the points must not change.
    r = IntersectEllipseLine({-2, -2, 0}, {2, 2, 0}, 5, {1, -1, 0, 0}, {-10, -10, 1},
                             {1e-3L, 1e-3L, 0});
    ASSERT_TRUE(r.found);
    ExpectNear(r.x1, {k, k, 1}, 1e-12L);
    ExpectNear(r.x2, {-k, -k, 1}, 1e-12L);
}

TEST(IntersectEllipseLine, Cases) {
    struct Case {
        const char* name; TVec3 p, u; TPlaneCoef plane; bool found; TVec3 x1, x2;
    };
    // Foci (-3, 0, 0) and (3, 0, 0), a = 5, b = 4, in z = 0.
    const Case cases[] = {
        {"along the focal axis", {-10, 0, 0}, {1, 0, 0}, HorizontalPlane, true, {5, 0, 0},
         {-5, 0, 0}},
        {"across the axis through a focus", {3, -10, 0}, {0, 1, 0}, HorizontalPlane, true,
         {3, 3.2L, 0}, {3, -3.2L, 0}},
        {"across the axis, tilted out of the plane", {3, -10, 0}, {0, 1, 1}, HorizontalPlane,
         false, {}, {}},
        {"across the axis through the centre", {0, 7, 0}, {0, -2, 0}, HorizontalPlane, true,
         {0, -4, 0}, {0, 4, 0}},
        {"across the axis, outside", {6, -10, 0}, {0, 1, 0}, HorizontalPlane, false, {}, {}},
        {"nearly across: s = 5e-9", {3, -10, 0}, {5e-9L / 6, 1, 0}, HorizontalPlane, true,
         {3, 3.2L, 0}, {3, -3.2L, 0}},
        {"only the first point in the plane", {0, 4, 0}, {0, -1, -1}, {0, 0, 1, 0}, true,
         {0, 4, 0}, {0, 4, 0}},
        {"no direction", {0, 0, 0}, {0, 0, 0}, HorizontalPlane, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::feclearexcept(FE_ALL_EXCEPT);
        TPointPair r = IntersectEllipseLine({-3, 0, 0}, {3, 0, 0}, 5, c.plane, c.p, c.u);
        EXPECT_FALSE(std::fetestexcept(Faults));
        ASSERT_EQ(r.found, c.found);
        if (!c.found) continue;
        ExpectNear(r.x1, c.x1, 1e-6L);
        ExpectNear(r.x2, c.x2, 1e-6L);
    }
}

// Lines turned away from the perpendicular by 1e-9 ... 1e-1, with directions of three
// lengths: a formula that divides by s = (f2 - f1) . u must not be used near s = 0, and every
// line must give two points whose focal distances add up to 2a.
TEST(IntersectEllipseLine, NearlyAcrossTheFocalAxis) {
    const TVec3 f1{-3, 0, 0}, f2{3, 0, 0};
    for (Real tilt : {1e-9L, 5e-9L, 1e-8L, 1e-7L, 1e-6L, 1e-5L, 1e-4L, 1e-3L, 1e-2L, 1e-1L}) {
        for (Real length : {1e-3L, 1.0L, 1e3L}) {
            SCOPED_TRACE(testing::Message() << "tilt " << tilt << " length " << length);
            TPointPair r = IntersectEllipseLine(f1, f2, 5, HorizontalPlane, {3, -10, 0},
                                                {tilt * length, length, 0});
            ASSERT_TRUE(r.found);
            EXPECT_GT(fabsl(r.x1.y - r.x2.y), 1);
            for (TVec3 x : {r.x1, r.x2}) {
                Real sum = sqrtl((x.x + 3) * (x.x + 3) + x.y * x.y) +
                           sqrtl((x.x - 3) * (x.x - 3) + x.y * x.y);
                EXPECT_NEAR(sum, 10, 1e-12L);
                EXPECT_NEAR(x.x, 3 + tilt * (x.y + 10), 1e-15L);  // on the line
            }
        }
    }
}
