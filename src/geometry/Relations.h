// Relations between points, directions, lines and circles: parallelism, incidence, angles.
#pragma once

#include "core/Real.h"

namespace qv {

// True when [u] and [v] are parallel (opposite directions count). A vector of length ~0 is
// parallel only to another such vector; otherwise u must equal k*v within Eq, with k taken
// from the last coordinate (x, y, z) in which v is not ~0.
bool IsParallel(TVec3 u, TVec3 v);

// The acute angle in [0, pi/2] between the directions [u] and [v] (radians); 0 when
// |u|*|v| is exactly 0.
Real LineAngle(TVec3 u, TVec3 v);

// Distance of the point [a] from the line p + t*u through [p] with direction [u]; for
// u = (0, 0, 0) the line is the single point p and the result is |a - p|.
Real PointLineDistance(TVec3 p, TVec3 u, TVec3 a);

// True when [x] lies on the line through [p1] and [p2]: always when p1 ~ p2 or x ~ p2;
// otherwise x + t*(p2 - p1) must reach p2 within Eq, with t taken from the last coordinate
// (z before y before x) in which the direction is not ~0.
bool PointOnLine(TVec3 x, TVec3 p1, TVec3 p2);

// True when [x] lies on the segment [p1] [p2]: collinear, and its parameter t (from the
// first coordinate in which p2 - p1 is not ~0; 0 if there is none) is in [0, 1] within Eq.
bool PointOnSegment(TVec3 p1, TVec3 p2, TVec3 x);

// True when [x] lies on the half-line from [p1] through [p2]: as PointOnSegment without
// the upper bound on t.
bool PointOnHalfLine(TVec3 p1, TVec3 p2, TVec3 x);

// True when the line [p1] [p2] and the line [q1] [q2] are the same line (both p1 and p2
// lie on q1 q2).
bool LinesIdentical(TVec3 p1, TVec3 p2, TVec3 q1, TVec3 q2);

// True when the centres [c1], [c2] agree within Eq per coordinate and the radii [r1], [r2]
// within Eq.
bool SameCircle(TVec3 c1, TVec3 c2, Real r1, Real r2);

}  // namespace qv
