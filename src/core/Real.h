// Real numbers and triples: the 80-bit extended real every coordinate is held in.
#pragma once

#include <cmath>
#include <limits>

namespace qv {

using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64,
              "Real must be the 80-bit x87 extended type; the tolerances are tuned to it");

// Stands for a missing value, for infinity and for "any"; always compared exactly.
inline constexpr Real Undefined = 2147483647.0L;

// The single geometric tolerance (used strictly: |b - a| < Eps).
inline constexpr Real Eps = 1e-8L;

// The coarse tolerance of the quadratic solver.
inline constexpr Real CoarseEps = 1e-4L;

inline constexpr Real Pi = 3.14159265358979323846264338327950288L;

inline bool IsUndefined(Real x) { return x == Undefined; }

// A point or a direction: x along the ground line, y the depth, z the height (cm).
struct TVec3 {
    Real x = 0, y = 0, z = 0;

    friend bool operator==(const TVec3&, const TVec3&) = default;
};

}  // namespace qv
