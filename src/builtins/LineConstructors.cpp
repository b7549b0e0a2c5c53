// Lines, half-lines and segments: "primka", "poloprimka" and "usecka", one handler.
#include "Constructors.h"

#include "CallPattern.h"
#include "core/Numeric.h"
#include "geometry/Intersect.h"
#include "geometry/Plane.h"
#include "geometry/Vector.h"
#include "script/MessageIds.h"

namespace qv {
namespace {

// The fixed text of the box shown when a perpendicular cannot be made.
constexpr const char* PerpendicularFailed = "Kolmice: chyba.";

// The extent of the lines this call makes, from the name it was called by.
TLineKind KindCalled(const TCallPattern& call) {
    if (call.Name() == "usecka") return TLineKind::Segment;
    if (call.Name() == "poloprimka") return TLineKind::HalfLine;
    return TLineKind::Full;
}

void MakeCalledLine(TCallPattern& call, TVec3 p1, TVec3 p2) { call.MakeLine(p1, p2, KindCalled(call)); }

// primka(ρ, p, A, α): the lines of ρ through A at the angle α (radians) to p. Multiples of
// a right angle are recognised exactly, so that tan is never taken of them: a multiple of
// π gives the parallel, an odd multiple of π/2 the perpendicular, anything else the two
// lines turned by +α and -α.
void LinesAtAngle(TCallPattern& call, const TCombination& v) {
    const TPlaneCoef& plane = v.Plane(0);
    const TLine& p = v.Line(1);
    const TVec3 a = v.Point(2);
    const Real alpha = v.Number(3);
    if (!LineInPlane(p.p1, p.p2, plane)) return call.Report(TMsg::LineNotInPlane);
    const TVec3 u = VecSub(p.p2, p.p1);
    const TNormalized uUnit = Normalize(u);
    const TVec3 wUnit = Normalize(Cross(u, PlaneNormal(plane))).v;
    const Real rightAngles = alpha / (Pi / 2), halfTurns = alpha / Pi;
    const bool rightAngleMultiple = rightAngles == truncl(rightAngles);
    if (rightAngleMultiple && halfTurns != truncl(halfTurns)) {
        // The perpendicular: where ρ meets the plane through A across p. Its defining
        // points are the two the intersection gives, not A.
        const TPointPair meet = IntersectPlanes(plane, PlaneThroughPoint(u, a));
        if (!meet.found || PointsEqual(meet.x1, meet.x2)) {
            call.ErrorBox(PerpendicularFailed);
            return;
        }
        return MakeCalledLine(call, meet.x1, meet.x2);
    }
    // A line without a direction gives no angle: the lines through A would be single points.
    if (uUnit.zero) return;
    if (rightAngleMultiple) return MakeCalledLine(call, a, VecAdd(a, uUnit.v));
    const TVec3 turn = VecScale(wUnit, tanl(alpha));
    MakeCalledLine(call, a, VecAdd(a, VecAdd(uUnit.v, turn)));
    MakeCalledLine(call, a, VecAdd(a, VecSub(uUnit.v, turn)));
}

// primka(A, B).
void LineThroughPoints(TCallPattern& call, const TCombination& v) {
    const TVec3 a = v.Point(0), b = v.Point(1);
    if (PointsEqual(a, b)) return call.Report(TMsg::PointsCoincide);
    MakeCalledLine(call, a, b);
}

// primka(A, v): from A in the direction v.
void LineFromDirection(TCallPattern& call, const TCombination& v) {
    const TVec3 a = v.Point(0), direction = v.Vector(1);
    if (PointsEqual(direction, ZeroVector)) return call.Report(TMsg::ZeroDirection);
    MakeCalledLine(call, a, VecAdd(a, direction));
}

// primka(p, q): the line whose plan image is p and elevation image is q. Its points are
// those of p, lifted to the heights q has above them.
void LineFromImages(TCallPattern& call, const TCombination& v) {
    const TLine& plan = v.Line(0);
    const TLine& elevation = v.Line(1);
    const TVec3 d = VecSub(elevation.p2, elevation.p1);
    // An elevation image across the ground line gives no height for a given x.
    if (d.x == 0) return;
    TVec3 p1 = plan.p1, p2 = plan.p2;
    p1.z = elevation.p1.z + ((p1.x - elevation.p1.x) / d.x) * d.z;
    p2.z = elevation.p1.z + ((p2.x - elevation.p1.x) / d.x) * d.z;
    MakeCalledLine(call, p1, p2);
}

// primka(p): a new line on the points of p, of the extent called ("usecka" of a full line
// gives its segment).
void LineFromLine(TCallPattern& call, const TCombination& v) {
    const TLine& line = v.Line(0);
    MakeCalledLine(call, line.p1, line.p2);
}

using namespace Accepts;

const TForm LineForms[] = {
    {{Plane, Line, Point, Number}, LinesAtAngle},
    {{Point, Point}, LineThroughPoints},
    {{Point, Vector}, LineFromDirection},
    {{Line, Line}, LineFromImages},
    {{Line}, LineFromLine},
};

}  // namespace

TQVSRef BuiltinPrimka(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, LineForms, TMsg::NoLine);
}

}  // namespace qv
