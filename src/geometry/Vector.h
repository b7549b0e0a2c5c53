// Vector arithmetic on triples: sums, products, lengths and tolerant equality.
#pragma once

#include "core/Real.h"

namespace qv {

// The zero vector (0, 0, 0).
inline constexpr TVec3 ZeroVector{};

// Coordinate [i] of [a]: 0 = x, 1 = y, 2 = z; any other index reads z, never past the triple.
Real Coord(const TVec3& a, int i);

// Sets coordinate [i] of [a] to [value]; indices as for Coord.
void SetCoord(TVec3& a, int i, Real value);

// a + b.
TVec3 VecAdd(TVec3 a, TVec3 b);

// a - b.
TVec3 VecSub(TVec3 a, TVec3 b);

// k * a.
TVec3 VecScale(TVec3 a, Real k);

// a / k; not guarded, so k = 0 gives infinite or NaN coordinates.
TVec3 VecDivide(TVec3 a, Real k);

// The scalar product a . b.
Real Dot(TVec3 a, TVec3 b);

// The vector product a x b.
TVec3 Cross(TVec3 a, TVec3 b);

// Euclidean length of [a]; exactly 0 when a equals the zero vector within Eq.
Real VecLength(TVec3 a);

// Unit vector of a direction; [zero] is true when [a] has length within Eq of 0, and then
// [v] is [a] unchanged.
struct TNormalized {
    TVec3 v;
    bool zero = false;
};

// [a] scaled to length 1, or [a] itself with the zero flag for a vector of length ~0.
TNormalized Normalize(TVec3 a);

// True when [a] and [b] agree within Eq in x, y and z separately.
bool PointsEqual(TVec3 a, TVec3 b);

// A truth value as the script's number: -1 for true, 0 for false.
Real BoolToReal(bool value);

// True when [x] is not exactly 0 (NaN counts as not 0).
bool IsNonZero(Real x);

}  // namespace qv
