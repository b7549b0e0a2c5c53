// Revolving and laying down points of a plane into a plane of projection, and the way back:
// "otoceni", "otoceniz", "sklopeni", "sklopeniz" for the plan (variant 1) and their "n"
// forms for the elevation (variant 2).
//
// In the view of the variant the in-view coordinates are (c, d) and the out-of-view one is
// e: (x, y) and z in the plan, (x, z) and y in the elevation. The axis o is meant to be a
// trace, a line of the plane of projection. An axis whose direction has no component in
// the view has no side to revolve to, so it gives no point.
#include "Transformations.h"

#include <cmath>
#include <optional>

#include "CallPattern.h"
#include "LineTests.h"
#include "core/Numeric.h"
#include "geometry/Intersect.h"
#include "geometry/Plane.h"
#include "script/MessageIds.h"

namespace qv {
namespace {

// The coordinates of a view: c and d in it, e out of it.
struct TViewAxes {
    int c, d, e;
};

TViewAxes AxesOf(const TCallPattern& call) {
    if (call.Variant() == 2) return {0, 2, 1};
    return {0, 1, 2};
}

// [x] with its coordinate e set to [value]: a point of the plane of projection for 0.
TVec3 WithOut(const TViewAxes& axes, TVec3 x, Real value = 0) {
    SetCoord(x, axes.e, value);
    return x;
}

// A copy of the point [object] at [position].
void MakeCopyAt(TCallPattern& call, const TQVObject* object, TVec3 position) {
    static_cast<TPoint&>(*object->CloneInto(call.Result())).position = position;
}

// Where a point stands against the axis in the view: the unit normal of the axis's image
// and the signed distance H of the point's image from it along that normal.
struct TAcrossAxis {
    TVec3 normal;  // n̂: (U[d], -U[c]) turned into the view, unit length
    Real h = 0;
};

// The normal n has n[c] = U[d], n[d] = -U[c], n[e] = 0; empty when it is ~0.
std::optional<TAcrossAxis> AcrossAxis(const TViewAxes& axes, const TLine& axis, TVec3 a) {
    const TVec3 u = Direction(axis);
    TVec3 n;
    SetCoord(n, axes.c, Coord(u, axes.d));
    SetCoord(n, axes.d, -Coord(u, axes.c));
    const TNormalized unit = Normalize(n);
    if (unit.zero) return std::nullopt;
    const Real nc = Coord(n, axes.c), nd = Coord(n, axes.d);
    const Real k = -(nc * Coord(axis.p1, axes.c) + nd * Coord(axis.p1, axes.d));
    const Real h = (nc * Coord(a, axes.c) + nd * Coord(a, axes.d) + k) / sqrtl(nc * nc + nd * nd);
    return TAcrossAxis{unit.v, h};
}

// otoceni(A, o): A revolves about o into the plane of projection, with the radius of its
// true distance from o, to both sides of the foot F = A - H·n̂: F + R·n̂ first.
void Revolve(TCallPattern& call, const TCombination& v) {
    const TViewAxes axes = AxesOf(call);
    const TLine& axis = v.Line(1);
    const TVec3 a = v.Point(0);
    const std::optional<TAcrossAxis> across = AcrossAxis(axes, axis, a);
    if (!across) return;
    const Real height = Coord(a, axes.e) - Coord(axis.p1, axes.e);
    const Real radius = sqrtl(across->h * across->h + height * height);
    const TVec3 foot = VecSub(a, VecScale(across->normal, across->h));
    MakeCopyAt(call, v[0], WithOut(axes, VecAdd(foot, VecScale(across->normal, radius))));
    MakeCopyAt(call, v[0], WithOut(axes, VecSub(foot, VecScale(across->normal, radius))));
}

// otoceniz(A0, ρ, o): the line of ρ across o through A0's circle of revolution meets o's
// image in the centre S; the points of that line at A0's distance from S, S + r·D̂ first.
void RevolveBack(TCallPattern& call, const TCombination& v) {
    const TViewAxes axes = AxesOf(call);
    const TVec3 a0 = v.Point(0);
    const TLine& axis = v.Line(2);
    const TPointPair across = IntersectPlanes(PlaneThroughPoint(Direction(axis), a0), v.Plane(1));
    if (!across.found || PointsEqual(across.x1, across.x2)) return;
    const TVec3 x1 = WithOut(axes, across.x1), x2 = WithOut(axes, across.x2);
    const TVec3 o1 = WithOut(axes, axis.p1), o2 = WithOut(axes, axis.p2);
    if (PointsEqual(x1, x2) || PointsEqual(o1, o2)) return;
    const TPointPair centre = IntersectLines(x1, x2, o1, o2);
    if (!centre.found || !(centre.x1 == centre.x2)) return;
    const TVec3 s = centre.x1;
    const TVec3 d = Normalize(VecSub(across.x2, across.x1)).v;
    const Real r = VecLength(VecSub(s, a0));
    MakeCopyAt(call, v[0], VecAdd(s, VecScale(d, r)));
    MakeCopyAt(call, v[0], VecSub(s, VecScale(d, r)));
}

// sklopeni(A, o): from the foot of A's image on o, A's own coordinate e is laid off to both
// sides, F + A[e]·n̂ first (its distance from the plane of projection, not from o).
void LayDown(TCallPattern& call, const TCombination& v) {
    const TViewAxes axes = AxesOf(call);
    const TVec3 a = v.Point(0);
    const std::optional<TAcrossAxis> across = AcrossAxis(axes, v.Line(1), a);
    if (!across) return;
    const TVec3 foot = VecSub(a, VecScale(across->normal, across->h));
    const Real distance = Coord(a, axes.e);
    MakeCopyAt(call, v[0], WithOut(axes, VecAdd(foot, VecScale(across->normal, distance))));
    MakeCopyAt(call, v[0], WithOut(axes, VecSub(foot, VecScale(across->normal, distance))));
}

// sklopeniz(A0, o): A0 goes back to its foot on o and rises there by its distance |H|
// from o; m[c] = -U[d], m[d] = U[c] is the in-view normal.
void RaiseBack(TCallPattern& call, const TCombination& v) {
    const TViewAxes axes = AxesOf(call);
    const TVec3 a0 = v.Point(0);
    const TLine& axis = v.Line(1);
    const TVec3 u = Direction(axis);
    TVec3 m;
    SetCoord(m, axes.c, -Coord(u, axes.d));
    SetCoord(m, axes.d, Coord(u, axes.c));
    const TNormalized unit = Normalize(m);
    if (unit.zero) return;
    const Real mc = Coord(m, axes.c), md = Coord(m, axes.d);
    const Real inView = sqrtl(Coord(u, axes.c) * Coord(u, axes.c) + Coord(u, axes.d) * Coord(u, axes.d));
    const Real h = (mc * Coord(a0, axes.c) + md * Coord(a0, axes.d) -
                    (mc * Coord(axis.p1, axes.c) + md * Coord(axis.p1, axes.d))) / inView;
    MakeCopyAt(call, v[0], WithOut(axes, VecSub(a0, VecScale(unit.v, h)), fabsl(h)));
}

using namespace Accepts;

const TForm RevolveForms[] = {
    {{Point, Line}, Revolve},
};

const TForm RevolveBackForms[] = {
    {{Point, Plane, Line}, RevolveBack},
};

const TForm LayDownForms[] = {
    {{Point, Line}, LayDown},
};

const TForm RaiseBackForms[] = {
    {{Point, Line}, RaiseBack},
};

}  // namespace

TQVSRef BuiltinOtoceni(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, RevolveForms, TMsg::BuiltinFailed);
}

TQVSRef BuiltinOtoceniz(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, RevolveBackForms, TMsg::BuiltinFailed);
}

TQVSRef BuiltinSklopeni(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, LayDownForms, TMsg::BuiltinFailed);
}

TQVSRef BuiltinSklopeniz(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, RaiseBackForms, TMsg::BuiltinFailed);
}

}  // namespace qv
