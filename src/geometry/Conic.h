// Conic sections as quadratic forms in the two coordinates (u, v) of a principal plane.
#pragma once

#include <optional>

#include "core/Real.h"

namespace qv {

// Q(u, v) = a11*u^2 + 2*a12*u*v + a22*v^2 + 2*a13*u + 2*a23*v + a33 = 0; the fields are in
// the order the coefficient set is stored and compared in.
struct TConicCoef {
    Real a11 = 0, a12 = 0, a13 = 0, a22 = 0, a23 = 0, a33 = 0;
};

// The value Q(u, v) of [q] at ([u], [v]).
Real ConicValue(const TConicCoef& q, Real u, Real v);

// The slope dv/du of the curve [q] at ([u], [v]): -Qu/Qv; Undefined when Qv ~ 0 (a
// vertical tangent, or a point where both partial derivatives vanish).
Real ConicSlope(const TConicCoef& q, Real u, Real v);

// The turn atan(2*a12 / (a11 - a22)) / 2 of the axes of [q] (radians, within +-pi/4);
// Undefined when a11 - a22 ~ 0.
Real ConicAxisAngle(const TConicCoef& q);

// The centre of a conic, or, when it has none, [found] false and all three coordinates of
// [centre] Undefined.
struct TConicCentre {
    bool found = false;
    TVec3 centre;
};

// The centre (u, v, 0) of [q], where both partial derivatives vanish; none when
// a11*a22 - a12^2 ~ 0 (parabolas and degenerate conics).
TConicCentre ConicCentre(const TConicCoef& q);

// [q] under the substitution u = c*u' - s*v', v = s*u' + c*v' with c = cos [theta],
// s = sin [theta] (radians): the curve turns by -theta about the origin.
TConicCoef ConicRotate(const TConicCoef& q, Real theta);

// [q] under the substitution u = u' + [p], v = v' + [r]: the curve moves by (-p, -r).
TConicCoef ConicTranslate(const TConicCoef& q, Real p, Real r);

// True when all six coefficient pairs of [q1] and [q2] agree within Eq, or else when the
// ratios q1/q2 of the pairs in which neither coefficient is ~0 (taken in storage order)
// all equal the first of them exactly. Pairs with a coefficient ~0 are skipped, so no
// pair compared also gives true.
bool ConicsIdentical(const TConicCoef& q1, const TConicCoef& q2);

// The ellipse with foci [f1], [f2] and semi-major axis [a] in the coordinates [i] (u) and
// [j] (v) of the foci (0 = x, 1 = y, 2 = z; the remaining coordinate is ignored). The turn
// of the focal axis is measured from the x-axis, so i is 0 in every use. Equal foci give
// the circle of radius a. b = sqrt|a^2 - c^2| with c half the focal distance, so a < c
// still gives an ellipse, with semi-axes a along the focal axis and b across it.
TConicCoef EllipseFromFoci(TVec3 f1, TVec3 f2, int i, int j, Real a);

// The hyperbola with foci [f1], [f2] and real semi-axis [a] in the coordinates [i], [j]
// (as EllipseFromFoci); b = sqrt|a^2 - c^2|.
TConicCoef HyperbolaFromFoci(TVec3 f1, TVec3 f2, int i, int j, Real a);

// The parabola with focus [f] and the directrix through [d1] and [d2], in the coordinates
// [i], [j] (as EllipseFromFoci). Empty when the directrix has no direction in the view
// (d1 and d2 agree in both coordinates within Eq). A focus on the directrix gives the
// degenerate set u'^2 = 0 of the perpendicular through it.
std::optional<TConicCoef> ParabolaFromFocus(TVec3 f, TVec3 d1, TVec3 d2, int i, int j);

}  // namespace qv
