// Intersections of conics with lines and with each other, and of a line with a spatial ellipse.
#include "geometry/ConicIntersect.h"

#include <cmath>
#include <vector>

#include "core/Numeric.h"
#include "geometry/Solve.h"
#include "geometry/Vector.h"

namespace qv {

Real QuarticValue(const TQuartic& r, Real v) { return Quartic(r[0], r[1], r[2], r[3], r[4], v); }

Real RefineRoot(const TQuartic& r, Real left, Real right, Real tolerance) {
    auto secant = [&r](Real lo, Real hi) {
        Real fLo = QuarticValue(r, lo), fHi = QuarticValue(r, hi);
        Real denominator = fHi - fLo;
        if (denominator == 0 || std::isnan(denominator)) return Undefined;
        return lo - (hi - lo) * fLo / denominator;
    };
    int sL = SignEps(QuarticValue(r, left)), sR = SignEps(QuarticValue(r, right));
    Real x = (left + right) / 2, width = 0;
    int steps = 0;
    while (right - left > tolerance) {
        x = secant(left, right);
        if (x == Undefined) return Undefined;
        int s = SignEps(QuarticValue(r, x));
        ++steps;
        if (s * sR == -1) {
            left = x;
            sL = SignEps(QuarticValue(r, left));
        } else if (s * sL == -1) {
            right = x;
            sR = SignEps(QuarticValue(r, right));
        }
        // Regula falsi keeps one end fixed; a bracket that stopped moving has converged.
        if (right - left == width) left = right = x;
        width = right - left;
        if (steps > 500) return Undefined;
    }
    Real result = left == right ? x : secant(left, right);
    return std::isfinite(result) ? result : Undefined;
}

namespace {

// Adds (u, v) to [points] unless it has two already or equals the first (Eq in both).
void AddLinePoint(TConicPoints& points, Real u, Real v) {
    if (points.count == 1 && Eq(points.points[0].x, u) && Eq(points.points[0].y, v)) return;
    if (points.count < 2) points.points[points.count++] = {u, v, 0};
}

}  // namespace

TConicPoints IntersectConicLine(const TConicCoef& q, Real a, Real b, Real c) {
    TConicPoints out;
    if (Eq(a, 0)) {
        if (Eq(b, 0)) return out;
        // The line v = -c/b: a quadratic in u.
        Real v = -c / b;
        TRoots roots = SolveQuadratic(q.a11, 2 * (q.a12 * v + q.a13),
                                      q.a22 * v * v + 2 * q.a23 * v + q.a33);
        if (!roots.found) return out;
        AddLinePoint(out, roots.x1, v);
        if (!Eq(roots.x1, roots.x2)) AddLinePoint(out, roots.x2, v);
        return out;
    }
    if (Eq(b, 0)) {
        // The line u = -c/a: a quadratic in v.
        Real u = -c / a;
        TRoots roots = SolveQuadratic(q.a22, 2 * (q.a12 * u + q.a23),
                                      q.a11 * u * u + 2 * q.a13 * u + q.a33);
        if (!roots.found) return out;
        AddLinePoint(out, u, roots.x1);
        if (!Eq(roots.x1, roots.x2)) AddLinePoint(out, u, roots.x2);
        return out;
    }
    // u = alpha*v + beta put into Q gives a quadratic in v.
    Real alpha = -b / a, beta = -c / a;
    Real qa = q.a11 * alpha * alpha + 2 * q.a12 * alpha + q.a22;
    Real qb = 2 * (q.a11 * alpha * beta + q.a12 * beta + q.a13 * alpha + q.a23);
    Real qc = q.a11 * beta * beta + 2 * q.a13 * beta + q.a33;
    TRoots roots = SolveQuadratic(qa, qb, qc);
    if (!roots.found) return out;
    AddLinePoint(out, -(b * roots.x1 + c) / a, roots.x1);
    if (!Eq(roots.x1, roots.x2)) AddLinePoint(out, -(b * roots.x2 + c) / a, roots.x2);
    return out;
}

namespace {

// The resultant in v of two conics, eliminating u: with each conic written as
// p2*u^2 + p1*u + p0, R = (p2*q0 - q2*p0)^2 - (p2*q1 - q2*p1)*(p1*q0 - q1*p0).
TQuartic Resultant(const TConicCoef& a, const TConicCoef& b) {
    // p1 = P10 + P11*v and p0 = P00 + P01*v + P02*v^2 for a; Q.. likewise for b.
    Real P11 = 2 * a.a12, P10 = 2 * a.a13, P02 = a.a22, P01 = 2 * a.a23, P00 = a.a33;
    Real Q11 = 2 * b.a12, Q10 = 2 * b.a13, Q02 = b.a22, Q01 = 2 * b.a23, Q00 = b.a33;
    Real p2 = a.a11, q2 = b.a11;
    // E = p2*q0 - q2*p0, F = p2*q1 - q2*p1, G = p1*q0 - q1*p0.
    Real e0 = p2 * Q00 - q2 * P00, e1 = p2 * Q01 - q2 * P01, e2 = p2 * Q02 - q2 * P02;
    Real f0 = p2 * Q10 - q2 * P10, f1 = p2 * Q11 - q2 * P11;
    Real g0 = P10 * Q00 - Q10 * P00;
    Real g1 = P10 * Q01 + P11 * Q00 - Q10 * P01 - Q11 * P00;
    Real g2 = P10 * Q02 + P11 * Q01 - Q10 * P02 - Q11 * P01;
    Real g3 = P11 * Q02 - Q11 * P02;
    return {e0 * e0 - f0 * g0,
            2 * e0 * e1 - (f0 * g1 + f1 * g0),
            e1 * e1 + 2 * e0 * e2 - (f0 * g2 + f1 * g1),
            2 * e1 * e2 - (f0 * g3 + f1 * g2),
            e2 * e2 - f1 * g3};
}

// Up to two values of u with q(u, v) = 0 at the given [v], the +sqrt root first; the
// discriminant is taken by its absolute value, so the caller tests the points. When q is
// linear in u (a11 ~ 0) the single root of the linear equation, and none when that is
// degenerate too. Returns how many were written to [u].
int SolveForU(const TConicCoef& q, Real v, Real u[2]) {
    Real half = q.a12 * v + q.a13;
    Real constant = q.a22 * v * v + 2 * q.a23 * v + q.a33;
    if (Eq(q.a11, 0)) {
        if (Eq(half, 0)) return 0;
        u[0] = -constant / (2 * half);
        return 1;
    }
    Real root = sqrtl(fabsl(half * half - q.a11 * constant));
    u[0] = (-half + root) / q.a11;
    u[1] = (-half - root) / q.a11;
    return 2;
}

// The roots in x of a*x^2 + 2*b*x + c = 0 as SolveForU takes them (|discriminant|, +sqrt
// first, the linear equation when a ~ 0). Returns how many were written to [x].
int AxisRoots(Real a, Real b, Real c, Real x[2]) {
    if (Eq(a, 0)) {
        if (Eq(b, 0)) return 0;
        x[0] = -c / (2 * b);
        return 1;
    }
    Real root = sqrtl(fabsl(b * b - a * c));
    x[0] = (-b + root) / a;
    x[1] = (-b - root) / a;
    return 2;
}

// Scans [r] from -maxCoor to maxCoor and calls [onRoot] with the refined root of every
// change of SignEps between neighbouring samples (in both steps of a change through 0).
// A sample that is not finite has no sign and is compared with nothing.
template <class OnRoot>
void ScanSignChanges(const TQuartic& r, Real maxCoor, Real step, OnRoot onRoot) {
    if (!std::isfinite(maxCoor) || !std::isfinite(step) || !(step > 0)) return;
    // Bounds the work of a tiny step (and stops v + step == v from looping).
    constexpr Real MaxSamples = 1e6L;
    // A quartic changes sign at most eight times counting the dead zone; many more changes
    // are noise of a resultant that is ~0 everywhere, and each costs up to 501 values.
    constexpr int MaxRefinements = 1000;
    if (2 * maxCoor / step > MaxSamples) step = 2 * maxCoor / MaxSamples;
    Real v = -maxCoor;
    int previous = 0, refinements = 0;
    bool havePrevious = false;
    long samples = 0;
    while (v <= maxCoor && samples <= static_cast<long>(MaxSamples) + 1) {
        Real value = QuarticValue(r, v);
        ++samples;
        if (!std::isfinite(value)) {
            havePrevious = false;
        } else {
            int sign = SignEps(value);
            if (havePrevious && sign != previous && refinements < MaxRefinements) {
                ++refinements;
                Real root = RefineRoot(r, v - step, v, Eps);
                if (root != Undefined) onRoot(root);
            }
            previous = sign;
            havePrevious = true;
        }
        v += step;
    }
}

// [u], [v] moved by Newton's method on q1 = q2 = 0. A root v of the resultant is only as
// good as the dead zone of SignEps lets it be, and u = ... +- sqrt(...) turns an error of
// d in v into one of sqrt(d) near a point where q1 has a horizontal tangent, so the two
// signs give two points a hair apart. Polishing brings such twins onto the one point.
// Where the curves touch (parallel gradients) the point is left as it is, and so is any
// step that goes far or does not lower the residual.
TVec3 Polish(const TConicCoef& q1, const TConicCoef& q2, Real u, Real v) {
    auto residual = [&](Real pu, Real pv) {
        return fmaxl(fabsl(ConicValue(q1, pu, pv)), fabsl(ConicValue(q2, pu, pv)));
    };
    const Real startU = u, startV = v, startResidual = residual(u, v);
    for (int iteration = 0; iteration < 4; ++iteration) {
        Real f1 = ConicValue(q1, u, v), f2 = ConicValue(q2, u, v);
        Real g1u = 2 * (q1.a11 * u + q1.a12 * v + q1.a13);
        Real g1v = 2 * (q1.a12 * u + q1.a22 * v + q1.a23);
        Real g2u = 2 * (q2.a11 * u + q2.a12 * v + q2.a13);
        Real g2v = 2 * (q2.a12 * u + q2.a22 * v + q2.a23);
        Real det = g1u * g2v - g1v * g2u;
        if (!(fabsl(det) > 1e-6L * (fabsl(g1u * g2v) + fabsl(g1v * g2u)))) break;
        Real du = (f1 * g2v - f2 * g1v) / det, dv = (g1u * f2 - g2u * f1) / det;
        u -= du;
        v -= dv;
        if (fabsl(du) + fabsl(dv) < 1e-15L * (1 + fabsl(u) + fabsl(v))) break;
    }
    bool near = fabsl(u - startU) < CoarseEps && fabsl(v - startV) < CoarseEps;
    if (near && residual(u, v) <= startResidual) return {u, v, 0};
    return {startU, startV, 0};
}

bool HasMixedOrLinearTerm(const TConicCoef& q) {
    return q.a12 != 0 || q.a13 != 0 || q.a23 != 0;
}

}  // namespace

TConicPoints IntersectConics(const TConicCoef& q1, const TConicCoef& q2, Real maxCoor,
                             Real solveStep) {
    // Every candidate in the order found; duplicates are removed at the end.
    std::vector<TVec3> candidates;
    candidates.reserve(8);
    auto onBoth = [&](Real u, Real v, Real tolerance) {
        return fabsl(ConicValue(q1, u, v)) < tolerance && fabsl(ConicValue(q2, u, v)) < tolerance;
    };

    if (HasMixedOrLinearTerm(q1) || HasMixedOrLinearTerm(q2)) {
        const TQuartic r = Resultant(q1, q2);
        ScanSignChanges(r, maxCoor, solveStep, [&](Real v) {
            Real u[2];
            int n = SolveForU(q1, v, u);
            for (int k = 0; k < n; ++k)
                if (onBoth(u[k], v, CoarseEps)) candidates.push_back(Polish(q1, q2, u[k], v));
        });
        // Where the conics touch, R meets 0 without changing sign: look at R' instead.
        if (candidates.size() <= 4) {
            const TQuartic derivative = {r[1], 2 * r[2], 3 * r[3], 4 * r[4], 0};
            ScanSignChanges(derivative, maxCoor, solveStep, [&](Real v) {
                if (!Eq(QuarticValue(r, v), 0)) return;
                Real u[2];
                int n = SolveForU(q1, v, u);
                for (int k = 0; k < n; ++k)
                    if (onBoth(u[k], v, Eps)) candidates.push_back(Polish(q1, q2, u[k], v));
            });
        }
    } else {
        // a11*u^2 + a22*v^2 + a33 and b11*u^2 + b22*v^2 + b33: linear in u^2 and v^2.
        Real r2 = q1.a11 * q2.a22 - q2.a11 * q1.a22;
        Real r0 = q1.a11 * q2.a33 - q2.a11 * q1.a33;
        if (r2 != 0) {
            Real u0 = sqrtl(fabsl((q1.a22 * q2.a33 - q2.a22 * q1.a33) / r2));
            Real discriminant = -4 * r2 * r0;
            Real vs[2];
            int nv = 0;
            if (discriminant > 0) {
                vs[nv++] = sqrtl(discriminant) / (2 * r2);
                vs[nv++] = -sqrtl(discriminant) / (2 * r2);
            } else if (discriminant == 0) {
                vs[nv++] = 0;
            }
            for (int k = 0; k < nv; ++k) {
                if (Eq(ConicValue(q1, u0, vs[k]), 0)) candidates.push_back({u0, vs[k], 0});
                if (!Eq(u0, 0) && Eq(ConicValue(q1, -u0, vs[k]), 0))
                    candidates.push_back({-u0, vs[k], 0});
            }
        }
    }

    // Points of q1 on the axes v = 0 and u = 0.
    Real x[2];
    int n = AxisRoots(q1.a11, q1.a13, q1.a33, x);
    for (int k = 0; k < n; ++k)
        if (onBoth(x[k], 0, Eps)) candidates.push_back({x[k], 0, 0});
    n = AxisRoots(q1.a22, q1.a23, q1.a33, x);
    for (int k = 0; k < n; ++k)
        if (onBoth(0, x[k], Eps)) candidates.push_back({0, x[k], 0});

    TConicPoints out;
    for (const TVec3& c : candidates) {
        bool seen = false;
        for (int k = 0; k < out.count; ++k)
            if (Eq(out.points[k].x, c.x) && Eq(out.points[k].y, c.y)) seen = true;
        if (seen) continue;
        out.points[out.count++] = c;
        if (out.count == static_cast<int>(out.points.size())) break;
    }
    return out;
}

namespace {

// Lines closer to the perpendicular of the focal axis than this cosine are solved for t.
constexpr Real NearlyAcross = 1e-3L;

// The points [x1], [x2] of a line with the flag of IntersectEllipseLine: a point counts only
// when it lies in [plane], and a single one is returned twice.
TPointPair KeepInPlane(TVec3 x1, TVec3 x2, bool valid1, bool valid2, const TPlaneCoef& plane) {
    bool in1 = valid1 && PointInPlane(x1, plane), in2 = valid2 && PointInPlane(x2, plane);
    if (in1 && in2) return {true, x1, x2};
    if (in1) return {true, x1, x1};
    if (in2) return {true, x2, x2};
    return {};
}

}  // namespace

TPointPair IntersectEllipseLine(TVec3 f1, TVec3 f2, Real a, const TPlaneCoef& plane, TVec3 p,
                                TVec3 u) {
    Real s = Dot(VecSub(f2, f1), u);
    TVec3 w1 = VecSub(p, f1), w2 = VecSub(p, f2);
    Real uu = Dot(u, u), w2u = Dot(w2, u), w2w2 = Dot(w2, w2);
    Real c = 4 * a * a + w2w2 - Dot(w1, w1);
    // t = (c - 4ae) / (2s) below loses about log10(1/cos) digits, cos being that of the angle
    // between the line and the focal axis; nearly across the axis it is solved for t instead.
    Real focal = VecLength(VecSub(f2, f1));
    bool acrossAxis = Eq(s, 0) || fabsl(s) < NearlyAcross * sqrtl(uu) * focal;
    if (!acrossAxis) {
        // The focal distance e = |X - f2| from the condition squared twice.
        Real qa = 4 * s * s - 16 * a * a * uu;
        Real qb = 8 * a * c * uu + 16 * a * s * w2u;
        Real qc = -(4 * s * s * w2w2 + 4 * s * c * w2u + c * c * uu);
        TRoots roots = SolveQuadratic(qa, qb, qc);
        if (!roots.found) return {};
        if (roots.x1 != roots.x2) {
            TVec3 x1 = VecAdd(p, VecScale(u, (c - 4 * a * roots.x1) / (2 * s)));
            TVec3 x2 = VecAdd(p, VecScale(u, (c - 4 * a * roots.x2) / (2 * s)));
            return KeepInPlane(x1, x2, true, true, plane);
        }
        // A double root: either the line touches, or the discriminant, which shrinks with
        // |u|^4, fell under the coarse tolerance for a short direction. Solve for t directly.
    }
    // Along the line |X - f1|^2 - |X - f2|^2 = |w1|^2 - |w2|^2 + 2ts, so the focal distance
    // is e(t) = e0 - t*s/(2a) with e0 = c/(4a), and X lies on the ellipse when
    // |w2 + t*u|^2 = e(t)^2 with e(t) >= 0. Across the axis (s = 0) e is the constant e0.
    // The quadratic is set up for the unit direction, so that the coarse tolerance of the
    // solver means the same distance whatever the length of u.
    if (Eq(a, 0) || uu == 0) return {};
    Real length = sqrtl(uu);
    TVec3 unit = VecDivide(u, length);
    Real e0 = c / (4 * a), k = s / length / (2 * a);
    TRoots roots = SolveQuadratic(1 - k * k, 2 * (w2u / length + e0 * k), w2w2 - e0 * e0);
    if (!roots.found) return {};
    bool valid1 = e0 - k * roots.x1 >= 0, valid2 = e0 - k * roots.x2 >= 0;
    return KeepInPlane(VecAdd(p, VecScale(unit, roots.x1)), VecAdd(p, VecScale(unit, roots.x2)),
                       valid1, valid2, plane);
}

}  // namespace qv
