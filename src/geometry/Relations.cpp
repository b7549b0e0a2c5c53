// Relations between points, directions, lines and circles.
#include "geometry/Relations.h"

#include <cmath>

#include "core/Numeric.h"
#include "geometry/Vector.h"

namespace qv {

bool IsParallel(TVec3 u, TVec3 v) {
    if (PointsEqual(u, ZeroVector) || PointsEqual(v, ZeroVector)) return PointsEqual(u, v);
    int last = -1;
    for (int i = 0; i < 3; ++i)
        if (!Eq(Coord(v, i), 0)) last = i;
    if (last < 0) return false;
    Real k = Coord(u, last) / Coord(v, last);
    return PointsEqual(u, VecScale(v, k));
}

Real LineAngle(TVec3 u, TVec3 v) {
    Real lengths = VecLength(u) * VecLength(v);
    if (lengths == 0) return 0;
    Real ratio = fabsl(Dot(u, v)) / lengths;
    // Rounding can push the ratio of parallel directions just above 1, outside acos.
    if (ratio > 1) ratio = 1;
    return acosl(ratio);
}

Real PointLineDistance(TVec3 p, TVec3 u, TVec3 a) {
    Real uu = Dot(u, u);
    if (uu == 0) return VecLength(VecSub(a, p));
    Real t = Dot(VecSub(a, p), u) / uu;
    TVec3 foot = VecAdd(p, VecScale(u, t));
    return VecLength(VecSub(a, foot));
}

bool PointOnLine(TVec3 x, TVec3 p1, TVec3 p2) {
    if (PointsEqual(p1, p2) || PointsEqual(x, p2)) return true;
    TVec3 u = VecSub(p2, p1);
    Real t = 0;
    for (int i = 0; i < 3; ++i)
        if (!Eq(Coord(u, i), 0)) t = (Coord(p2, i) - Coord(x, i)) / Coord(u, i);
    return PointsEqual(VecAdd(x, VecScale(u, t)), p2);
}

namespace {

// The parameter of [x] along [p1] [p2]: 0 at p1, 1 at p2, read from the first coordinate
// in which the direction is not ~0; 0 when there is none.
Real SegmentParameter(TVec3 p1, TVec3 p2, TVec3 x) {
    TVec3 u = VecSub(p2, p1), v = VecSub(x, p1);
    for (int i = 0; i < 3; ++i)
        if (!Eq(Coord(u, i), 0)) return Coord(v, i) / Coord(u, i);
    return 0;
}

}  // namespace

bool PointOnSegment(TVec3 p1, TVec3 p2, TVec3 x) {
    Real t = SegmentParameter(p1, p2, x);
    // Collinearity is asked as "p1 on the line p2 x", which also holds when x is p1 or p2.
    return PointOnLine(p1, p2, x) && (t >= 0 || Eq(t, 0)) && (t <= 1 || Eq(t, 1));
}

bool PointOnHalfLine(TVec3 p1, TVec3 p2, TVec3 x) {
    Real t = SegmentParameter(p1, p2, x);
    return PointOnLine(p1, p2, x) && (t >= 0 || Eq(t, 0));
}

bool LinesIdentical(TVec3 p1, TVec3 p2, TVec3 q1, TVec3 q2) {
    return PointOnLine(p1, q1, q2) && PointOnLine(p2, q1, q2);
}

bool SameCircle(TVec3 c1, TVec3 c2, Real r1, Real r2) {
    return PointsEqual(c1, c2) && Eq(r1, r2);
}

}  // namespace qv
