// Conic sections: values, slopes, centres, turns, moves and construction from foci.
#include "geometry/Conic.h"

#include <array>
#include <cmath>

#include "core/Numeric.h"
#include "geometry/Relations.h"
#include "geometry/Solve.h"
#include "geometry/Vector.h"

namespace qv {

Real ConicValue(const TConicCoef& q, Real u, Real v) {
    return q.a11 * u * u + 2 * q.a12 * u * v + q.a22 * v * v + 2 * q.a13 * u + 2 * q.a23 * v +
           q.a33;
}

Real ConicSlope(const TConicCoef& q, Real u, Real v) {
    Real qu = 2 * q.a11 * u + 2 * q.a12 * v + 2 * q.a13;
    Real qv = 2 * q.a12 * u + 2 * q.a22 * v + 2 * q.a23;
    if (Eq(qv, 0)) return Undefined;
    return -qu / qv;
}

Real ConicAxisAngle(const TConicCoef& q) {
    Real diff = q.a11 - q.a22;
    if (Eq(diff, 0)) return Undefined;
    return atanl(2 * q.a12 / diff) / 2;
}

TConicCentre ConicCentre(const TConicCoef& q) {
    Real delta = q.a11 * q.a22 - q.a12 * q.a12;
    if (Eq(delta, 0)) return {false, {Undefined, Undefined, Undefined}};
    Real u = (q.a12 * q.a23 - q.a22 * q.a13) / delta;
    Real v = (q.a12 * q.a13 - q.a11 * q.a23) / delta;
    return {true, {u, v, 0}};
}

TConicCoef ConicRotate(const TConicCoef& q, Real theta) {
    Real c = cosl(theta), s = sinl(theta);
    TConicCoef r;
    r.a11 = q.a11 * c * c + 2 * q.a12 * c * s + q.a22 * s * s;
    r.a12 = q.a12 * (c * c - s * s) + (q.a22 - q.a11) * s * c;
    r.a13 = q.a13 * c + q.a23 * s;
    r.a22 = q.a11 * s * s - 2 * q.a12 * s * c + q.a22 * c * c;
    r.a23 = q.a23 * c - q.a13 * s;
    r.a33 = q.a33;
    return r;
}

TConicCoef ConicTranslate(const TConicCoef& q, Real p, Real r) {
    TConicCoef out = q;
    out.a13 = q.a11 * p + q.a12 * r + q.a13;
    out.a23 = q.a12 * p + q.a22 * r + q.a23;
    out.a33 = ConicValue(q, p, r);
    return out;
}

bool ConicsIdentical(const TConicCoef& q1, const TConicCoef& q2) {
    const std::array<Real, 6> a = {q1.a11, q1.a12, q1.a13, q1.a22, q1.a23, q1.a33};
    const std::array<Real, 6> b = {q2.a11, q2.a12, q2.a13, q2.a22, q2.a23, q2.a33};
    bool allEqual = true;
    for (size_t i = 0; i < a.size(); ++i)
        if (!Eq(a[i], b[i])) allEqual = false;
    if (allEqual) return true;
    bool haveRatio = false;
    Real k = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Eq(a[i], 0) || Eq(b[i], 0)) continue;
        Real ratio = a[i] / b[i];
        if (!haveRatio) {
            k = ratio;
            haveRatio = true;
        } else if (ratio != k) {
            return false;
        }
    }
    return true;
}

namespace {

// The canonical central conic a11*u^2 + a22*v^2 + a33 = 0 turned onto the focal axis of
// [f1] [f2] and moved to their midpoint, in the coordinates [i], [j].
TConicCoef PlaceOnFoci(TVec3 f1, TVec3 f2, int i, int j, TConicCoef canonical) {
    TVec3 m = VecScale(VecAdd(f1, f2), 0.5L);
    TVec3 d = VecSub(f1, f2);
    Real theta = LineAngle(d, {1, 0, 0});
    // LineAngle is acute; a focal axis rising in the view turns the other way.
    if (SignEps(Coord(d, i)) == SignEps(Coord(d, j))) theta = Pi - theta;
    return ConicTranslate(ConicRotate(canonical, theta), -Coord(m, i), -Coord(m, j));
}

// Half the focal distance and b = sqrt|a^2 - c^2| of the foci [f1], [f2] and semi-axis [a].
Real SecondSemiAxis(TVec3 f1, TVec3 f2, Real a) {
    TVec3 m = VecScale(VecAdd(f1, f2), 0.5L);
    Real c = VecLength(VecSub(f1, m));
    return sqrtl(fabsl(a * a - c * c));
}

}  // namespace

TConicCoef EllipseFromFoci(TVec3 f1, TVec3 f2, int i, int j, Real a) {
    Real b = SecondSemiAxis(f1, f2, a);
    TConicCoef q;
    q.a11 = b * b;
    q.a22 = a * a;
    q.a33 = -a * a * b * b;
    return PlaceOnFoci(f1, f2, i, j, q);
}

TConicCoef HyperbolaFromFoci(TVec3 f1, TVec3 f2, int i, int j, Real a) {
    Real b = SecondSemiAxis(f1, f2, a);
    TConicCoef q;
    q.a11 = b * b;
    q.a22 = -a * a;
    q.a33 = -a * a * b * b;
    return PlaceOnFoci(f1, f2, i, j, q);
}

std::optional<TConicCoef> ParabolaFromFocus(TVec3 f, TVec3 d1, TVec3 d2, int i, int j) {
    TVec3 d = VecSub(d1, d2);
    int si = SignEps(Coord(d, i)), sj = SignEps(Coord(d, j));
    if (si == 0 && sj == 0) return std::nullopt;
    Real theta = LineAngle(d, {1, 0, 0});
    // The directrix g*u + f*v + h = 0 in the view.
    Real g = Coord(d, j), fv = -Coord(d, i);
    Real h = -(g * Coord(d1, i) + fv * Coord(d1, j));
    Real fi = Coord(f, i), fj = Coord(f, j);
    Real p = (g * fi + fv * fj + h) / sqrtl(fv * fv + g * g);
    // Bring the acute angle and the signed distance to the side the focus lies on.
    if (si >= 0 && sj >= 0) theta = Pi - theta;
    if (si == 0 && sj < 0) theta = Pi / 2;
    if (si > 0 && sj < 0) theta = theta + Pi;
    if (si <= 0 && sj <= 0) {
        p = -p;
        theta = Pi - theta;
    }
    // Foot of the perpendicular from the focus: the directrix and f*u - g*v = f*fi - g*fj.
    TMatrix m;
    m.rows = 2;
    m.cols = 3;
    m.m[0] = {g, fv, -h};
    m.m[1] = {fv, -g, fv * fi - g * fj};
    TSolution foot = SolveCramer(m);
    if (foot.code != TSolveCode::Unique) return std::nullopt;
    Real vi = (fi + foot.x[0]) / 2, vj = (fj + foot.x[1]) / 2;
    TConicCoef q;
    q.a11 = 1;
    q.a23 = -p;
    return ConicTranslate(ConicRotate(q, theta), -vi, -vj);
}

}  // namespace qv
