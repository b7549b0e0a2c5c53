// Intersections of conics with lines and with each other, and of a line with a spatial ellipse.
#pragma once

#include <array>

#include "core/Real.h"
#include "geometry/Conic.h"
#include "geometry/Intersect.h"
#include "geometry/Plane.h"

namespace qv {

// Up to four points (u, v, 0) in the coordinates of a conic, in the order found.
struct TConicPoints {
    int count = 0;
    std::array<TVec3, 4> points{};
};

// The quartic r0 + r1*v + r2*v^2 + r3*v^3 + r4*v^4 as {r0, r1, r2, r3, r4}.
using TQuartic = std::array<Real, 5>;

// The value of the quartic [r] at [v] (Horner's rule).
Real QuarticValue(const TQuartic& r, Real v);

// A root of [r] in [[left], [right]], whose ends differ in SignEps, by regula falsi: stops
// when the bracket is no wider than [tolerance] or stops changing (a sample inside the
// SignEps dead zone ends it too). Undefined after 500 steps, or when the secant cannot be
// formed or gives no finite value.
Real RefineRoot(const TQuartic& r, Real left, Real right, Real tolerance);

// The points of the conic [q] on the line [a]*u + [b]*v + [c] = 0 in the same coordinates,
// at most two; the second only when it differs from the first (Eq). A line with a and b
// both ~0 is no line and gives none.
TConicPoints IntersectConicLine(const TConicCoef& q, Real a, Real b, Real c);

// The common points of the conics [q1] and [q2], at most four, distinct within Eq, in the
// order found. Conics with a mixed or linear term are solved through their resultant in v,
// scanned from -[maxCoor] to +[maxCoor] in steps of [solveStep] (sign changes, then the
// sign changes of its derivative for touching points), so roots outside that range, and
// two roots closer than one step, are not found; u comes from the first conic. Pure
// quadratic pairs (a12 = a13 = a23 = 0 in both) are solved in closed form. The points of
// q1 on the axes u = 0 and v = 0 that also lie on q2 are added in both cases. Points from
// the scan are polished by Newton's method on q1 = q2 = 0 (except where the curves touch),
// so that the two signs of u at a horizontal tangent of q1 fall together. Where q1 is
// linear in u (a11 ~ 0) or in v on the axis u = 0 (a22 ~ 0), the linear equation is
// solved. A step that is not positive or not finite skips the scan; more than 10^6
// samples widen the step so that the scan always ends.
TConicPoints IntersectConics(const TConicCoef& q1, const TConicCoef& q2, Real maxCoor,
                             Real solveStep);

// The line [p] + t*[u] against the ellipse with foci [f1], [f2] and semi-major axis [a]
// lying in [plane]: solved for the focal distance e = |X - f2| (the condition squared twice),
// the root with +sqrt first (the point nearer f2). A point counts only when it lies in the
// plane; a single point is returned twice. A line across the focal axis ((f2 - f1) . u ~ 0,
// or a cosine of the angle to the axis below 1e-3), and any line whose quadratic in e has
// only the coarse double root, is solved for t directly from |X - f2| = e(t) with the unit
// direction, the +sqrt root first; across the axis e = c/(4a) is fixed and there are no
// points when it is negative. No points either then when a ~ 0 or u = 0.
TPointPair IntersectEllipseLine(TVec3 f1, TVec3 f2, Real a, const TPlaneCoef& plane, TVec3 p,
                                TVec3 u);

}  // namespace qv
