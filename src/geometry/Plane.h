// Planes a*x + b*y + c*z + d = 0: incidence, identity and the principal orientations.
#pragma once

#include "core/Real.h"

namespace qv {

// The plane a*x + b*y + c*z + d = 0; the normal (a, b, c) is not normalised.
struct TPlaneCoef {
    Real a = 0, b = 0, c = 0, d = 0;
};

// The horizontal, frontal and side planes of projection z = 0, y = 0, x = 0.
inline constexpr TPlaneCoef HorizontalPlane{0, 0, 1, 0};
inline constexpr TPlaneCoef FrontalPlane{0, 1, 0, 0};
inline constexpr TPlaneCoef SidePlane{1, 0, 0, 0};

// The normal (a, b, c) of [plane].
TVec3 PlaneNormal(const TPlaneCoef& plane);

// The plane with normal [n] through the point [p]: d = -(n . p).
TPlaneCoef PlaneThroughPoint(TVec3 n, TVec3 p);

// True when [x] satisfies the equation of [plane] within Eq (an absolute test on the
// unnormalised equation).
bool PointInPlane(TVec3 x, const TPlaneCoef& plane);

// True when both [p1] and [p2] lie in [plane].
bool LineInPlane(TVec3 p1, TVec3 p2, const TPlaneCoef& plane);

// True when all four coefficients of [p] and [q] agree within Eq, or when the normals are
// parallel and d of [p] equals d of [q] times |n_p| / |n_q| exactly. The same plane written
// with all signs flipped is therefore identical only within Eq; two zero normals are never
// identical unless all coefficients agree.
bool PlanesIdentical(const TPlaneCoef& p, const TPlaneCoef& q);

// True when the normal of [plane] is parallel to (0, 0, 1) (the plane is z = const).
bool IsHorizontal(const TPlaneCoef& plane);

// True when the normal of [plane] is parallel to (0, 1, 0) (the plane is y = const).
bool IsFrontal(const TPlaneCoef& plane);

// True when the normal of [plane] is parallel to (1, 0, 0) (the plane is x = const).
bool IsProfile(const TPlaneCoef& plane);

}  // namespace qv
