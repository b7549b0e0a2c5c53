// The relations and measures of pairs of objects: "rovn", "odch", "v", "lezi" and "poloha",
// "polohan", "polohab". Each is a table of forms; every pair gives one number.
#include "Queries.h"

#include <cmath>

#include "CallPattern.h"
#include "LineTests.h"
#include "core/Numeric.h"
#include "geometry/Conic.h"
#include "geometry/Plane.h"
#include "script/MessageIds.h"

namespace qv {
namespace {

void MakeNumber(TCallPattern& call, Real value) { call.Make<TQVNumber>().value = value; }
void MakeTruth(TCallPattern& call, bool value) { MakeNumber(call, BoolToReal(value)); }

// The directions a pair of vectors, lines or planes is compared by: the vectors
// themselves, the lines' directions, the planes' normals.
TVec3 DirectionOf(const TQVObject* object) {
    if (const auto* vector = ObjectCast<TQVVector>(object)) return vector->components;
    if (const auto* line = ObjectCast<TLine>(object)) return Direction(*line);
    if (const auto* plane = ObjectCast<TPlane>(object)) return PlaneNormal(plane->coef);
    return ZeroVector;
}

// --- rovn ------------------------------------------------------------------------------

// Two vectors, two lines or two planes: their directions or normals are parallel.
void DirectionsParallel(TCallPattern& call, const TCombination& v) {
    MakeTruth(call, IsParallel(DirectionOf(v[0]), DirectionOf(v[1])));
}

// A plane and a line: the line runs across the normal.
void LineParallelToPlane(TCallPattern& call, const TCombination& v) {
    MakeTruth(call, Eq(0, Dot(PlaneNormal(v.Plane(0)), Direction(v.Line(1)))));
}

// --- odch ------------------------------------------------------------------------------

// The acute angle of the two directions; for a plane and a line that of the normal and the
// line.
void AngleOfDirections(TCallPattern& call, const TCombination& v) {
    MakeNumber(call, LineAngle(DirectionOf(v[0]), DirectionOf(v[1])));
}

// --- v ---------------------------------------------------------------------------------

void PointDistance(TCallPattern& call, const TCombination& v) {
    MakeNumber(call, VecLength(VecSub(v.Point(0), v.Point(1))));
}

void LinePointDistance(TCallPattern& call, const TCombination& v) {
    const TLine& line = v.Line(0);
    MakeNumber(call, PointLineDistance(line.p1, Direction(line), v.Point(1)));
}

void PlanePointDistance(TCallPattern& call, const TCombination& v) {
    const TPlaneCoef& plane = v.Plane(0);
    const TVec3 a = v.Point(1);
    const Real normal = VecLength(PlaneNormal(plane));
    // A plane without a normal has no distances.
    if (normal == 0) return;
    MakeNumber(call, fabsl(Dot(PlaneNormal(plane), a) + plane.d) / normal);
}

void VectorLength(TCallPattern& call, const TCombination& v) { MakeNumber(call, VecLength(v.Vector(0))); }

// --- lezi ------------------------------------------------------------------------------

void PointOnLineObject(TCallPattern& call, const TCombination& v) {
    MakeTruth(call, LiesOn(v.Line(0), v.Point(1)));
}

void PointOnPolyline(TCallPattern& call, const TCombination& v) {
    const auto& vertices = v.As<TPolyline>(0).vertices;
    const TVec3 x = v.Point(1);
    bool on = false;
    for (std::size_t i = 1; i < vertices.size() && !on; ++i) on = PointOnSegment(vertices[i - 1], vertices[i], x);
    MakeTruth(call, on);
}

void PointInPlaneObject(TCallPattern& call, const TCombination& v) {
    MakeTruth(call, PointInPlane(v.Point(1), v.Plane(0)));
}

void LineInPlaneObject(TCallPattern& call, const TCombination& v) {
    const TLine& line = v.Line(1);
    MakeTruth(call, LineInPlane(line.p1, line.p2, v.Plane(0)));
}

// The plane of the circle is not tested: a point of the sphere through it counts.
void PointOnCircle(TCallPattern& call, const TCombination& v) {
    const auto& circle = v.As<TCircle>(0);
    MakeTruth(call, Eq(circle.radius, VecLength(VecSub(v.Point(1), circle.centre))));
}

void PointOnEllipse(TCallPattern& call, const TCombination& v) {
    const auto& ellipse = v.As<TEllipse>(0);
    const TVec3 x = v.Point(1);
    MakeTruth(call, Eq(2 * ellipse.a, VecLength(VecSub(x, ellipse.f1)) + VecLength(VecSub(x, ellipse.f2))));
}

void PointOnConic(TCallPattern& call, const TCombination& v) {
    const auto& conic = v.As<TQVConicSection>(0);
    const TVec3 x = v.Point(1);
    bool on = false;
    if (PointInPlane(x, conic.plane)) {
        if (IsHorizontal(conic.plane)) on = Eq(0, ConicValue(conic.coef, x.x, x.y));
        else if (IsFrontal(conic.plane)) on = Eq(0, ConicValue(conic.coef, x.x, x.z));
    }
    MakeTruth(call, on);
}

// --- poloha ----------------------------------------------------------------------------

// The coordinates (i, j) of the view of variant 1 (plan), 2 (elevation) or 3 (side view).
struct TViewPair {
    int i, j;
};
TViewPair ViewOf(const TCallPattern& call) {
    switch (call.Variant()) {
    case 2: return {0, 2};
    case 3: return {1, 2};
    default: return {0, 1};
    }
}

// Zero when A's image lies on the line's image; the sign tells the side. Not normalised,
// so it grows with the length of the line's defining segment.
void LinePosition(TCallPattern& call, const TCombination& v) {
    const auto [i, j] = ViewOf(call);
    const TLine& line = v.Line(0);
    const TVec3 u = Direction(line), a = v.Point(1);
    MakeNumber(call, Coord(u, j) * (Coord(a, i) - Coord(line.p1, i)) - Coord(u, i) * (Coord(a, j) - Coord(line.p1, j)));
}

// The value of the plane's equation, the same in every view.
void PlanePosition(TCallPattern& call, const TCombination& v) {
    const TPlaneCoef& plane = v.Plane(0);
    MakeNumber(call, Dot(PlaneNormal(plane), v.Point(1)) + plane.d);
}

void ConicPosition(TCallPattern& call, const TCombination& v) {
    const auto [i, j] = ViewOf(call);
    const TVec3 a = v.Point(1);
    MakeNumber(call, ConicValue(v.As<TQVConicSection>(0).coef, Coord(a, i), Coord(a, j)));
}

using namespace Accepts;

const TForm ParallelForms[] = {
    {{Vector, Vector}, DirectionsParallel},
    {{Line, Line}, DirectionsParallel},
    {{Plane, Line}, LineParallelToPlane},
    {{Plane, Plane}, DirectionsParallel},
};

const TForm AngleForms[] = {
    {{Vector, Vector}, AngleOfDirections},
    {{Line, Line}, AngleOfDirections},
    {{Plane, Line}, AngleOfDirections},
    {{Plane, Plane}, AngleOfDirections},
};

const TForm DistanceForms[] = {
    {{Point, Point}, PointDistance},
    {{Line, Point}, LinePointDistance},
    {{Plane, Point}, PlanePointDistance},
    {{Vector}, VectorLength},
};

const TForm IncidenceForms[] = {
    {{Line, Point}, PointOnLineObject},
    {{Polyline, Point}, PointOnPolyline},
    {{Plane, Point}, PointInPlaneObject},
    {{Plane, Line}, LineInPlaneObject},
    {{Circle, Point}, PointOnCircle},
    {{Ellipse, Point}, PointOnEllipse},
    {{Conic, Point}, PointOnConic},
};

const TForm PositionForms[] = {
    {{Line, Point}, LinePosition},
    {{Plane, Point}, PlanePosition},
    {{Plane, Line}, LineInPlaneObject},
    {{Conic, Point}, ConicPosition},
};

}  // namespace

TQVSRef BuiltinRovn(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, ParallelForms, TMsg::BuiltinFailed);
}

TQVSRef BuiltinOdch(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, AngleForms, TMsg::BuiltinFailed);
}

TQVSRef BuiltinV(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, DistanceForms, TMsg::BuiltinFailed);
}

TQVSRef BuiltinLezi(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, IncidenceForms, TMsg::BuiltinFailed);
}

TQVSRef BuiltinPoloha(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, PositionForms, TMsg::BuiltinFailed);
}

}  // namespace qv
