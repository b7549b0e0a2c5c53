// Tolerances probed from both sides, formatting, rounding and text helpers.
#include <gtest/gtest.h>

#include "core/Numeric.h"

using namespace qv;

// A gap of 1e-9 counts as equal, but 1e-8 from zero and 2e-8 from one do not. WithinTolerance
// takes the tolerance first: 5e-5 passes at 1e-4 and 2e-4 fails. Undefined never equals NaN.
TEST(Numeric, EqIsStrictAtEps) {
    EXPECT_TRUE(Eq(1, 1 + 1e-9L));
    EXPECT_FALSE(Eq(0, 1e-8L));
    EXPECT_FALSE(Eq(1, 1 + 2e-8L));
    EXPECT_TRUE(WithinTolerance(1e-4L, 2, 2.00005L));
    EXPECT_FALSE(WithinTolerance(1e-4L, 2, 2.0002L));
    EXPECT_FALSE(Eq(Undefined, NAN));
}

// Values inside the tolerance count as zero: plus or minus 5e-9 gives 0, while -2e-8 gives -1.
TEST(Numeric, SignEpsHasADeadZone) {
    EXPECT_EQ(SignEps(-5e-9L), 0);
    EXPECT_EQ(SignEps(5e-9L), 0);
    EXPECT_EQ(SignEps(-2e-8L), -1);
    EXPECT_EQ(SignEps(3), 1);
}

// The width pads on the left and never truncates. A value within tolerance of a whole number loses
// its decimals, while FormatFixed keeps them.
TEST(Numeric, FormatNumber) {
    struct Case { int width, decimals; Real x; const char* text; };
    const Case cases[] = {
        {10, 1, 2.5L, "       2.5"},
        {10, 1, 3.000000001L, "         3"},
        {10, 5, -1.25L, "  -1.25000"},
        {0, 2, -1e-12L, "0"},              // no "-0"
        {0, 3, 2147483647.0L, "2147483647"},
        {3, 2, 1234.5L, "1234.50"},        // never cut to the width
        {0, 1, -7, "-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatNumber(c.width, c.decimals, c.x), c.text);
    }
    EXPECT_EQ(FormatFixed(6, 2, 3), "  3.00");
    EXPECT_EQ(FormatFixed(0, 1, -0.01L), "0.0");
}

// Ties go to the even neighbour for both signs. RoundToInt64 gives no value for NaN or for
// anything at or beyond 2^63, the first value past the int64 range.
TEST(Numeric, RoundHalfEven) {
    const Real in[] = {0.5L, 1.5L, 2.5L, -0.5L, -1.5L, -2.5L, 2.4999L, 2.5001L};
    const Real out[] = {0, 2, 2, 0, -2, -2, 2, 3};
    for (size_t i = 0; i < std::size(in); ++i) EXPECT_EQ(RoundHalfEven(in[i]), out[i]) << i;
    EXPECT_EQ(RoundToInt64(-3.5L), -4);
    EXPECT_FALSE(RoundToInt64(NAN).has_value());
    EXPECT_FALSE(RoundToInt64(1e30L).has_value());
    EXPECT_FALSE(RoundToInt64(9223372036854775808.0L).has_value());
}

// TextToInt gives 0 for trailing junk, empty text or values beyond 32 bits, yet it accepts
// -2147483648. ReverseText reverses whole characters, not UTF-8 bytes.
TEST(Numeric, TextAndIntegers) {
    EXPECT_EQ(IntToText(-42), "-42");
    EXPECT_EQ(TextToInt("123"), 123);
    EXPECT_EQ(TextToInt("-7"), -7);
    EXPECT_EQ(TextToInt("12a"), 0);
    EXPECT_EQ(TextToInt(""), 0);
    EXPECT_EQ(TextToInt("99999999999"), 0);
    EXPECT_EQ(TextToInt("-2147483648"), -2147483648LL);
    EXPECT_EQ(ReverseText("abc"), "cba");
    EXPECT_EQ(ReverseText("žluť"), "ťulž");
}
