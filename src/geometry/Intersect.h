// Intersections of lines, planes and circles in space, and the plane through a point.
#pragma once

#include "core/Real.h"
#include "geometry/Plane.h"

namespace qv {

// Up to two points of an intersection; [found] is false when there is none. A single point
// is returned as x1 == x2.
struct TPointPair {
    bool found = false;
    TVec3 x1, x2;
};

// The line [p1] [p2] against [plane]: a line lying in the plane gives its own p1 and p2; a
// line parallel to it (n . (p2 - p1) ~ 0) gives nothing; otherwise the one point twice.
TPointPair IntersectLinePlane(TVec3 p1, TVec3 p2, const TPlaneCoef& plane);

// The line [p1] [p2] against the line [q1] [q2]: identical lines give p1 and p2; otherwise
// p1 + s*(p2 - p1) = q1 + t*(q2 - q1) is solved by Cramer's rule in the coordinate pairs
// (x, y), (x, z), (y, z), skipping a pair in which one coordinate is ~0 in both directions,
// and the first pair whose unique solution also agrees in the third coordinate (Eq) gives
// the point twice. Skew and parallel lines give nothing.
TPointPair IntersectLines(TVec3 p1, TVec3 p2, TVec3 q1, TVec3 q2);

// The common line of [p] and [q]: identical planes give found with x1 = x2 = (0, 0, 0),
// which callers read as "the planes coincide"; parallel planes give nothing; otherwise x1
// is the point with x (else y, else z) = 0 and x2 = x1 + n_p x n_q.
TPointPair IntersectPlanes(const TPlaneCoef& p, const TPlaneCoef& q);

// The line [p] + t*[u] against the circle of centre [c] and radius [r] lying in [plane]:
// the points at distance r from c that also lie in the plane. One point is returned twice;
// no real root, or no point in the plane, gives nothing.
TPointPair IntersectLineCircle(TVec3 p, TVec3 u, TVec3 c, Real r, const TPlaneCoef& plane);

// Two circles ([c1], [r1]) and ([c2], [r2]) in a plane parallel to the coordinate plane of
// the coordinates [i] and [j] (0 = x, 1 = y, 2 = z, distinct). Only coordinates i and j are
// solved; the third is copied from c1. The radical line is put into the first circle and
// the quadratic solved in coordinate j (x1 takes the root with +sqrt). When the centres
// agree in coordinate i within Eq, i and j swap roles; when they agree in both (concentric
// circles) there is nothing. Nothing also for invalid i, j or no real root. The points are
// those of the first circle; callers check them against the second.
TPointPair IntersectCirclesInView(TVec3 c1, Real r1, TVec3 c2, Real r2, int i, int j);

}  // namespace qv
