// Planes: "rovina".
#include "Constructors.h"

#include "CallPattern.h"
#include "core/Numeric.h"
#include "geometry/Relations.h"
#include "geometry/Vector.h"
#include "script/MessageIds.h"

namespace qv {
namespace {

bool IsZero(TVec3 v) { return PointsEqual(v, ZeroVector); }

void MakePlane(TCallPattern& call, TPlaneCoef coef) { call.Make<TPlane>().coef = coef; }

// The plane with normal [n] through [p].
void MakePlaneThrough(TCallPattern& call, TVec3 n, TVec3 p) { MakePlane(call, {n.x, n.y, n.z, -Dot(n, p)}); }

// rovina(a, b, c, d): a*x + b*y + c*z + d = 0; a normal ~0 gives no plane and no message.
void PlaneFromCoefficients(TCallPattern& call, const TCombination& v) {
    const TPlaneCoef coef{v.Number(0), v.Number(1), v.Number(2), v.Number(3)};
    if (Eq(coef.a, 0) && Eq(coef.b, 0) && Eq(coef.c, 0)) return;
    MakePlane(call, coef);
}

// rovina(p, q, r): the plane cutting the axes at p, q and r; "nek" (Undefined) for an axis
// the plane runs parallel to. The equation is x/p + y/q + z/r = 1 multiplied by K = p*q*r,
// the undefined intercepts counting as 1 in K.
void PlaneFromIntercepts(TCallPattern& call, const TCombination& v) {
    const Real p = v.Number(0), q = v.Number(1), r = v.Number(2);
    if (Eq(q, 0) || Eq(r, 0)) return;
    // Parallel to every axis: no plane at all.
    if (IsUndefined(p) && IsUndefined(q) && IsUndefined(r)) return;
    auto factor = [](Real x) { return IsUndefined(x) ? 1 : x; };
    const Real k = factor(p) * factor(q) * factor(r);
    TPlaneCoef coef;
    coef.a = IsUndefined(p) ? 0 : Eq(p, 0) ? 1 : k / p;
    coef.b = IsUndefined(q) ? 0 : k / q;
    coef.c = IsUndefined(r) ? 0 : k / r;
    coef.d = -k;
    MakePlane(call, coef);
}

// rovina(A, B, C). Two equal points count as lying on one line.
void PlaneThroughPoints(TCallPattern& call, const TCombination& v) {
    const TVec3 a = v.Point(0), b = v.Point(1), c = v.Point(2);
    const TVec3 u = VecSub(a, b), w = VecSub(a, c);
    if (IsZero(u) || IsZero(w) || IsParallel(u, w)) return call.Report(TMsg::PointsCollinear);
    MakePlaneThrough(call, Cross(u, w), a);
}

// rovina(p, A).
void PlaneThroughLineAndPoint(TCallPattern& call, const TCombination& v) {
    const TLine& line = v.Line(0);
    const TVec3 a = v.Point(1);
    const TVec3 u = VecSub(a, line.p1), w = VecSub(a, line.p2);
    if (IsZero(u) || IsZero(w) || IsParallel(u, w)) return call.Report(TMsg::PointOnLineNoPlane);
    MakePlaneThrough(call, Cross(u, w), a);
}

// rovina(p, q): the plane of two crossing or parallel lines; for skew lines, the plane
// through p parallel to q.
void PlaneThroughLines(TCallPattern& call, const TCombination& v) {
    const TLine& p = v.Line(0);
    const TLine& q = v.Line(1);
    const TVec3 u = VecSub(p.p1, p.p2), w = VecSub(q.p1, q.p2);
    // A line whose two points coincide has no direction to span a plane with.
    if (IsZero(u) || IsZero(w)) return;
    const bool parallel = IsParallel(u, w);
    if (parallel && PointOnLine(p.p1, q.p1, q.p2)) return call.Report(TMsg::LinesCoincide);
    const TVec3 n = parallel ? Cross(u, VecSub(q.p1, p.p1)) : Cross(u, w);
    MakePlaneThrough(call, n, p.p1);
}

using namespace Accepts;

const TForm PlaneForms[] = {
    {{Number, Number, Number, Number}, PlaneFromCoefficients},
    {{Number, Number, Number}, PlaneFromIntercepts},
    {{Point, Point, Point}, PlaneThroughPoints},
    {{Line, Point}, PlaneThroughLineAndPoint},
    {{Line, Line}, PlaneThroughLines},
};

}  // namespace

TQVSRef BuiltinRovina(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, PlaneForms, TMsg::NoPlane);
}

}  // namespace qv
