// Numeric solvers: quadratic equations, small linear systems, determinants.
#include "geometry/Solve.h"

#include <cmath>
#include <utility>

#include "core/Numeric.h"

namespace qv {

// For a = 1, b = -3, c = 2 the discriminant is 9 - 8 = 1, so x1 = (3 + 1)/2 = 2 and x2 = (3 - 1)/2
// = 1; x1 is the larger root only when a > 0.
TRoots SolveQuadratic(Real a, Real b, Real c) {
    TRoots r;
    if (Eq(a, 0)) {
        // This test is exact, so a b very close to 0 still divides, and a quotient that overflows
        // is rejected by the finiteness check at the end.
        if (b == 0) return r;
        r.x1 = r.x2 = -c / b;
    } else {
        Real delta = b * b - 4 * a * c;
        // This is tested before the sign of delta, so a slightly negative delta from rounding in a
        // tangent case still gives the double root.
        if (fabsl(delta) < CoarseEps) {
            r.x1 = r.x2 = -b / (2 * a);
        } else if (delta < 0 || std::isnan(delta)) {
            return r;
        } else {
            Real root = sqrtl(delta);
            r.x1 = (-b + root) / (2 * a);
            r.x2 = (-b - root) / (2 * a);
        }
    }
    // This is only reached on paths that computed roots; an early return keeps found false and x1,
    // x2 at 0.
    r.found = std::isfinite(r.x1) && std::isfinite(r.x2);
    return r;
}

TSolution SolveLinearSystem(const TMatrix& matrix, int n) {
    TSolution out;
    if (n < 1 || n > 4 || matrix.rows != n || matrix.cols != n + 1) return out;
    // The matrix is a local copy, so the caller's matrix is never changed.
    auto m = matrix.m;
    for (int r = 0; r < n; ++r) {
        if (m[r][0] != 0) {
            std::swap(m[0], m[r]);
            break;
        }
    }
    std::array<bool, 5> free{};
    // For x + y = 3, x - y = 1: row 0 stays [1 1 3]; row 1 becomes [0 -2 -2], then is divided by
    // -2 to give [0 1 1].
    for (int k = 0; k < n; ++k) {
        Real pivot = m[k][k];
        if (Eq(pivot, 0)) {
            free[k] = true;
            continue;
        }
        // The division runs through the right side in column n and leaves the pivot at 1, which
        // back substitution relies on.
        for (int c = k; c <= n; ++c) m[k][c] /= pivot;
        for (int r = k + 1; r < n; ++r) {
            Real factor = m[r][k];
            for (int c = k; c <= n; ++c) m[r][c] -= factor * m[k][c];
        }
    }
    bool many = false;
    // Back substitution runs bottom-up so every x[k] with k > j is already set; a free unknown is
    // fixed at 0 so the rows above can still use it. In the example, y = 1, then x = 3 - 1 = 2.
    for (int j = n - 1; j >= 0; --j) {
        Real rhs = m[j][n];
        for (int k = j + 1; k < n; ++k) rhs -= m[j][k] * out.x[k];
        if (free[j]) {
            // A row with a ~0 pivot reads 0 = rhs, so a right side that is not ~0 makes the system
            // inconsistent.
            if (!Eq(rhs, 0)) {
                out.code = TSolveCode::None;
                return out;
            }
            many = true;
            out.x[j] = 0;
        } else {
            out.x[j] = rhs;  // the row was divided by its pivot, so the divisor is 1
        }
    }
    out.code = many ? TSolveCode::Many : TSolveCode::Unique;
    return out;
}

namespace {

// Determinant of the leading [n] x [n] block of [m], 1 <= n <= 5.
Real SquareDeterminant(const std::array<std::array<Real, 5>, 5>& m, int n) {
    switch (n) {
        case 1: return m[0][0];
        case 2: return m[0][0] * m[1][1] - m[0][1] * m[1][0];
        case 3:
            return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                   m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                   m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        default: break;
    }
    // Expansion along row 0 uses the alternating signs +, -, +, …, and recursion stops at the 3 x
    // 3 formula, so a 5 x 5 matrix takes 5 * 4 = 20 of those.
    Real sum = 0, sign = 1;
    for (int col = 0; col < n; ++col) {
        // The minor is zeroed each time; only its leading (n-1) x (n-1) block is filled and read.
        std::array<std::array<Real, 5>, 5> minor{};
        for (int r = 1; r < n; ++r)
            for (int c = 0, mc = 0; c < n; ++c)
                if (c != col) minor[r - 1][mc++] = m[r][c];
        sum += sign * m[0][col] * SquareDeterminant(minor, n - 1);
        sign = -sign;
    }
    return sum;
}

}  // namespace

Real Determinant(const TMatrix& matrix) {
    if (matrix.rows != matrix.cols || matrix.rows < 1 || matrix.rows > 5) return Undefined;
    return SquareDeterminant(matrix.m, matrix.rows);
}

TSolution SolveCramer(const TMatrix& matrix) {
    TSolution out;
    int n = matrix.rows;
    if (n < 1 || n > 4 || matrix.cols != n + 1) return out;
    // SquareDeterminant reads only the first n columns, so the right side in column n plays no
    // part in D.
    Real d = SquareDeterminant(matrix.m, n);
    std::array<Real, 5> di{};
    bool allZero = true;
    for (int i = 0; i < n; ++i) {
        auto replaced = matrix.m;
        // For x + y = 3, x - y = 1: D = -2, D_0 = 3*(-1) - 1*1 = -4 and D_1 = 1*1 - 3*1 = -2, so x
        // = 2 and y = 1.
        for (int r = 0; r < n; ++r) replaced[r][i] = matrix.m[r][n];
        di[i] = SquareDeterminant(replaced, n);
        if (di[i] != 0) allZero = false;
    }
    // The comparisons here are exact, unlike the Eq pivot test of SolveLinearSystem, so a tiny D
    // that is not 0 still divides.
    if (d == 0) {
        out.code = allZero ? TSolveCode::Many : TSolveCode::None;
        return out;
    }
    for (int i = 0; i < n; ++i) out.x[i] = di[i] / d;
    out.code = TSolveCode::Unique;
    return out;
}

// With every coefficient 1 and t = 2 the nesting gives 3, 7, 15, then 31 = 1 + 2 + 4 + 8 + 16; a
// is the constant term and e the coefficient of t^4.
Real Quartic(Real a, Real b, Real c, Real d, Real e, Real t) {
    return a + t * (b + t * (c + t * (d + e * t)));
}

}  // namespace qv
