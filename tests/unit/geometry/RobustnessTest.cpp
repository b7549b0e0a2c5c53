// Every kernel routine on hostile numbers: NaN, infinities, Undefined, zero directions,
// coincident foci. Nothing may crash, hang or leave its arrays; counts stay in range.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/Conic.h"
#include "geometry/ConicIntersect.h"
#include "geometry/Intersect.h"
#include "geometry/Relations.h"
#include "geometry/Solve.h"
#include "geometry/Vector.h"

using namespace qv;

namespace {

// The list holds signed zeros, tiny and huge magnitudes, NaN, and Undefined with both signs. The
// function-local static builds it once for all loops.
const std::vector<Real>& Hostile() {
    static const std::vector<Real> values = {0, -0.0L, 1, -1, 1e-300L, 5e-9L, Undefined,
                                             -Undefined, 1e4000L, -1e4000L, NAN, 1e2000L};
    return values;
}

}  // namespace

// Results are discarded; the test passes if every call returns for every value.
TEST(Robustness, SpaceRoutines) {
    for (Real h : Hostile()) {
        SCOPED_TRACE(h);
        // Only x and z carry the hostile value, so y = 1 keeps the vector from being all zero when
        // h is 0.
        const TVec3 bad{h, 1, h}, zero{};
        const TPlaneCoef plane{h, 0, 1, h};
        (void)Normalize(bad);
        (void)IsParallel(bad, zero);
        (void)LineAngle(bad, {1, 0, 0});
        (void)PointLineDistance(bad, zero, bad);
        (void)PointOnSegment(bad, bad, zero);
        (void)PointOnHalfLine(zero, bad, bad);
        (void)PlanesIdentical(plane, {0, 0, h, 1});
        (void)IntersectLinePlane(bad, bad, plane);
        (void)IntersectLines(bad, zero, zero, bad);
        (void)IntersectLines(zero, zero, zero, zero);
        (void)IntersectPlanes(plane, {1, h, 0, 0});
        (void)IntersectLineCircle(bad, zero, zero, h, plane);
        (void)IntersectCirclesInView(bad, h, zero, 1, 0, 1);
        (void)SolveQuadratic(h, h, 1);
        // An augmented 2 x 3 system is written field by field, so h lands both among the
        // coefficients and on the right side.
        TMatrix m;
        m.rows = 2;
        m.cols = 3;
        m.m[0] = {h, 1, h};
        m.m[1] = {1, h, 0};
        (void)SolveLinearSystem(m, 2);
        (void)SolveCramer(m);
        // The same matrix is then widened to 5 x 5, the largest size Determinant accepts in
        // SolveTest, with h in the last diagonal place.
        m.rows = m.cols = 5;
        m.m[4][4] = h;
        (void)Determinant(m);
    }
}

TEST(Robustness, ConicRoutines) {
    const TConicCoef circle{1, 0, -1, 1, 0, -24};
    for (Real h : Hostile()) {
        SCOPED_TRACE(h);
        const TVec3 bad{h, h, 0};
        const TConicCoef q{h, 0.5L, h, 1, h, -1};
        (void)ConicSlope(q, h, 0);
        (void)ConicAxisAngle(q);
        (void)ConicCentre(q);
        (void)ConicsIdentical(q, circle);
        (void)EllipseFromFoci(bad, bad, 0, 1, h);
        (void)HyperbolaFromFoci(bad, {0, 0, 0}, 0, 2, h);
        (void)ParabolaFromFocus(bad, bad, {h, 0, 0}, 0, 1);
        (void)ParabolaFromFocus(bad, {1, 1, 0}, {1, 1, 0}, 0, 7);
        (void)RefineRoot({h, 1, 0, 0, 0}, -1, h, Eps);
        // Only the counts are checked: at most two points for a conic and a line, and at most four
        // for two conics.
        EXPECT_LE(IntersectConicLine(q, h, 1, h).count, 2);
        EXPECT_LE(IntersectConics(q, circle, 100, 0.02L).count, 4);
        (void)IntersectEllipseLine(bad, bad, h, {0, 0, 1, 0}, bad, {0, 0, 0});
        (void)IntersectEllipseLine({1, 1, 0}, {1, 1, 0}, 5, {0, 0, 1, 0}, {0, 0, 0}, {1, 0, 0});
    }
}

// Identical conics and conics sharing a line have a resultant that vanishes everywhere; the
// scan finds no change of sign and only the axis points remain, at most four.
TEST(Robustness, ConicsWithCommonComponents) {
    const TConicCoef circle{1, 0, -1, 1, 0, -24};
    EXPECT_LE(IntersectConics(circle, circle, 100, 0.02L).count, 4);
    const TConicCoef lines1{0, 0.5L, 0, 0, 0, 0};    // u*v = 0
    const TConicCoef lines2{0, 0.5L, 0, 0, -0.5L, 0};  // u*v - v = 0
    // Both pairs contain the line v = 0, so their common points form a whole line rather than
    // finitely many points.
    EXPECT_LE(IntersectConics(lines1, lines2, 100, 0.02L).count, 4);
}
