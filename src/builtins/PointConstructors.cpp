// Points and vectors: "bod" and "vektor".
#include "Constructors.h"

#include "CallPattern.h"
#include "core/Numeric.h"
#include "geometry/Vector.h"
#include "script/MessageIds.h"

namespace qv {
namespace {

// The coordinates (x, y, z) of arguments [first] … [first] + 2.
TVec3 CoordinatesAt(const TCombination& v, int first) {
    return {v.Number(first), v.Number(first + 1), v.Number(first + 2)};
}

// bod(ρ, x, y, z): the one coordinate given as "?" is solved from the plane's equation.
void PointInPlane(TCallPattern& call, const TCombination& v) {
    const TPlaneCoef& plane = v.Plane(0);
    TVec3 p = CoordinatesAt(v, 1);
    int missing = -1, unknowns = 0;
    for (int i = 0; i < 3; ++i)
        if (IsUndefined(Coord(p, i))) {
            missing = i;
            ++unknowns;
        }
    if (unknowns != 1) return call.Report(TMsg::PlaneNeedsOneUnknown);
    const Real n[3] = {plane.a, plane.b, plane.c};
    // A plane parallel to the missing axis fixes no value of it: no point, no message.
    if (n[missing] == 0) return;
    Real known = 0;
    bool first = true;
    for (int i = 0; i < 3; ++i) {
        if (i == missing) continue;
        known = first ? n[i] * Coord(p, i) : known + n[i] * Coord(p, i);
        first = false;
    }
    SetCoord(p, missing, -(known + plane.d) / n[missing]);
    call.MakePoint(p);
}

// bod(p, x, y, z): the one coordinate given fixes the point of the line; the two given as
// "?" follow from it.
void PointOnLine(TCallPattern& call, const TCombination& v) {
    const TLine& line = v.Line(0);
    TVec3 p = CoordinatesAt(v, 1);
    int unknowns = 0;
    for (int i = 0; i < 3; ++i) unknowns += IsUndefined(Coord(p, i)) ? 1 : 0;
    if (unknowns != 2) return call.Report(TMsg::LineNeedsTwoUnknowns);
    const TVec3 u = VecSub(line.p2, line.p1);
    bool found = false;
    Real t = 0;
    for (int i = 0; i < 3; ++i) {
        if (IsUndefined(Coord(p, i)) || Eq(Coord(u, i), 0)) continue;
        t = (Coord(p, i) - Coord(line.p1, i)) / Coord(u, i);
        found = true;
    }
    // The line runs across that coordinate: it does not tell where on the line.
    if (!found) return call.Report(TMsg::LineCoordinateUseless);
    call.MakePoint(VecAdd(line.p1, VecScale(u, t)));
}

// bod(x, y, z).
void PointFromCoordinates(TCallPattern& call, const TCombination& v) { call.MakePoint(CoordinatesAt(v, 0)); }

// bod(p, A, d): the points at distance d from A along the direction of p, forward first.
void PointsAlongLine(TCallPattern& call, const TCombination& v) {
    const TLine& line = v.Line(0);
    const TVec3 a = v.Point(1);
    const Real d = v.Number(2);
    const TVec3 unit = Normalize(VecSub(line.p2, line.p1)).v;
    call.MakePoint(VecAdd(a, VecScale(unit, d)));
    if (!Eq(d, 0)) call.MakePoint(VecSub(a, VecScale(unit, d)));
}

// bod(x, y): a point of the plan.
void PointInPlan(TCallPattern& call, const TCombination& v) { call.MakePoint({v.Number(0), v.Number(1), 0}); }

// bod(A, B): the point whose plan image is A and elevation image is B; both must lie on
// one ordinal line.
void PointFromImages(TCallPattern& call, const TCombination& v) {
    const TVec3 plan = v.Point(0), elevation = v.Point(1);
    if (!Eq(plan.x, elevation.x)) return call.Report(TMsg::ImagesOffOrdinal);
    call.MakePoint({plan.x, plan.y, elevation.z});
}

// bod(v).
void PointFromVector(TCallPattern& call, const TCombination& v) { call.MakePoint(v.Vector(0)); }

using namespace Accepts;

// The longest forms first; within a length, in the order they are tried.
const TForm PointForms[] = {
    {{Plane, Number, Number, Number}, PointInPlane},
    {{Line, Number, Number, Number}, PointOnLine},
    {{Number, Number, Number}, PointFromCoordinates},
    {{Line, Point, Number}, PointsAlongLine},
    {{Number, Number}, PointInPlan},
    {{Point, Point}, PointFromImages},
    {{Vector}, PointFromVector},
};

void VectorFromCoordinates(TCallPattern& call, const TCombination& v) {
    call.Make<TQVVector>().components = {v.Number(0), v.Number(1), v.Count() > 2 ? v.Number(2) : 0};
}

void VectorFromPoint(TCallPattern& call, const TCombination& v) {
    call.Make<TQVVector>().components = v.Point(0);
}

const TForm VectorForms[] = {
    {{Number, Number, Number}, VectorFromCoordinates},
    {{Number, Number}, VectorFromCoordinates},
    {{Point}, VectorFromPoint},
};

}  // namespace

TQVSRef BuiltinBod(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, PointForms, TMsg::NoPoint);
}

TQVSRef BuiltinVektor(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, VectorForms, TMsg::NoVector);
}

}  // namespace qv
