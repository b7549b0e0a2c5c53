// Conic coefficient sets: construction from foci, slopes, axis angles, centres, turns, moves.
#include <gtest/gtest.h>

#include <cmath>

#include "GeometryTestUtil.h"
#include "geometry/Conic.h"

using namespace qv;

namespace {

void ExpectSet(const TConicCoef& q, const TConicCoef& want, Real tolerance) {
    EXPECT_NEAR(q.a11, want.a11, tolerance);
    EXPECT_NEAR(q.a12, want.a12, tolerance);
    EXPECT_NEAR(q.a13, want.a13, tolerance);
    EXPECT_NEAR(q.a22, want.a22, tolerance);
    EXPECT_NEAR(q.a23, want.a23, tolerance);
    EXPECT_NEAR(q.a33, want.a33, tolerance);
}

// The largest coefficient by magnitude, the scale of a set's values.
Real Scale(const TConicCoef& q) {
    return fmaxl(fmaxl(fmaxl(fabsl(q.a11), fabsl(q.a12)), fmaxl(fabsl(q.a13), fabsl(q.a22))),
                 fmaxl(fabsl(q.a23), fabsl(q.a33)));
}

// A point (u, v) as the third-coordinate-free triple of the view (i, j).
TVec3 InView(Real u, Real v, int j) { return j == 1 ? TVec3{u, v, 0} : TVec3{u, 0, v}; }

}  // namespace

TEST(EllipseFromFoci, WorkedSets) {
    TConicCoef circle = EllipseFromFoci({1, 2, 0}, {1, 2, 0}, 0, 1, 5);
    ExpectSet(circle, {25, 0, -25, 25, -50, 25 * (1 + 4) - 625}, 1e-15L);
    EXPECT_NEAR(ConicValue(circle, 6, 2), 0, 1e-15L);

    ExpectSet(EllipseFromFoci({-3, 0, 0}, {3, 0, 0}, 0, 1, 5), {16, 0, 0, 25, 0, -400}, 1e-15L);
    // Foci one above the other in the elevation: the major axis along z, centre z = 4.
    ExpectSet(EllipseFromFoci({0, 4, 1}, {0, 4, 7}, 0, 2, 5), {25, 0, 0, 16, -64, -144},
              1e-15L);
}

// Foci in every direction of the view, in the plan and in the elevation: each point of the
// true ellipse (or hyperbola) is on the set, and the centre and a point off it are not.
TEST(EllipseFromFoci, PointsOfTheCurveLieOnTheSet) {
    struct Case { Real angle; int j; };
    const Case cases[] = {{0, 1}, {0.3L, 1}, {Pi / 2, 1}, {2.0L, 1}, {Pi, 1}, {4.0L, 1},
                          {-Pi / 2, 1}, {5.5L, 1}, {0.7L, 2}, {2.5L, 2}, {-Pi / 2, 2}};
    const Real a = 5, c = 3;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << k.angle << " view " << k.j);
        TVec3 e1 = InView(cosl(k.angle), sinl(k.angle), k.j);
        TVec3 e2 = InView(-sinl(k.angle), cosl(k.angle), k.j);
        TVec3 m = InView(2, -1, k.j);
        auto at = [&](Real s, Real t) {
            return TVec3{m.x + s * e1.x + t * e2.x, m.y + s * e1.y + t * e2.y,
                         m.z + s * e1.z + t * e2.z};
        };
        auto value = [&](const TConicCoef& q, TVec3 x) {
            return ConicValue(q, x.x, k.j == 1 ? x.y : x.z);
        };
        TConicCoef ellipse = EllipseFromFoci(at(c, 0), at(-c, 0), 0, k.j, a);
        TConicCoef hyperbola = HyperbolaFromFoci(at(c, 0), at(-c, 0), 0, k.j, 2);
        Real b = 4, bh = sqrtl(5);
        for (Real phi = 0; phi < 6.3L; phi += 0.5L) {
            EXPECT_NEAR(value(ellipse, at(a * cosl(phi), b * sinl(phi))), 0,
                        1e-15L * Scale(ellipse));
            EXPECT_NEAR(value(hyperbola, at(2 * coshl(phi - 3), bh * sinhl(phi - 3))), 0,
                        1e-13L * Scale(hyperbola));
        }
        EXPECT_GT(fabsl(value(ellipse, at(b, 0))), 1e-3L * Scale(ellipse));
        EXPECT_GT(fabsl(value(hyperbola, at(0, 2))), 1e-3L * Scale(hyperbola));
    }
}

TEST(ParabolaFromFocus, WorkedSetEitherDirectrixOrder) {
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip);
        TVec3 d1{1, -1, 0}, d2{-1, -1, 0};
        if (flip) std::swap(d1, d2);
        auto q = ParabolaFromFocus({0, 1, 0}, d1, d2, 0, 1);
        ASSERT_TRUE(q.has_value());
        // x^2 - 4y = 0 up to a common factor; here the factor is 1.
        ExpectSet(*q, {1, 0, 0, 0, -2, 0}, 1e-15L);
    }
}

// Directrices in every direction and both orders of their points: the points at equal
// distance from focus and directrix lie on the set.
TEST(ParabolaFromFocus, PointsOfTheCurveLieOnTheSet) {
    const Real angles[] = {0, 0.4L, Pi / 2, 2.2L, Pi, 3.9L, -Pi / 2, 5.1L};
    for (int j : {1, 2}) {
        for (Real angle : angles) {
            for (bool flip : {false, true}) {
                SCOPED_TRACE(testing::Message() << "angle " << angle << " view " << j << " flip "
                                                << flip);
                // Directrix direction e1 through the foot t0; focus at distance 2p along e2.
                Real ux = cosl(angle), uy = sinl(angle), p = 1.5L;
                TVec3 t0 = InView(1, 2, j);
                TVec3 e1 = InView(ux, uy, j), e2 = InView(-uy, ux, j);
                auto at = [&](Real s, Real t) {
                    return TVec3{t0.x + s * e1.x + t * e2.x, t0.y + s * e1.y + t * e2.y,
                                 t0.z + s * e1.z + t * e2.z};
                };
                TVec3 d1 = at(-3, 0), d2 = at(4, 0), focus = at(0, 2 * p);
                if (flip) std::swap(d1, d2);
                auto q = ParabolaFromFocus(focus, d1, d2, 0, j);
                ASSERT_TRUE(q.has_value());
                for (Real s = -6; s <= 6; s += 1.5L) {
                    // Distance to the directrix t = (s^2 + 4p^2)/(4p) equals the focal distance.
                    TVec3 x = at(s, (s * s + 4 * p * p) / (4 * p));
                    EXPECT_NEAR(ConicValue(*q, x.x, j == 1 ? x.y : x.z), 0, 1e-15L * Scale(*q));
                }
                TVec3 off = at(0, 2 * p);
                EXPECT_GT(fabsl(ConicValue(*q, off.x, j == 1 ? off.y : off.z)), 1e-3L * Scale(*q));
            }
        }
    }
}

TEST(ParabolaFromFocus, DirectrixWithoutDirectionInTheView) {
    EXPECT_FALSE(ParabolaFromFocus({0, 1, 0}, {2, 3, 0}, {2, 3, 0}, 0, 1).has_value());
    EXPECT_FALSE(ParabolaFromFocus({0, 1, 0}, {2, 3, 0}, {2, 3 + 5e-9L, 7}, 0, 1).has_value());
    EXPECT_TRUE(ParabolaFromFocus({0, 1, 0}, {2, 3, 0}, {2, 3 + 2e-8L, 7}, 0, 1).has_value());
}

TEST(ConicSlope, Cases) {
    const TConicCoef unit{1, 0, 0, 1, 0, -1};
    EXPECT_EQ(ConicSlope(unit, 1, 0), Undefined);
    EXPECT_NEAR(ConicSlope(unit, 0, 1), 0, 1e-18L);
    EXPECT_NEAR(ConicSlope(unit, sqrtl(0.5L), sqrtl(0.5L)), -1, 1e-18L);
    EXPECT_EQ(ConicSlope(unit, 1, 4e-9L), Undefined);  // Qv = 8e-9
    EXPECT_NE(ConicSlope(unit, 1, 6e-9L), Undefined);  // Qv = 1.2e-8
}

TEST(ConicAxisAngle, Cases) {
    EXPECT_EQ(ConicAxisAngle({1, 0, 0, 1, 0, -1}), Undefined);
    EXPECT_EQ(ConicAxisAngle({1 + 5e-9L, 1, 0, 1, 0, -1}), Undefined);
    EXPECT_NE(ConicAxisAngle({1 + 2e-8L, 1, 0, 1, 0, -1}), Undefined);
    EXPECT_NEAR(ConicAxisAngle({3, 1, 0, 1, 0, -1}), Pi / 8, 1e-18L);
    // The axis angle turns a set back to its axes: ConicRotate by it clears a12.
    TConicCoef tilted{5, -2, 1, 2, 3, -7};
    EXPECT_NEAR(ConicRotate(tilted, ConicAxisAngle(tilted)).a12, 0, 1e-17L);
}

TEST(ConicCentre, Cases) {
    TConicCentre c = ConicCentre(EllipseFromFoci({1, 2, 0}, {1, 2, 0}, 0, 1, 5));
    ASSERT_TRUE(c.found);
    test::ExpectNear(c.centre, {1, 2, 0}, 1e-17L);
    c = ConicCentre({2, 1, -4, 3, 1, 0});  // 2u + v = 4, u + 3v = -1
    ASSERT_TRUE(c.found);
    test::ExpectNear(c.centre, {2.6L, -1.2L, 0}, 1e-17L);
    c = ConicCentre({1, 0, 0, 0, -2, 0});  // a parabola
    EXPECT_FALSE(c.found);
    EXPECT_EQ(c.centre, (TVec3{Undefined, Undefined, Undefined}));
}

TEST(ConicRotateAndTranslate, MoveTheCurve) {
    const TConicCoef q{4, 1, -3, 2, 0.5L, -20};
    const Real u = 1.25L;
    // A point of q: solve 4u^2 + 2uv + 2v^2 - 6u + v - 20 = 0 for v.
    Real b = 2 * u + 1, c = 4 * u * u - 6 * u - 20;
    Real v = (-b + sqrtl(b * b - 8 * c)) / 4;
    ASSERT_NEAR(ConicValue(q, u, v), 0, 1e-17L);
    // Turned by theta, the curve turns by -theta.
    const Real theta = 0.7L;
    Real ru = cosl(theta) * u + sinl(theta) * v, rv = -sinl(theta) * u + cosl(theta) * v;
    EXPECT_NEAR(ConicValue(ConicRotate(q, theta), ru, rv), 0, 1e-16L);
    // Translated by (-2, 3), it moves by (2, -3).
    EXPECT_NEAR(ConicValue(ConicTranslate(q, -2, 3), u + 2, v - 3), 0, 1e-16L);
    ExpectSet(ConicRotate(q, 0), q, 0);
}

TEST(ConicsIdentical, Cases) {
    struct Case { const char* name; TConicCoef p, q; bool identical; };
    const Case cases[] = {
        {"common ratio 0.5", {1, 0, -3, 1, 0, 5}, {2, 0, -6, 2, 0, 10}, true},
        {"a22 differs", {1, 0, -3, 1, 0, 5}, {1, 0, -3, 2, 0, 5}, false},
        {"equal within Eq", {1, 0, -3, 1, 5e-9L, 5}, {1, 5e-9L, -3, 1, 0, 5}, true},
        {"ratio off in the last digit", {1, 0, -3, 1, 0, 5},
         {2, 0, -6, 2, 0, 10 * (1 + 1e-18L)}, false},
        {"negative ratio", {1, 0, 0, 1, 0, -1}, {-3, 0, 0, -3, 0, 3}, true},
        // Pairs with a coefficient ~0 are not compared, so these two different circles
        // count as identical.
        {"pair with one zero skipped", {1, 0, 0, 1, 0, -1}, {1, 0, 5, 1, 0, -1}, true},
        {"nothing to compare", {0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConicsIdentical(c.p, c.q), c.identical);
    }
}
