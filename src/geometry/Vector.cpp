// Vector arithmetic on triples.
#include "geometry/Vector.h"

#include <cmath>

#include "core/Numeric.h"

namespace qv {

Real Coord(const TVec3& a, int i) {
    switch (i) {
        case 0: return a.x;
        case 1: return a.y;
        default: return a.z;
    }
}

// SetCoord shares Coord's index mapping, so SetCoord(a, i, Coord(b, i)) copies the same coordinate
// for any i.
void SetCoord(TVec3& a, int i, Real value) {
    switch (i) {
        case 0: a.x = value; break;
        case 1: a.y = value; break;
        default: a.z = value; break;
    }
}

TVec3 VecAdd(TVec3 a, TVec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

TVec3 VecSub(TVec3 a, TVec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

TVec3 VecScale(TVec3 a, Real k) { return {k * a.x, k * a.y, k * a.z}; }

TVec3 VecDivide(TVec3 a, Real k) { return {a.x / k, a.y / k, a.z / k}; }

Real Dot(TVec3 a, TVec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// For example, (1, 0, 0) x (0, 1, 0) = (0, 0, 1); parallel inputs give (0, 0, 0).
TVec3 Cross(TVec3 a, TVec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Real VecLength(TVec3 a) {
    // A vector that equals zero within Eq reports exactly 0, so LineAngle's and
    // PointLineDistance's == 0 tests catch it.
    if (PointsEqual(a, ZeroVector)) return 0;
    return sqrtl(a.x * a.x + a.y * a.y + a.z * a.z);
}

TNormalized Normalize(TVec3 a) {
    Real length = VecLength(a);
    if (Eq(length, 0)) return {a, true};
    return {VecDivide(a, length), false};
}

bool PointsEqual(TVec3 a, TVec3 b) { return Eq(a.x, b.x) && Eq(a.y, b.y) && Eq(a.z, b.z); }

Real BoolToReal(bool value) { return value ? -1.0L : 0.0L; }

// This test is exact, unlike Eq, so a value very close to 0 still counts as non-zero.
bool IsNonZero(Real x) { return x != 0; }

}  // namespace qv
