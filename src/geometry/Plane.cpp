// Planes: incidence, identity and the principal orientations.
#include "geometry/Plane.h"

#include "core/Numeric.h"
#include "geometry/Relations.h"
#include "geometry/Vector.h"

namespace qv {

TVec3 PlaneNormal(const TPlaneCoef& plane) { return {plane.a, plane.b, plane.c}; }

TPlaneCoef PlaneThroughPoint(TVec3 n, TVec3 p) { return {n.x, n.y, n.z, -Dot(n, p)}; }

// The residual is compared with Eq unscaled, so the tolerance in distance shrinks as the normal
// grows longer.
bool PointInPlane(TVec3 x, const TPlaneCoef& plane) {
    return Eq(0, plane.a * x.x + plane.b * x.y + plane.c * x.z + plane.d);
}

bool LineInPlane(TVec3 p1, TVec3 p2, const TPlaneCoef& plane) {
    return PointInPlane(p1, plane) && PointInPlane(p2, plane);
}

// Coefficients that agree term by term are accepted at once; otherwise the normals must be
// parallel and d is compared after scaling by the ratio of the normal lengths.
bool PlanesIdentical(const TPlaneCoef& p, const TPlaneCoef& q) {
    if (Eq(p.a, q.a) && Eq(p.b, q.b) && Eq(p.c, q.c) && Eq(p.d, q.d)) return true;
    TVec3 np = PlaneNormal(p), nq = PlaneNormal(q);
    if (!IsParallel(np, nq)) return false;
    Real lengthQ = VecLength(nq);
    // Parallel normals of which one has length 0 are both ~0: no plane to compare.
    if (lengthQ == 0) return false;
    Real k = VecLength(np) / lengthQ;
    return p.d == q.d * k;
}

// A horizontal plane has its normal along z, a frontal one along y, and a profile one along x.
bool IsHorizontal(const TPlaneCoef& plane) { return IsParallel(PlaneNormal(plane), {0, 0, 1}); }

bool IsFrontal(const TPlaneCoef& plane) { return IsParallel(PlaneNormal(plane), {0, 1, 0}); }

bool IsProfile(const TPlaneCoef& plane) { return IsParallel(PlaneNormal(plane), {1, 0, 0}); }

}  // namespace qv
