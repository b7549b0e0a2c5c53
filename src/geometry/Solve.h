// Numeric solvers: quadratic equations, small linear systems, determinants, quartic values.
#pragma once

#include <array>
#include <cstdint>

#include "core/Real.h"

namespace qv {

// The real roots of a quadratic; [found] is false when there is none.
struct TRoots {
    bool found = false;
    Real x1 = 0, x2 = 0;
};

// Roots of A*x^2 + B*x + C = 0. A ~ 0 (Eq) is the linear case: no root when B is exactly 0,
// else x1 = x2 = -C/B. Otherwise with D = B^2 - 4AC: |D| < 1e-4 gives the double root
// -B/(2A); D < 0 none; else x1 = (-B + sqrt D)/(2A), x2 = (-B - sqrt D)/(2A). Roots that
// would not be finite (NaN or infinite coefficients, overflow) count as no root.
TRoots SolveQuadratic(Real a, Real b, Real c);

// A matrix of up to 5 x 5 reals, row-major; [rows] and [cols] say how much of [m] is used.
struct TMatrix {
    std::int32_t rows = 0, cols = 0;
    std::array<std::array<Real, 5>, 5> m{};
};

// How a linear system came out; the numbers are those the solvers have always used.
enum class TSolveCode {
    BadShape = -1,       // the matrix is not n x (n+1) within the 5 x 5 array
    None = 0,            // inconsistent: no solution
    Unique = 1,          // one solution, in TSolution::x
    Many = 2,            // underdetermined: infinitely many solutions
};

// The outcome of a linear solver: the code and, for Unique, the unknowns x[0 .. n-1].
struct TSolution {
    TSolveCode code = TSolveCode::BadShape;
    std::array<Real, 5> x{};
};

// Gaussian elimination on the augmented [matrix] of [n] equations (n x (n+1), 1 <= n <= 4).
// Only one row swap: the first row whose first coefficient is not exactly 0 moves to the
// top. A pivot not ~0 divides its row and reduces the rows below; a pivot ~0 leaves the
// unknown free, and back substitution then reports None when that row's right side is not
// ~0, Many when it is. Any other shape, or matrix.rows/cols not matching n, is BadShape.
TSolution SolveLinearSystem(const TMatrix& matrix, int n);

// Determinant of a square [matrix] up to 5 x 5: explicit formulas up to 3 x 3, cofactor
// expansion along the first row above that. Undefined when rows != cols or the size is
// outside 1 ... 5.
Real Determinant(const TMatrix& matrix);

// Cramer's rule on an n x (n+1) augmented [matrix] (1 <= n <= 4): BadShape for any other
// shape. When the coefficient determinant is exactly 0 the result is Many if every
// numerator determinant is exactly 0, else None; otherwise Unique with x_i = D_i / D.
TSolution SolveCramer(const TMatrix& matrix);

// Horner's value of the quartic a + t*(b + t*(c + t*(d + e*t))).
Real Quartic(Real a, Real b, Real c, Real d, Real e, Real t);

}  // namespace qv
