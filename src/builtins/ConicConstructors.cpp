// Circles and conics: "kruz", "elipsa" and "hyperbola", "parabola", "kuzelosecka".
//
// A curve in a horizontal plane is kept as a conic section in the coordinates (x, y), one
// in a frontal plane as a conic section in (x, z); circles and ellipses in any other plane
// keep their own form. Hyperbolas and parabolas exist in the two principal planes only.
#include "Constructors.h"

#include "CallPattern.h"
#include "core/Numeric.h"
#include "geometry/Conic.h"
#include "geometry/Plane.h"
#include "geometry/Relations.h"
#include "geometry/Vector.h"
#include "script/MessageIds.h"

namespace qv {
namespace {

// The fixed texts of "elipsa" and "hyperbola", completed by the argument text and "'.".
constexpr const char* EllipsePointsCollinear = "Chyba v zadání elipsy - body leží na jedné přímce: '";
constexpr const char* EllipseFailed = "Chyba v zadání elipsy: '";

// The second coordinate of the principal plane [plane] lies in: 1 (y) for a horizontal
// plane, 2 (z) for a frontal one, 0 for any other plane.
int ViewCoordinateOf(const TPlaneCoef& plane) {
    if (IsHorizontal(plane)) return 1;
    if (IsFrontal(plane)) return 2;
    return 0;
}

void MakeConic(TCallPattern& call, const TConicCoef& coef, const TPlaneCoef& plane) {
    TQVConicSection& conic = call.Make<TQVConicSection>();
    conic.coef = coef;
    conic.plane = plane;
}

// kruz(ρ, S, r).
void CircleFromCentre(TCallPattern& call, const TCombination& v) {
    const TPlaneCoef& plane = v.Plane(0);
    const TVec3 centre = v.Point(1);
    const Real radius = v.Number(2);
    if (!PointInPlane(centre, plane)) return call.Report(TMsg::CentreNotInPlane);
    if (int j = ViewCoordinateOf(plane)) return MakeConic(call, EllipseFromFoci(centre, centre, 0, j, radius), plane);
    TCircle& circle = call.Make<TCircle>();
    circle.plane = plane;
    circle.centre = centre;
    circle.radius = radius;
}

bool IsHyperbolaCall(const TCallPattern& call) { return call.Name() == "hyperbola"; }

// The conic with foci [f1], [f2] and semi-axis [a] in [plane]: an ellipse needs a greater
// than half the focal distance, a hyperbola smaller.
void ConicFromFoci(TCallPattern& call, const TPlaneCoef& plane, TVec3 f1, TVec3 f2, Real a) {
    const bool hyperbola = IsHyperbolaCall(call);
    const TVec3 middle = VecScale(VecAdd(f1, f2), 0.5L);
    const Real half = VecLength(VecSub(f1, middle));
    if (hyperbola ? !(a < half) : !(a > half)) return call.Report(TMsg::SemiAxisAgainstFoci);
    if (!(a > 0) || Eq(a, 0) || !PointInPlane(f1, plane) || !PointInPlane(f2, plane))
        return call.Report(TMsg::FociOrSemiAxis);
    if (int j = ViewCoordinateOf(plane)) {
        const TConicCoef coef = hyperbola ? HyperbolaFromFoci(f1, f2, 0, j, a) : EllipseFromFoci(f1, f2, 0, j, a);
        return MakeConic(call, coef, plane);
    }
    // A hyperbola in a general plane has no form to be kept in: nothing, and no message.
    if (hyperbola) return;
    TEllipse& ellipse = call.Make<TEllipse>();
    ellipse.plane = plane;
    ellipse.f1 = f1;
    ellipse.f2 = f2;
    ellipse.a = a;
}

// elipsa(ρ, F1, F2, a).
void ConicFromPlaneAndFoci(TCallPattern& call, const TCombination& v) {
    ConicFromFoci(call, v.Plane(0), v.Point(1), v.Point(2), v.Number(3));
}

// elipsa(S, A, B): centre S, A the end of the axis the foci lie on, B giving the other
// semi-axis; the plane is the one of the three points.
void ConicFromCentreAndPoints(TCallPattern& call, const TCombination& v) {
    const TVec3 s = v.Point(0), a = v.Point(1), b = v.Point(2);
    const TVec3 u = VecSub(s, a), w = VecSub(s, b);
    if (IsParallel(u, w)) return call.ReportText(EllipsePointsCollinear + call.ArgumentText() + "'.");
    const TVec3 n = Cross(u, w);
    const TPlaneCoef plane{n.x, n.y, n.z, -Dot(n, s)};
    const Real major = VecLength(u), minor = VecLength(w);
    const Real e = sqrtl(fabsl(major * major - minor * minor));
    const TVec3 axis = Normalize(VecSub(a, s)).v;
    ConicFromFoci(call, plane, VecAdd(s, VecScale(axis, e)), VecSub(s, VecScale(axis, e)), major);
}

// parabola(ρ, F, d).
void ParabolaFromDirectrix(TCallPattern& call, const TCombination& v) {
    const TPlaneCoef& plane = v.Plane(0);
    const TVec3 focus = v.Point(1);
    const TLine& directrix = v.Line(2);
    if (PointOnLine(focus, directrix.p1, directrix.p2)) return call.Report(TMsg::FocusOnDirectrix);
    if (!PointInPlane(focus, plane) || !PointInPlane(directrix.p1, plane) || !PointInPlane(directrix.p2, plane))
        return call.Report(TMsg::ParabolaNotInPlane);
    const int j = ViewCoordinateOf(plane);
    if (!j) return call.Report(TMsg::ParabolaPlane);
    // A directrix without a direction in the view gives no curve.
    if (auto coef = ParabolaFromFocus(focus, directrix.p1, directrix.p2, 0, j)) MakeConic(call, *coef, plane);
}

// kuzelosecka(ρ, a11, a12, a13, a22, a23, a33): the coefficients kept as given, in a
// horizontal or frontal plane (whatever its d); any other plane is skipped.
void ConicFromCoefficients(TCallPattern& call, const TCombination& v) {
    const TPlaneCoef& plane = v.Plane(0);
    const TPlaneCoef direction{plane.a, plane.b, plane.c, 0};
    if (!PlanesIdentical(direction, HorizontalPlane) && !PlanesIdentical(direction, FrontalPlane)) return;
    MakeConic(call, {v.Number(1), v.Number(2), v.Number(3), v.Number(4), v.Number(5), v.Number(6)}, plane);
}

using namespace Accepts;

const TForm CircleForms[] = {
    {{Plane, Point, Number}, CircleFromCentre},
};

const TForm FociForms[] = {
    {{Plane, Point, Point, Number}, ConicFromPlaneAndFoci},
    {{Point, Point, Point}, ConicFromCentreAndPoints},
};

const TForm ParabolaForms[] = {
    {{Plane, Point, Line}, ParabolaFromDirectrix},
};

const TForm CoefficientForms[] = {
    {{Plane, Number, Number, Number, Number, Number, Number}, ConicFromCoefficients},
};

}  // namespace

TQVSRef BuiltinKruz(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, CircleForms, TMsg::NoCircle);
}

TQVSRef BuiltinElipsa(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern pattern(runtime, call);
    if (!pattern.ReadArguments(4)) return {};
    pattern.ApplyForms(FociForms);
    return pattern.FinishWithText(EllipseFailed + pattern.ArgumentText() + "'.");
}

TQVSRef BuiltinParabola(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, ParabolaForms, TMsg::NoParabola);
}

TQVSRef BuiltinKuzelosecka(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, CoefficientForms, TMsg::BuiltinFailed);
}

}  // namespace qv
