// "p": the intersection of two objects, one row of the table below per pair of kinds.
//
// Every pair of values (a from the first argument, b from the second) goes to the row of
// its kinds, in that order: only the listed combinations exist, so a line and a point meet
// only when the line comes first. A pair that does not meet gives the value nothing, so
// that the positions of the results stay aligned with the pairs; a few outcomes give no
// value at all (a point of a line's carrier outside its segment, parallel planes of a
// circle), as marked.
#include "Constructions.h"

#include <vector>

#include "CallPattern.h"
#include "LineTests.h"
#include "core/Numeric.h"
#include "geometry/Conic.h"
#include "geometry/ConicIntersect.h"
#include "geometry/Intersect.h"
#include "geometry/Plane.h"
#include "script/MessageIds.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// The placeholder of a pair that does not meet.
void MakeNothing(TCallPattern& call) { call.Make<TQVObject>(); }

void MakeCopy(TCallPattern& call, const TQVObject* object) { object->CloneInto(call.Result()); }

// The points of [pair]: its first, and its second when it differs (Eq); for a pair found
// with the same point twice, one.
template <class Keep>
void MakePointsOf(TCallPattern& call, const TPointPair& pair, Keep keep) {
    if (keep(pair.x1)) call.MakePoint(pair.x1);
    if (!PointsEqual(pair.x1, pair.x2) && keep(pair.x2)) call.MakePoint(pair.x2);
}

bool Always(TVec3) { return true; }

// --- points, lines and planes ----------------------------------------------------------

void PointPoint(TCallPattern& call, const TCombination& v) {
    if (PointsEqual(v.Point(0), v.Point(1))) MakeCopy(call, v[0]);
    else MakeNothing(call);
}

// A point of the line's carrier outside its segment or half-line gives no value.
void LinePoint(TCallPattern& call, const TCombination& v) {
    const TLine& line = v.Line(0);
    const TVec3 b = v.Point(1);
    if (!PointOnLine(b, line.p1, line.p2)) return MakeNothing(call);
    if (PassesKindTest(line, b)) call.MakePoint(b);
}

// Lines on one carrier give the first line again; a point counts when it lies on both.
void LineLine(TCallPattern& call, const TCombination& v) {
    const TLine& a = v.Line(0);
    const TLine& b = v.Line(1);
    const TPointPair meet = IntersectLines(a.p1, a.p2, b.p1, b.p2);
    if (!meet.found) return MakeNothing(call);
    if (!(meet.x1 == meet.x2)) {
        call.MakeLine(a.p1, a.p2, a.lineKind);
        return;
    }
    if (PassesKindTest(a, meet.x1) && PassesKindTest(b, meet.x1)) call.MakePoint(meet.x1);
    else MakeNothing(call);
}

void PlanePoint(TCallPattern& call, const TCombination& v) {
    if (PointInPlane(v.Point(1), v.Plane(0))) MakeCopy(call, v[1]);
    else MakeNothing(call);
}

// A line lying in the plane gives itself again.
void PlaneLine(TCallPattern& call, const TCombination& v) {
    const TLine& line = v.Line(1);
    const TPointPair meet = IntersectLinePlane(line.p1, line.p2, v.Plane(0));
    if (!meet.found) return MakeNothing(call);
    if (!(meet.x1 == meet.x2)) {
        call.MakeLine(line.p1, line.p2, line.lineKind);
        return;
    }
    if (PassesKindTest(line, meet.x1)) call.MakePoint(meet.x1);
    else MakeNothing(call);
}

// The same plane twice gives a copy of the first; IntersectPlanes says so with x1 == x2.
void PlanePlane(TCallPattern& call, const TCombination& v) {
    const TPointPair meet = IntersectPlanes(v.Plane(0), v.Plane(1));
    if (!meet.found) return MakeNothing(call);
    if (meet.x1 == meet.x2) MakeCopy(call, v[0]);
    else call.MakeLine(meet.x1, meet.x2, TLineKind::Full);
}

// --- circles and ellipses --------------------------------------------------------------

// The plane of the circle is not tested: a point of the sphere through it counts.
void CirclePoint(TCallPattern& call, const TCombination& v) {
    const auto& circle = v.As<TCircle>(0);
    const TVec3 b = v.Point(1);
    if (Eq(circle.radius, VecLength(VecSub(b, circle.centre)))) call.MakePoint(b);
    else MakeNothing(call);
}

void CircleLine(TCallPattern& call, const TCombination& v) {
    const auto& circle = v.As<TCircle>(0);
    const TLine& line = v.Line(1);
    const TPointPair meet = IntersectLineCircle(line.p1, Direction(line), circle.centre, circle.radius, circle.plane);
    if (!meet.found) return MakeNothing(call);
    MakePointsOf(call, meet, [&](TVec3 x) { return PassesKindTest(line, x); });
}

// The points of [circle] on the line common to its plane and [plane]; [keep] filters them.
// Parallel planes give no value. True when the planes meet in a line.
template <class Keep>
bool CircleOnCommonLine(TCallPattern& call, const TCircle& circle, const TPlaneCoef& plane, Keep keep) {
    const TPointPair common = IntersectPlanes(circle.plane, plane);
    if (!common.found || PointsEqual(common.x1, common.x2)) return false;
    const TPointPair meet = IntersectLineCircle(common.x1, VecSub(common.x2, common.x1), circle.centre,
                                                circle.radius, circle.plane);
    const bool made = meet.found && (keep(meet.x1) || keep(meet.x2));
    if (made) MakePointsOf(call, meet, keep);
    else MakeNothing(call);
    return true;
}

void CirclePlane(TCallPattern& call, const TCombination& v) {
    const auto& circle = v.As<TCircle>(0);
    if (PlanesIdentical(circle.plane, v.Plane(1))) return MakeCopy(call, v[0]);
    CircleOnCommonLine(call, circle, v.Plane(1), Always);
}

// The planes of projection in which two circles are intersected in their own coordinates.
struct TViewPlane {
    TPlaneCoef plane;
    int i, j;
};
constexpr TViewPlane ViewPlanes[] = {
    {HorizontalPlane, 0, 1},
    {FrontalPlane, 0, 2},
    {SidePlane, 1, 2},
};

// Circles in one plane of projection are solved in its coordinates (the kernel exchanges
// them when the centres share the first one). Circles in two general planes meet on the
// line common to the planes: only the points of the first circle there that also lie on
// the second count. Circles in one general plane, or in parallel ones, are refused.
void CircleCircle(TCallPattern& call, const TCombination& v) {
    const auto& first = v.As<TCircle>(0);
    const auto& second = v.As<TCircle>(1);
    if (SameCircle(first.centre, second.centre, first.radius, second.radius)) return MakeCopy(call, v[0]);
    for (const TViewPlane& view : ViewPlanes) {
        if (!PlanesIdentical(first.plane, view.plane) || !PlanesIdentical(second.plane, view.plane)) continue;
        const TPointPair meet =
            IntersectCirclesInView(first.centre, first.radius, second.centre, second.radius, view.i, view.j);
        if (meet.found) MakePointsOf(call, meet, Always);
        else MakeNothing(call);
        return;
    }
    const auto onSecond = [&](TVec3 x) { return Eq(VecLength(VecSub(x, second.centre)), second.radius); };
    if (PlanesIdentical(first.plane, second.plane) || !CircleOnCommonLine(call, first, second.plane, onSecond)) {
        call.Runtime().Report(TMsg::CirclesNotInView);
        MakeNothing(call);
    }
}

void EllipsePoint(TCallPattern& call, const TCombination& v) {
    const auto& ellipse = v.As<TEllipse>(0);
    const TVec3 b = v.Point(1);
    if (Eq(2 * ellipse.a, VecLength(VecSub(b, ellipse.f1)) + VecLength(VecSub(b, ellipse.f2)))) call.MakePoint(b);
    else MakeNothing(call);
}

// The kind of the line is not tested here.
void EllipseLine(TCallPattern& call, const TCombination& v) {
    const auto& ellipse = v.As<TEllipse>(0);
    const TLine& line = v.Line(1);
    const TPointPair meet = IntersectEllipseLine(ellipse.f1, ellipse.f2, ellipse.a, ellipse.plane, line.p1, Direction(line));
    if (meet.found) MakePointsOf(call, meet, Always);
    else MakeNothing(call);
}

// --- conic sections --------------------------------------------------------------------

// The second coordinate of a conic's own coordinates (x, j): z in a frontal plane, y in any
// other. Its points lie at -d in the remaining coordinate (the plane's constant term as it
// stands: planes of conics are written with the coefficient 1).
int SecondCoordinate(const TPlaneCoef& plane) { return IsFrontal(plane) ? 2 : 1; }

TVec3 ConicPointInSpace(const TPlaneCoef& plane, TVec3 uv) {
    const int j = SecondCoordinate(plane);
    TVec3 x;
    x.x = uv.x;
    SetCoord(x, j, uv.y);
    SetCoord(x, 3 - j, -plane.d);
    return x;
}

// The line is written in the conic's coordinates as U[j]*u - U.x*v - (P1.x*U[j] - P1[j]*U.x) = 0.
void ConicLine(TCallPattern& call, const TCombination& v) {
    const auto& conic = v.As<TQVConicSection>(0);
    const TLine& line = v.Line(1);
    if (!LineInPlane(line.p1, line.p2, conic.plane)) return call.Report(TMsg::LineNotInConicPlane);
    const int j = SecondCoordinate(conic.plane);
    const TVec3 u = Direction(line);
    const Real uj = Coord(u, j);
    const TConicPoints found =
        IntersectConicLine(conic.coef, uj, -u.x, -(line.p1.x * uj - Coord(line.p1, j) * u.x));
    if (found.count == 0) return MakeNothing(call);
    for (int k = 0; k < found.count; ++k) {
        const TVec3 x = ConicPointInSpace(conic.plane, found.points[static_cast<std::size_t>(k)]);
        if (PassesKindTest(line, x)) call.MakePoint(x);
    }
}

void ConicConic(TCallPattern& call, const TCombination& v) {
    const auto& first = v.As<TQVConicSection>(0);
    const auto& second = v.As<TQVConicSection>(1);
    if (ConicsIdentical(first.coef, second.coef)) return MakeCopy(call, v[0]);
    if (!PlanesIdentical(first.plane, second.plane)) return call.Report(TMsg::ConicsNotInOnePlane);
    const TQVSettings& settings = call.Runtime().Settings().QV;
    const TConicPoints found = IntersectConics(first.coef, second.coef, settings.MaxCoor, settings.SolveStep);
    if (found.count == 0) return MakeNothing(call);
    for (int k = 0; k < found.count; ++k)
        call.MakePoint(ConicPointInSpace(first.plane, found.points[static_cast<std::size_t>(k)]));
}

// --- polylines -------------------------------------------------------------------------

// The edge from vertex i to i + 1 of [polyline]; there is no closing edge.
struct TEdge {
    TVec3 a, b;
};
std::vector<TEdge> EdgesOf(const TPolyline& polyline) {
    std::vector<TEdge> edges;
    for (std::size_t i = 1; i < polyline.vertices.size(); ++i) edges.push_back({polyline.vertices[i - 1], polyline.vertices[i]});
    return edges;
}

// An edge meets the other carrier in a point that must lie on the edge and pass [onOther];
// an edge on the other carrier gives itself as a segment.
template <class OnOther>
void EdgeAgainst(TCallPattern& call, const TEdge& edge, TVec3 q1, TVec3 q2, OnOther onOther) {
    const TPointPair meet = IntersectLines(edge.a, edge.b, q1, q2);
    if (!meet.found) return;
    if (!(meet.x1 == meet.x2)) {
        call.MakeLine(edge.a, edge.b, TLineKind::Segment);
        return;
    }
    if (PointOnSegment(edge.a, edge.b, meet.x1) && onOther(meet.x1)) call.MakePoint(meet.x1);
}

// Polylines add one nothing only while the whole result of the call is still empty.
void NothingWhenEmpty(TCallPattern& call) {
    if (!call.MadeAny()) MakeNothing(call);
}

void PolylineLine(TCallPattern& call, const TCombination& v) {
    const TLine& line = v.Line(1);
    for (const TEdge& edge : EdgesOf(v.As<TPolyline>(0)))
        EdgeAgainst(call, edge, line.p1, line.p2, [&](TVec3 x) { return PassesKindTest(line, x); });
    NothingWhenEmpty(call);
}

void PolylinePolyline(TCallPattern& call, const TCombination& v) {
    const std::vector<TEdge> second = EdgesOf(v.As<TPolyline>(1));
    for (const TEdge& edge : EdgesOf(v.As<TPolyline>(0)))
        for (const TEdge& other : second)
            EdgeAgainst(call, edge, other.a, other.b, [&](TVec3 x) { return PointOnSegment(other.a, other.b, x); });
    NothingWhenEmpty(call);
}

using namespace Accepts;

// ORDER INTERSECTIONS: the first row whose kinds fit a pair applies.
const TForm IntersectionForms[] = {
    {{Point, Point}, PointPoint},
    {{Line, Point}, LinePoint},
    {{Line, Line}, LineLine},
    {{Plane, Point}, PlanePoint},
    {{Plane, Line}, PlaneLine},
    {{Plane, Plane}, PlanePlane},
    {{Circle, Point}, CirclePoint},
    {{Circle, Line}, CircleLine},
    {{Circle, Plane}, CirclePlane},
    {{Circle, Circle}, CircleCircle},
    {{Ellipse, Point}, EllipsePoint},
    {{Ellipse, Line}, EllipseLine},
    {{Conic, Line}, ConicLine},
    {{Polyline, Line}, PolylineLine},
    {{Polyline, Polyline}, PolylinePolyline},
    {{Conic, Conic}, ConicConic},
};

}  // namespace

TQVSRef BuiltinP(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, IntersectionForms, TMsg::BuiltinFailed);
}

}  // namespace qv
