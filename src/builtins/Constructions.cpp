// Parallels, perpendiculars and tangents: "rovnobezka", "kolmice", "rovnobezna", "kolma"
// and "tecna".
#include "Constructions.h"

#include "CallPattern.h"
#include "LineTests.h"
#include "core/Numeric.h"
#include "geometry/Conic.h"
#include "geometry/Intersect.h"
#include "geometry/Plane.h"
#include "script/MessageIds.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// The fixed text of the box shown when a perpendicular cannot be made.
constexpr const char* PerpendicularFailed = "Kolmice: chyba.";

void MakeFullLine(TCallPattern& call, TVec3 p1, TVec3 p2) { call.MakeLine(p1, p2, TLineKind::Full); }

// --- rovnobezka ------------------------------------------------------------------------

// rovnobezka(ρ, p, d): the lines of ρ parallel to p on both sides at the distance d, the
// one towards U x n first. p need not lie in ρ. A line along the normal of ρ has no side
// within ρ, so it gives no lines.
void ParallelsInPlane(TCallPattern& call, const TCombination& v) {
    const TLine& p = v.Line(1);
    const Real d = v.Number(2);
    const TVec3 u = Direction(p);
    const TNormalized side = Normalize(Cross(u, PlaneNormal(v.Plane(0))));
    if (side.zero) return;
    const TVec3 shift = VecScale(side.v, d);
    const TVec3 a = VecAdd(p.p1, shift), b = VecSub(p.p1, shift);
    MakeFullLine(call, a, VecAdd(a, u));
    MakeFullLine(call, b, VecAdd(b, u));
}

// rovnobezka(p, A).
void ParallelThroughPoint(TCallPattern& call, const TCombination& v) {
    const TVec3 a = v.Point(1);
    MakeFullLine(call, a, VecAdd(a, Direction(v.Line(0))));
}

// --- kolmice ---------------------------------------------------------------------------

// kolmice(ρ, p, A): where ρ meets the plane through A across p. Its defining points are
// the two the intersection gives, not A; when there is no such line (the planes coincide
// or are parallel) the error box is shown and nothing is made.
void PerpendicularInPlane(TCallPattern& call, const TCombination& v) {
    const TPlaneCoef& plane = v.Plane(0);
    const TLine& p = v.Line(1);
    const TVec3 a = v.Point(2);
    if (!PointInPlane(p.p1, plane) || !PointInPlane(p.p2, plane) || !PointInPlane(a, plane))
        return call.Report(TMsg::NotInPlane);
    const TPointPair meet = IntersectPlanes(PlaneThroughPoint(Direction(p), a), plane);
    if (!meet.found || PointsEqual(meet.x1, meet.x2)) {
        call.ErrorBox(PerpendicularFailed);
        return;
    }
    MakeFullLine(call, meet.x1, meet.x2);
}

// kolmice(p, A): from A to its foot on p. A foot that is not one point (a line without a
// direction) gives the error box and nothing.
void PerpendicularToLine(TCallPattern& call, const TCombination& v) {
    const TLine& p = v.Line(0);
    const TVec3 a = v.Point(1);
    if (PointOnLine(a, p.p1, p.p2)) return call.Report(TMsg::PointOnLineNoPerpendicular);
    const TPointPair foot = IntersectLinePlane(p.p1, p.p2, PlaneThroughPoint(Direction(p), a));
    if (!foot.found || !PointsEqual(foot.x1, foot.x2)) {
        call.ErrorBox(PerpendicularFailed);
        return;
    }
    // Within the tolerance of the foot A still counts as a point of p.
    if (PointsEqual(a, foot.x1)) return call.Report(TMsg::PointOnLineNoPerpendicular);
    MakeFullLine(call, a, foot.x1);
}

// kolmice(ρ, A): the normal of ρ through A.
void NormalThroughPoint(TCallPattern& call, const TCombination& v) {
    const TVec3 a = v.Point(1);
    MakeFullLine(call, a, VecAdd(a, PlaneNormal(v.Plane(0))));
}

// --- rovnobezna, kolma -----------------------------------------------------------------

void MakePlane(TCallPattern& call, const TPlaneCoef& coef) { call.Make<TPlane>().coef = coef; }

// rovnobezna(ρ, A): the plane through A with the normal of ρ.
void ParallelPlane(TCallPattern& call, const TCombination& v) {
    MakePlane(call, PlaneThroughPoint(PlaneNormal(v.Plane(0)), v.Point(1)));
}

// kolma(p, A): the plane through A across p.
void PerpendicularPlane(TCallPattern& call, const TCombination& v) {
    MakePlane(call, PlaneThroughPoint(Direction(v.Line(0)), v.Point(1)));
}

// --- tecna -----------------------------------------------------------------------------

// tecna(k, T): T must lie on k, in the conic's coordinates (x, y) for a horizontal plane
// and (x, z) otherwise. The tangent runs along (1, slope) in those coordinates, or along
// the second axis where the slope is infinite.
void TangentAtPoint(TCallPattern& call, const TCombination& v) {
    const auto& conic = v.As<TQVConicSection>(0);
    const TVec3 t = v.Point(1);
    const int j = IsHorizontal(conic.plane) ? 1 : 2;
    if (!Eq(0, ConicValue(conic.coef, t.x, Coord(t, j)))) {
        call.Runtime().Report(TMsg::NotOnConic);
        return;
    }
    const Real slope = ConicSlope(conic.coef, t.x, Coord(t, j));
    TVec3 direction;
    if (IsUndefined(slope)) {
        SetCoord(direction, j, 1);
    } else {
        direction.x = 1;
        SetCoord(direction, j, slope);
    }
    MakeFullLine(call, t, VecAdd(t, direction));
}

using namespace Accepts;

const TForm ParallelLineForms[] = {
    {{Plane, Line, Number}, ParallelsInPlane},
    {{Line, Point}, ParallelThroughPoint},
};

const TForm PerpendicularLineForms[] = {
    {{Plane, Line, Point}, PerpendicularInPlane},
    {{Line, Point}, PerpendicularToLine},
    {{Plane, Point}, NormalThroughPoint},
};

const TForm ParallelPlaneForms[] = {
    {{Plane, Point}, ParallelPlane},
};

const TForm PerpendicularPlaneForms[] = {
    {{Line, Point}, PerpendicularPlane},
};

const TForm TangentForms[] = {
    {{Conic, Point}, TangentAtPoint},
};

}  // namespace

TQVSRef BuiltinRovnobezka(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, ParallelLineForms, TMsg::BuiltinFailed);
}

TQVSRef BuiltinKolmice(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, PerpendicularLineForms, TMsg::BuiltinFailed);
}

TQVSRef BuiltinRovnobezna(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, ParallelPlaneForms, TMsg::BuiltinFailed);
}

TQVSRef BuiltinKolma(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, PerpendicularPlaneForms, TMsg::BuiltinFailed);
}

TQVSRef BuiltinTecna(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, TangentForms, TMsg::BuiltinFailed);
}

}  // namespace qv
