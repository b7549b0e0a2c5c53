// The members of a conic section ("S", "typ", the axes, foci and vertices from its normal
// forms) and the images of conics and circles in the plan and the elevation.
#include <cmath>
#include <string>
#include <utility>

#include "core/Numeric.h"
#include "geometry/Conic.h"
#include "geometry/Plane.h"
#include "geometry/Vector.h"
#include "script/OperatorTables.h"

namespace qv {

namespace {

// A point (u, v) of the conic's plane in space: the plane's constant term, negated, is the
// fixed coordinate (z for a horizontal plane, y for a frontal one).
TVec3 ToSpace(const TQVConicSection& conic, Real u, Real v) {
    Real fixed = -conic.plane.d;
    return IsFrontal(conic.plane) ? TVec3{u, fixed, v} : TVec3{u, v, fixed};
}

// The full line of the conic's plane through (u, v) in the direction (du, dv).
void AddPlaneLine(TQVS& out, const TQVConicSection& conic, Real u, Real v, Real du, Real dv) {
    AddLine(out, ToSpace(conic, u, v), ToSpace(conic, u + du, v + dv), TLineKind::Full);
}

// The determinant of the symmetric 3 x 3 matrix of [q].
Real BigDeterminant(const TConicCoef& q) {
    return q.a11 * (q.a22 * q.a33 - q.a23 * q.a23) - q.a12 * (q.a12 * q.a33 - q.a23 * q.a13)
         + q.a13 * (q.a12 * q.a23 - q.a22 * q.a13);
}

// Every coefficient of [q] times [k].
TConicCoef Scaled(const TConicCoef& q, Real k) {
    return {q.a11 * k, q.a12 * k, q.a13 * k, q.a22 * k, q.a23 * k, q.a33 * k};
}

// The turn that takes the axes of [q] to the coordinate axes. Where the axis angle is
// undefined (a11 ~ a22), a12 ~ 0 means the axes already lie along u and v, and otherwise the
// true angle is 45 degrees (a12 * cos 2θ = 0); the undefined value itself would be garbage.
Real TurnAngle(const TConicCoef& q) {
    Real theta = ConicAxisAngle(q);
    if (!IsUndefined(theta)) return theta;
    return Eq(q.a12, 0) ? 0 : Pi / 4;
}

// The members of an ellipse or a hyperbola (dd not ~0); false for another name.
bool CentralMember(TQVS& out, const TQVConicSection& conic, Real dd, const std::string& name) {
    static constexpr const char* Names[] = {"a", "b", "e", "A", "B", "C", "D", "F", "G", "h", "v"};
    bool known = false;
    for (const char* n : Names) known = known || name == n;
    if (!known) return false;

    const TConicCoef& q = conic.coef;
    TVec3 centre = ConicCentre(q).centre;
    Real theta = TurnAngle(q);
    TConicCoef normal = ConicRotate(q, theta);
    // The centre as seen from the turned axes (ConicRotate turns the curve by -θ).
    Real c = cosl(theta), s = sinl(theta);
    normal = ConicTranslate(normal, c * centre.x + s * centre.y, -s * centre.x + c * centre.y);
    // Any multiple of the equation is the same conic. With the constant term made negative
    // (as the constructors write it), the focal axis is the u axis exactly when an ellipse
    // has a11 <= a22 and a hyperbola a11 >= a22; otherwise turn a quarter more.
    if (normal.a33 > 0) normal = Scaled(normal, -1);
    if ((dd > 0 && normal.a11 > normal.a22) || (dd < 0 && normal.a11 < normal.a22)) {
        normal = ConicRotate(normal, Pi / 2);
        theta += Pi / 2;
    }
    Real a = sqrtl(fabsl(normal.a33 / normal.a11));
    Real b = sqrtl(fabsl(normal.a33 / normal.a22));
    Real e = dd > 0 ? sqrtl(fabsl(a * a - b * b)) : sqrtl(a * a + b * b);
    Real fu = cosl(theta), fv = sinl(theta);                         // along the focal axis
    Real gu = cosl(theta + Pi / 2), gv = sinl(theta + Pi / 2);       // across it
    auto along = [&](Real k, Real du, Real dv) {
        AddPoint(out, ToSpace(conic, centre.x + k * du, centre.y + k * dv));
    };

    if (name == "a") AddNumber(out, a);
    else if (name == "b") AddNumber(out, b);
    else if (name == "e") AddNumber(out, e);
    else if (name == "A") along(a, fu, fv);
    else if (name == "B") along(-a, fu, fv);
    else if (name == "C") along(b, gu, gv);
    else if (name == "D") along(-b, gu, gv);
    else if (name == "F") along(e, fu, fv);
    else if (name == "G") along(-e, fu, fv);
    else if (name == "h") AddPlaneLine(out, conic, centre.x, centre.y, fu, fv);
    else AddPlaneLine(out, conic, centre.x, centre.y, gu, gv);  // "v"
    return true;
}

// The members of a parabola (dd ~0); false for another name. "p" divides by nothing but
// a11, so "p" of a pair of parallel lines is 0 rather than a division fault.
bool ParabolaMember(TQVS& out, const TQVConicSection& conic, const std::string& name) {
    if (name != "F" && name != "V" && name != "d" && name != "v" && name != "o" && name != "p") return false;

    Real theta = TurnAngle(conic.coef);
    TConicCoef n = ConicRotate(conic.coef, theta);
    if (Eq(n.a11, 0)) {
        n = ConicRotate(n, Pi / 2);
        theta += Pi / 2;
    }
    // The focus, vertex and directrix below hold for the equation with a11 = 1 (as the
    // constructors write it); any multiple of the equation is the same parabola.
    n = Scaled(n, 1 / n.a11);
    if (name == "p") {
        AddNumber(out, fabsl(n.a23));
        return true;
    }
    Real c = cosl(theta), s = sinl(theta);
    Real u0 = -n.a13 / n.a11;
    Real vF = (n.a13 * n.a13 - n.a23 * n.a23 - n.a11 * n.a33) / (2 * n.a11 * n.a23);
    // (u, v) of the normal form turned back into the conic's coordinates.
    auto back = [&](Real v) { return std::pair<Real, Real>{u0 * c - v * s, u0 * s + v * c}; };

    if (name == "F" || name == "V") {
        auto [u, v] = back(name == "F" ? vF : vF + n.a23 / 2);
        AddPoint(out, ToSpace(conic, u, v));
    } else if (name == "d" || name == "v") {
        auto [u, v] = back(name == "d" ? vF + n.a23 : vF + n.a23 / 2);
        AddPlaneLine(out, conic, u, v, c, s);
    } else {  // "o", the axis
        auto [u, v] = back(vF);
        AddPlaneLine(out, conic, u, v, cosl(theta - Pi / 2), sinl(theta - Pi / 2));
    }
    return true;
}

}  // namespace

void ConicMember(TQVS& out, const TQVConicSection& conic, const std::string& name) {
    const TConicCoef& q = conic.coef;
    Real dd = q.a11 * q.a22 - q.a12 * q.a12;
    bool flat = Eq(dd, 0);

    if (name == "S") {
        // No centre (dd ~0) leaves both coordinates Undefined.
        TVec3 centre = ConicCentre(q).centre;
        AddPoint(out, ToSpace(conic, centre.x, centre.y));
    } else if (name == "ro") {
        AddPlane(out, conic.plane);
    } else if (name == "typ") {
        bool degenerate = Eq(BigDeterminant(q), 0);
        const char* type = flat && degenerate ? "rovnobezky"
                         : flat               ? "parabola"
                         : degenerate         ? "ruznobezky"
                         : dd > 0             ? "elipsa"
                                              : "hyperbola";
        AddText(out, type);
    } else if (name == "DD") {
        AddNumber(out, BigDeterminant(q));
    } else if (name == "dd") {
        AddNumber(out, dd);
    } else if (name == "s") {
        AddNumber(out, q.a11 + q.a22);
    } else if (name == "a11") {
        AddNumber(out, q.a11);
    } else if (name == "a12") {
        AddNumber(out, q.a12);
    } else if (name == "a13") {
        AddNumber(out, q.a13);
    } else if (name == "a22") {
        AddNumber(out, q.a22);
    } else if (name == "a23") {
        AddNumber(out, q.a23);
    } else if (name == "a33") {
        AddNumber(out, q.a33);
    } else if (name == "u") {
        AddNumber(out, ConicAxisAngle(q));
    } else if (flat) {
        ParabolaMember(out, conic, name);
    } else {
        CentralMember(out, conic, dd, name);
    }
}

void ConicView(TQVS& out, const TQVConicSection& conic, Real view) {
    const TPlaneCoef* target = view == 1 && IsHorizontal(conic.plane) ? &HorizontalPlane
                             : view == 2 && IsFrontal(conic.plane)    ? &FrontalPlane
                                                                      : nullptr;
    if (!target) return;
    TQVConicSection& copy = Make<TQVConicSection>(out);
    copy.coef = conic.coef;
    copy.plane = *target;
}

void CircleView(TQVS& out, const TCircle& circle, Real view) {
    if (view != 1 && view != 2) return;
    // The plan drops z and shows (x, y); the elevation drops y and shows (x, z).
    int dropped = view == 1 ? 2 : 1;
    TVec3 centre = circle.centre;
    SetCoord(centre, dropped, 0);
    TVec3 normal = PlaneNormal(circle.plane);
    Real length = VecLength(normal);
    bool parallel = view == 1 ? IsHorizontal(circle.plane) : IsFrontal(circle.plane);
    TVec3 f1 = centre, f2 = centre;
    if (!parallel && length != 0) {
        // The major axis (length r) runs along the trace of the circle's plane in the view's
        // plane; the minor one shrinks by the cosine of the tilt, so the foci lie at
        // r * sin(tilt) from the centre.
        TVec3 axis;
        SetCoord(axis, dropped, 1);
        TVec3 trace = Normalize(Cross(normal, axis)).v;
        Real cosine = fabsl(Coord(normal, dropped)) / length;
        Real focal = circle.radius * sqrtl(fmaxl(0, 1 - cosine * cosine));
        f1 = VecAdd(centre, VecScale(trace, focal));
        f2 = VecSub(centre, VecScale(trace, focal));
    }
    TQVConicSection& image = Make<TQVConicSection>(out);
    image.coef = EllipseFromFoci(f1, f2, 0, view == 1 ? 1 : 2, circle.radius);
    image.plane = view == 1 ? HorizontalPlane : FrontalPlane;
}

}  // namespace qv
