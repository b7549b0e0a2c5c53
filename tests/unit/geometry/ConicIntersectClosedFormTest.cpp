// IntersectConics and IntersectConicLine against intersections computed in closed form, on
// seeded circles, turned ellipses and lines.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <vector>

#include "GeometryTestUtil.h"
#include "geometry/ConicIntersect.h"

using namespace qv;

namespace {

constexpr Real SolveStep = 0.02L;
constexpr Real Agreement = 1e-7L;

// The floating-point faults a caller turns into a run error; none may arise on these cases.
constexpr int Faults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// An ellipse with centre (cx, cy), semi-axes a (along the direction phi) and b, written out
// from B^2 X^2 + A^2 Y^2 = A^2 B^2 in its own axes X, Y.
struct TEllipse2 {
    Real cx, cy, phi, a, b;

    TConicCoef Coef() const {
        Real c = cosl(phi), s = sinl(phi), a2 = a * a, b2 = b * b;
        Real p = b2 * c * c + a2 * s * s, m = (b2 - a2) * c * s, r = b2 * s * s + a2 * c * c;
        return {p, m, -p * cx - m * cy, r, -m * cx - r * cy,
                p * cx * cx + 2 * m * cx * cy + r * cy * cy - a2 * b2};
    }
    // The point with coordinates (X, Y) in the ellipse's own axes.
    TVec3 World(Real x, Real y) const {
        Real c = cosl(phi), s = sinl(phi);
        return {cx + c * x - s * y, cy + s * x + c * y, 0};
    }
    // (u, v) in the ellipse's own axes.
    void Local(Real u, Real v, Real& x, Real& y) const {
        Real c = cosl(phi), s = sinl(phi);
        x = c * (u - cx) + s * (v - cy);
        y = -s * (u - cx) + c * (v - cy);
    }
};

// True when every expected point has a found point within Agreement and the counts agree.
::testing::AssertionResult SamePoints(const std::vector<TVec3>& expected,
                                      const TConicPoints& found) {
    if (static_cast<int>(expected.size()) != found.count)
        return ::testing::AssertionFailure()
               << "expected " << expected.size() << " points, found " << found.count;
    for (const TVec3& e : expected) {
        bool matched = false;
        for (int k = 0; k < found.count; ++k)
            if (fabsl(found.points[k].x - e.x) < Agreement &&
                fabsl(found.points[k].y - e.y) < Agreement)
                matched = true;
        if (!matched)
            return ::testing::AssertionFailure() << "no point near (" << e.x << ", " << e.y << ")";
    }
    return ::testing::AssertionSuccess();
}

// True when two of [points] have v closer than the scan can tell apart: two roots of the
// resultant inside one step give no change of sign there.
bool CloserThanTheScan(const std::vector<TVec3>& points) {
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t k = i + 1; k < points.size(); ++k)
            if (fabsl(points[i].y - points[k].y) < 2 * SolveStep) return true;
    return false;
}

}  // namespace

// Two circles crossing (or apart) at random places; the points from the radical line.
TEST(IntersectConicsClosedForm, Circles) {
    std::feclearexcept(FE_ALL_EXCEPT);
    test::TSeeded rnd(20240611);
    int checked = 0;
    for (int n = 0; n < 80; ++n) {
        Real cx = rnd.Uniform(-30, 30), cy = rnd.Uniform(-30, 30);
        Real r1 = rnd.Uniform(1, 20), r2 = rnd.Uniform(1, 20);
        Real dir = rnd.Uniform(0, 2 * Pi);
        bool apart = n % 5 == 4;
        Real d = apart ? r1 + r2 + rnd.Uniform(0.5L, 10)
                       : rnd.Uniform(fabsl(r1 - r2) + 0.5L, r1 + r2 - 0.5L);
        if (d <= 0) continue;
        Real ex = cosl(dir), ey = sinl(dir);
        Real c2x = cx + d * ex, c2y = cy + d * ey;
        std::vector<TVec3> expected;
        if (!apart) {
            Real along = (d * d + r1 * r1 - r2 * r2) / (2 * d);
            Real h = sqrtl(r1 * r1 - along * along);
            expected.push_back({cx + along * ex - h * ey, cy + along * ey + h * ex, 0});
            expected.push_back({cx + along * ex + h * ey, cy + along * ey - h * ex, 0});
        }
        if (CloserThanTheScan(expected)) continue;
        SCOPED_TRACE(testing::Message() << "case " << n);
        TConicCoef q1{1, 0, -cx, 1, -cy, cx * cx + cy * cy - r1 * r1};
        TConicCoef q2{1, 0, -c2x, 1, -c2y, c2x * c2x + c2y * c2y - r2 * r2};
        EXPECT_TRUE(SamePoints(expected, IntersectConics(q1, q2, 100, SolveStep)));
        ++checked;
    }
    EXPECT_GT(checked, 60);
    EXPECT_FALSE(std::fetestexcept(Faults));
}

// Two turned ellipses (or an ellipse and a circle) about one centre, on common axes: the
// squares of the local coordinates solve a linear system, giving four points or none.
TEST(IntersectConicsClosedForm, EllipsesAboutOneCentre) {
    std::feclearexcept(FE_ALL_EXCEPT);
    test::TSeeded rnd(977);
    int checked = 0;
    for (int n = 0; n < 80; ++n) {
        Real cx = rnd.Uniform(-30, 30), cy = rnd.Uniform(-30, 30), phi = rnd.Uniform(0, Pi);
        Real a1 = rnd.Uniform(6, 20), b1 = rnd.Uniform(1, 5);
        bool inside = n % 5 == 4, circle = n % 3 == 0;
        Real a2 = rnd.Uniform(b1 + 0.5L, a1 - 0.5L);
        Real b2 = circle ? a2 : rnd.Uniform(b1 + 0.5L, 25);
        if (inside) b2 = rnd.Uniform(0.5L, b1 - 0.2L);  // wholly inside the first one
        const TEllipse2 e1{cx, cy, phi, a1, b1}, e2{cx, cy, phi, a2, b2};
        std::vector<TVec3> expected;
        if (!inside) {
            Real det = 1 / (a1 * a1 * b2 * b2) - 1 / (b1 * b1 * a2 * a2);
            Real xx = (1 / (b2 * b2) - 1 / (b1 * b1)) / det;
            Real yy = (1 / (a1 * a1) - 1 / (a2 * a2)) / det;
            for (Real sx : {1, -1})
                for (Real sy : {1, -1})
                    expected.push_back(e1.World(sx * sqrtl(xx), sy * sqrtl(yy)));
        }
        if (CloserThanTheScan(expected)) continue;
        SCOPED_TRACE(testing::Message() << "case " << n);
        EXPECT_TRUE(SamePoints(expected, IntersectConics(e1.Coef(), e2.Coef(), 100, SolveStep)));
        ++checked;
    }
    EXPECT_GT(checked, 50);
    EXPECT_FALSE(std::fetestexcept(Faults));
}

// With a smaller MaxCoor only the points within the scanned band of v are found.
TEST(IntersectConicsClosedForm, PointsBeyondMaxCoorAreLeftOut) {
    std::feclearexcept(FE_ALL_EXCEPT);
    test::TSeeded rnd(31337);
    int checked = 0;
    const Real maxCoor = 12;
    for (int n = 0; n < 40; ++n) {
        Real cx = rnd.Uniform(-8, 8), cy = rnd.Uniform(-8, 8), phi = rnd.Uniform(0, Pi);
        const TEllipse2 e1{cx, cy, phi, rnd.Uniform(10, 16), rnd.Uniform(1, 3)};
        const TEllipse2 e2{cx, cy, phi, rnd.Uniform(4, 8), rnd.Uniform(5, 9)};
        Real det = 1 / (e1.a * e1.a * e2.b * e2.b) - 1 / (e1.b * e1.b * e2.a * e2.a);
        Real xx = (1 / (e2.b * e2.b) - 1 / (e1.b * e1.b)) / det;
        Real yy = (1 / (e1.a * e1.a) - 1 / (e2.a * e2.a)) / det;
        std::vector<TVec3> all, expected;
        for (Real sx : {1, -1})
            for (Real sy : {1, -1}) all.push_back(e1.World(sx * sqrtl(xx), sy * sqrtl(yy)));
        bool nearEdge = false;
        for (const TVec3& p : all) {
            if (fabsl(fabsl(p.y) - maxCoor) < 2 * SolveStep) nearEdge = true;
            if (fabsl(p.y) < maxCoor) expected.push_back(p);
        }
        if (nearEdge || CloserThanTheScan(all)) continue;
        SCOPED_TRACE(testing::Message() << "case " << n);
        TConicPoints found = IntersectConics(e1.Coef(), e2.Coef(), maxCoor, SolveStep);
        EXPECT_TRUE(SamePoints(expected, found));
        ++checked;
    }
    EXPECT_GT(checked, 25);
    EXPECT_FALSE(std::fetestexcept(Faults));
}

// Turned ellipses and circles against lines through an inside point (two points) or
// passing outside (none); the points from the quadratic in the line's parameter.
TEST(IntersectConicLineClosedForm, EllipsesAndLines) {
    std::feclearexcept(FE_ALL_EXCEPT);
    test::TSeeded rnd(4242);
    for (int n = 0; n < 120; ++n) {
        Real a = rnd.Uniform(1, 20);
        Real b = n % 4 == 0 ? a : rnd.Uniform(1, 20);
        const TEllipse2 e{rnd.Uniform(-40, 40), rnd.Uniform(-40, 40), rnd.Uniform(0, Pi), a, b};
        Real dir = rnd.Uniform(0, 2 * Pi);
        Real du = cosl(dir), dv = sinl(dir);
        bool outside = n % 6 == 5;
        // A point inside the ellipse, or one farther from the centre than both semi-axes.
        Real reach = outside ? fmaxl(a, b) + rnd.Uniform(0.5L, 10) : 0.9L * fminl(a, b);
        TVec3 p = outside ? TVec3{e.cx - dv * reach, e.cy + du * reach, 0}
                          : e.World(rnd.Uniform(-reach, reach) / 2, rnd.Uniform(-reach, reach) / 2);
        // The line p + t*(du, dv) in the ellipse's own axes: (x0 + t*dx, y0 + t*dy).
        Real x0, y0, x1, y1;
        e.Local(p.x, p.y, x0, y0);
        e.Local(p.x + du, p.y + dv, x1, y1);
        Real dx = x1 - x0, dy = y1 - y0;
        Real qa = dx * dx / (a * a) + dy * dy / (b * b);
        Real qb = 2 * (x0 * dx / (a * a) + y0 * dy / (b * b));
        Real qc = x0 * x0 / (a * a) + y0 * y0 / (b * b) - 1;
        Real disc = qb * qb - 4 * qa * qc;
        std::vector<TVec3> expected;
        if (disc > 0)
            for (Real sign : {1, -1}) {
                Real t = (-qb + sign * sqrtl(disc)) / (2 * qa);
                expected.push_back({p.x + t * du, p.y + t * dv, 0});
            }
        ASSERT_EQ(expected.empty(), outside);
        SCOPED_TRACE(testing::Message() << "case " << n);
        // The line dv*u - du*v + c = 0 through p.
        TConicPoints found = IntersectConicLine(e.Coef(), dv, -du, -(dv * p.x - du * p.y));
        EXPECT_TRUE(SamePoints(expected, found));
    }
    EXPECT_FALSE(std::fetestexcept(Faults));
}
