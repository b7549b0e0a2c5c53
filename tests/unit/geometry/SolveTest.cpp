// Quadratic roots at the coarse tolerance, linear systems, determinants and Cramer's rule.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/Solve.h"

using namespace qv;

// x1 is the root taken with +sqrt in (-b + sqrt(D)) / 2a, so for -1, 1, 6 it is (-1 + 5) / -2 =
// -2. With a = 1 and b = 2 the discriminant is 4 - 4c: magnitudes up to 8e-5 snap to the double
// root -1, while 1.2e-4 does not. An a near zero makes the equation linear, with its root given
// twice. b counts as zero only when it is exactly zero, so 1e-30x - 1e-30 still gives 1.
TEST(SolveQuadratic, Cases) {
    struct Case { const char* name; Real a, b, c; bool found; Real x1, x2; };
    const Case cases[] = {
        {"two roots, +sqrt first", 1, -1, -6, true, 3, -2},
        {"negative A keeps the formula order", -1, 1, 6, true, -2, 3},
        {"double root, discriminant -4e-5", 1, 2, 1 + 1e-5L, true, -1, -1},
        {"double root, discriminant -8e-5", 1, 2, 1 + 2e-5L, true, -1, -1},
        {"no root, discriminant -1.2e-4", 1, 2, 1 + 3e-5L, false, 0, 0},
        {"double root, discriminant +8e-5", 1, 2, 1 - 2e-5L, true, -1, -1},
        {"two roots, discriminant +1.2e-4", 1, 2, 1 - 3e-5L, true,
         -1 + sqrtl(3e-5L), -1 - sqrtl(3e-5L)},
        {"linear when A ~ 0", 5e-9L, 2, -4, true, 2, 2},
        {"linear", 0, 2, -4, true, 2, 2},
        {"constant has no root", 0, 0, 5, false, 0, 0},
        {"B exactly 0 only", 0, 1e-30L, -1e-30L, true, 1, 1},
        {"NaN has no root", 1, NAN, 1, false, 0, 0},
        {"infinite root is none", 0, 1e-4000L, 1e4000L, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRoots r = SolveQuadratic(c.a, c.b, c.c);
        ASSERT_EQ(r.found, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(r.x1, c.x1, 1e-15L);
        EXPECT_NEAR(r.x2, c.x2, 1e-15L);
    }
}

namespace {

// Rows are filled from the nested lists in order. Entries not listed keep whatever TMatrix starts
// with, and each list must fit within its storage.
TMatrix Make(int rows, int cols, std::initializer_list<std::initializer_list<Real>> values) {
    TMatrix m;
    m.rows = rows;
    m.cols = cols;
    int r = 0;
    for (auto row : values) {
        int c = 0;
        for (Real v : row) m.m[r][c++] = v;
        ++r;
    }
    return m;
}

}  // namespace

// The matrix is augmented, n rows by n + 1 columns, and n must match it. In the third case the
// zero leading entry forces a row swap, giving 3x + y = 5 and 2y = 4, so y = 2 and x = 1. A 5 x 6
// system is refused even though Determinant handles 5 x 5.
TEST(SolveLinearSystem, Cases) {
    struct Case { const char* name; TMatrix m; int n; TSolveCode code; Real x0, x1; };
    const Case cases[] = {
        {"unique", Make(2, 3, {{2, 1, 5}, {1, -1, 1}}), 2, TSolveCode::Unique, 2, 1},
        {"first row has leading 0", Make(2, 3, {{0, 1, 0}, {1, 0, 0}}), 2, TSolveCode::Unique,
         0, 0},
        {"leading 0 swapped, then solved", Make(2, 3, {{0, 2, 4}, {3, 1, 5}}), 2,
         TSolveCode::Unique, 1, 2},
        {"parallel rows, other sides", Make(2, 3, {{1, 1, 1}, {2, 2, 3}}), 2, TSolveCode::None,
         0, 0},
        {"the same row twice", Make(2, 3, {{1, 1, 1}, {2, 2, 2}}), 2, TSolveCode::Many, 0, 0},
        {"first column empty", Make(2, 3, {{0, 1, 2}, {0, 1, 3}}), 2, TSolveCode::None, 0, 0},
        {"n does not match", Make(2, 3, {{1, 0, 1}, {0, 1, 1}}), 3, TSolveCode::BadShape, 0, 0},
        {"too large", Make(5, 6, {}), 5, TSolveCode::BadShape, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSolution s = SolveLinearSystem(c.m, c.n);
        ASSERT_EQ(s.code, c.code);
        if (c.code != TSolveCode::Unique) continue;
        EXPECT_NEAR(s.x[0], c.x0, 1e-18L);
        EXPECT_NEAR(s.x[1], c.x1, 1e-18L);
    }
    // 5 + 3 - 2 = 6, 2*3 + 5*(-2) = -4 and 10 + 15 + 2 = 27 confirm the expected solution.
    TSolution s = SolveLinearSystem(Make(3, 4, {{1, 1, 1, 6}, {0, 2, 5, -4}, {2, 5, -1, 27}}), 3);
    ASSERT_EQ(s.code, TSolveCode::Unique);
    EXPECT_NEAR(s.x[0], 5, 1e-17L);
    EXPECT_NEAR(s.x[1], 3, 1e-17L);
    EXPECT_NEAR(s.x[2], -2, 1e-17L);
}

// Expanding the 3 x 3 along its first row gives 2(6 - 2) + 1(1 - 3) = 6, and the 4 x 4 is one row
// swap away from the diagonal 1, 1, 2, 3, hence -6. Non-square, empty and 6 x 6 matrices give
// Undefined. These are compared with EXPECT_EQ, which passes only because Undefined equals itself.
TEST(Determinant, SizesAndShapes) {
    struct Case { const char* name; TMatrix m; Real det; };
    const Case cases[] = {
        {"1 x 1", Make(1, 1, {{-3}}), -3},
        {"2 x 2", Make(2, 2, {{1, 2}, {3, 4}}), -2},
        {"3 x 3", Make(3, 3, {{2, 0, 1}, {1, 3, 2}, {1, 1, 2}}), 6},
        {"4 x 4 with row swap sign", Make(4, 4, {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 2, 0},
                                                {0, 0, 0, 3}}), -6},
        {"5 x 5 triangular", Make(5, 5, {{1, 9, 9, 9, 9}, {0, 2, 9, 9, 9}, {0, 0, 3, 9, 9},
                                         {0, 0, 0, 4, 9}, {0, 0, 0, 0, 5}}), 120},
        {"2 x 3", Make(2, 3, {{1, 2, 3}, {4, 5, 6}}), Undefined},
        {"0 x 0", Make(0, 0, {}), Undefined},
        {"6 x 6", Make(6, 6, {}), Undefined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Determinant(c.m), c.det);
    }
}

// The size comes from the matrix alone, which must have one more column than rows, so a square
// matrix has no right side and is refused.
TEST(SolveCramer, Cases) {
    struct Case { const char* name; TMatrix m; TSolveCode code; Real x0, x1; };
    const Case cases[] = {
        {"unique", Make(2, 3, {{2, 1, 5}, {1, -1, 1}}), TSolveCode::Unique, 2, 1},
        {"no solution", Make(2, 3, {{1, 1, 1}, {2, 2, 3}}), TSolveCode::None, 0, 0},
        {"infinitely many", Make(2, 3, {{1, 1, 1}, {2, 2, 2}}), TSolveCode::Many, 0, 0},
        {"square is the wrong shape", Make(2, 2, {{1, 0}, {0, 1}}), TSolveCode::BadShape, 0, 0},
        {"5 x 6 does not fit", Make(5, 6, {}), TSolveCode::BadShape, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSolution s = SolveCramer(c.m);
        ASSERT_EQ(s.code, c.code);
        if (c.code != TSolveCode::Unique) continue;
        EXPECT_NEAR(s.x[0], c.x0, 1e-18L);
        EXPECT_NEAR(s.x[1], c.x1, 1e-18L);
    }
    TSolution s = SolveCramer(Make(3, 4, {{1, 1, 1, 6}, {0, 2, 5, -4}, {2, 5, -1, 27}}));
    ASSERT_EQ(s.code, TSolveCode::Unique);
    EXPECT_NEAR(s.x[2], -2, 1e-17L);
}

TEST(Quartic, Horner) {
    // 1 + 2*2 + 3*4 + 4*8 + 5*16 = 129 shows that the first coefficient is the constant term and
    // the last argument is x.
    EXPECT_EQ(Quartic(1, 2, 3, 4, 5, 2), 1 + 4 + 12 + 32 + 80);
}
