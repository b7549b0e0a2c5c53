// Intersections of lines, planes and circles in space.
#include "geometry/Intersect.h"

#include "core/Numeric.h"
#include "geometry/Relations.h"
#include "geometry/Solve.h"
#include "geometry/Vector.h"

namespace qv {

// A line lying in the plane is tested first, because it would also give s ~0 and be reported as
// parallel. Otherwise t solves n . (p1 + t*u) + d = 0: for the plane z = 1 (0, 0, 1, -1), p1 = (0,
// 0, 0) and p2 = (0, 0, 2), s = 2, t = 0.5 and x = (0, 0, 1).
TPointPair IntersectLinePlane(TVec3 p1, TVec3 p2, const TPlaneCoef& plane) {
    if (LineInPlane(p1, p2, plane)) return {true, p1, p2};
    TVec3 n = PlaneNormal(plane), u = VecSub(p2, p1);
    Real s = Dot(n, u);
    if (Eq(s, 0)) return {};
    Real t = -(plane.d + Dot(n, p1)) / s;
    TVec3 x = VecAdd(p1, VecScale(u, t));
    return {true, x, x};
}

TPointPair IntersectLines(TVec3 p1, TVec3 p2, TVec3 q1, TVec3 q2) {
    if (LinesIdentical(p1, p2, q1, q2)) return {true, p1, p2};
    TVec3 d1 = VecSub(p2, p1), d2 = VecSub(q2, q1);
    // Each row names the two coordinates solved and the third used to check the result.
    static constexpr int Pairs[3][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};  // i, j, third
    for (const auto& pair : Pairs) {
        int i = pair[0], j = pair[1], k = pair[2];
        bool rowIZero = Eq(Coord(d1, i), 0) && Eq(Coord(d2, i), 0);
        bool rowJZero = Eq(Coord(d1, j), 0) && Eq(Coord(d2, j), 0);
        // A coordinate that is ~0 in both directions makes a row of the 2x2 system zero, so it
        // could have no unique solution.
        if (rowIZero || rowJZero) continue;
        // s*d1 - t*d2 = q1 - p1 in the coordinates i and j.
        TMatrix m;
        m.rows = 2;
        m.cols = 3;
        m.m[0] = {Coord(d1, i), -Coord(d2, i), Coord(q1, i) - Coord(p1, i)};
        m.m[1] = {Coord(d1, j), -Coord(d2, j), Coord(q1, j) - Coord(p1, j)};
        TSolution sol = SolveCramer(m);
        if (sol.code != TSolveCode::Unique) continue;
        Real s = sol.x[0], t = sol.x[1];
        // Lines whose projections cross can still be skew in space; the third coordinate must
        // agree too.
        if (!Eq(Coord(p1, k) + s * Coord(d1, k), Coord(q1, k) + t * Coord(d2, k))) continue;
        TVec3 x = VecAdd(p1, VecScale(d1, s));
        return {true, x, x};
    }
    return {};
}

TPointPair IntersectPlanes(const TPlaneCoef& p, const TPlaneCoef& q) {
    if (PlanesIdentical(p, q)) return {true, ZeroVector, ZeroVector};
    TVec3 np = PlaneNormal(p), nq = PlaneNormal(q);
    TVec3 d = Cross(np, nq);
    if (PointsEqual(d, ZeroVector)) return {};
    // The coordinate in which d is non-zero is held fixed; the other two become i and j. For
    // example, d.x ~0 and d.y not ~0 give fixed = 1, i = 0, j = 2. The determinant of the 2x2
    // system in i and j is then that component of d, up to sign, so it is not ~0.
    int fixed = !Eq(d.x, 0) ? 0 : !Eq(d.y, 0) ? 1 : 2;
    int i = fixed == 0 ? 1 : 0, j = fixed == 2 ? 1 : 2;
    TMatrix m;
    m.rows = 2;
    m.cols = 3;
    m.m[0] = {Coord(np, i), Coord(np, j), -p.d};
    m.m[1] = {Coord(nq, i), Coord(nq, j), -q.d};
    TSolution sol = SolveLinearSystem(m, 2);
    if (sol.code != TSolveCode::Unique) return {};
    TVec3 x;
    SetCoord(x, i, sol.x[0]);
    SetCoord(x, j, sol.x[1]);
    return {true, x, VecAdd(x, d)};
}

TPointPair IntersectLineCircle(TVec3 p, TVec3 u, TVec3 c, Real r, const TPlaneCoef& plane) {
    TVec3 w = VecSub(p, c);
    // |w + t*u|^2 = r^2 as a quadratic in t; the roots are parameters along u.
    TRoots roots = SolveQuadratic(Dot(u, u), 2 * Dot(u, w), Dot(w, w) - r * r);
    if (!roots.found) return {};
    TVec3 x1 = VecAdd(p, VecScale(u, roots.x1)), x2 = VecAdd(p, VecScale(u, roots.x2));
    // The roots lie on the sphere of radius r about c; only those in the plane are on the circle.
    bool in1 = PointInPlane(x1, plane), in2 = PointInPlane(x2, plane);
    if (in1 && in2) return {true, x1, x2};
    if (in1) return {true, x1, x1};
    if (in2) return {true, x2, x2};
    return {};
}

namespace {

// The circles solved in coordinate [j] with the radical line divided by the difference of
// the centres in coordinate [i], which the caller has checked is not ~0.
TPointPair CirclesAlong(TVec3 c1, Real r1, TVec3 c2, Real r2, int i, int j) {
    Real c1i = Coord(c1, i), c1j = Coord(c1, j), c2i = Coord(c2, i), c2j = Coord(c2, j);
    Real di = c2i - c1i, dj = c2j - c1j;
    // Radical line: 2*di*u + 2*dj*v = k.
    Real k = c2i * c2i + c2j * c2j - c1i * c1i - c1j * c1j + r1 * r1 - r2 * r2;
    // u - c1i = (g - 2*dj*v) / (2*di); put into (u - c1i)^2 + (v - c1j)^2 = r1^2, times 4*di^2.
    Real g = k - 2 * di * c1i;
    // a, b and c are the coefficients after multiplying by 4*di^2, so di must not be ~0.
    Real a = 4 * (di * di + dj * dj);
    Real b = -4 * g * dj - 8 * di * di * c1j;
    Real c = g * g + 4 * di * di * (c1j * c1j - r1 * r1);
    TRoots roots = SolveQuadratic(a, b, c);
    if (!roots.found) return {};
    // Both points start as c1 so that the unsolved third coordinate is copied from it.
    TPointPair out{true, c1, c1};
    SetCoord(out.x1, j, roots.x1);
    SetCoord(out.x1, i, (k - 2 * roots.x1 * dj) / (2 * di));
    SetCoord(out.x2, j, roots.x2);
    SetCoord(out.x2, i, (k - 2 * roots.x2 * dj) / (2 * di));
    return out;
}

}  // namespace

TPointPair IntersectCirclesInView(TVec3 c1, Real r1, TVec3 c2, Real r2, int i, int j) {
    if (i < 0 || i > 2 || j < 0 || j > 2 || i == j) return {};
    // Centres that differ in i are solved with i as the divided coordinate; otherwise the roles of
    // i and j swap.
    if (!Eq(Coord(c2, i), Coord(c1, i))) return CirclesAlong(c1, r1, c2, r2, i, j);
    if (!Eq(Coord(c2, j), Coord(c1, j))) return CirclesAlong(c1, r1, c2, r2, j, i);
    return {};
}

}  // namespace qv
