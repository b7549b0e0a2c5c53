// The numeric functions "moc" … "frac": one and two arguments, every number of a list,
// rounding, the negative square root, the arithmetic faults and the random integers.
#include <gtest/gtest.h>

#include <random>

#include "builtins/BuiltinHarness.h"
#include "core/Numeric.h"

using namespace qv;
using namespace qv::test;

namespace {

TEST(MathFunctions, Values) {
    const TCallCase cases[] = {
        {"square", "", "moc(2)", {Num(4)}, {}},
        {"power", "", "moc(2, 10)", {Num(1024)}, {}},
        {"zero exponent", "", "moc(0, 0)", {Num(1)}, {}},
        {"zero base", "", "moc(0, 3)", {Num(0)}, {}},
        {"negative base, whole exponent", "", "moc(-2, 3)", {Num(-8)}, {}},
        {"square root", "", "odm(9)", {Num(3)}, {}},
        {"root of degree y", "", "odm(27, 3)", {Num(3)}, {}},
        {"sin", "", "sin(pi / 2)", {Num(1)}, {}},
        {"cos", "", "cos(pi)", {Num(-1)}, {}},
        {"tan", "", "tan(pi / 4)", {Num(1)}, {}},
        {"cotan", "", "cotan(pi / 4)", {Num(1)}, {}},
        {"sinh", "", "sinh(1)", {Num(sinhl(1))}, {}},
        {"cosh", "", "cosh(1)", {Num(coshl(1))}, {}},
        {"tanh", "", "tanh(1)", {Num(tanhl(1))}, {}},
        {"arcsin", "", "arcsin(1)", {Num(Pi / 2)}, {}},
        {"arccos", "", "arccos(-1)", {Num(Pi)}, {}},
        {"arctan", "", "arctan(1)", {Num(Pi / 4)}, {}},
        {"arcsinh", "", "arcsinh(sinh(2))", {Num(2)}, {}},
        {"arccosh", "", "arccosh(1)", {Num(0)}, {}},
        {"arctanh", "", "arctanh(tanh(0.5))", {Num(0.5L)}, {}},
        {"log10", "", "log10(1000)", {Num(3)}, {}},
        {"log2", "", "log2(1024)", {Num(10)}, {}},
        {"ln", "", "ln(exp(2))", {Num(2)}, {}},
        {"exp", "", "exp(0)", {Num(1)}, {}},
        {"degrees", "", "stupne(pi)", {Num(180)}, {}},
        {"radians", "", "radiany(90)", {Num(Pi / 2)}, {}},
        {"abs", "", "abs(-3.5)", {Num(3.5L)}, {}},
        {"round halves to even", "", "round(m(2.5, 3.5, -2.5, -3.5, 0.5))", {Num(2), Num(4), Num(-2), Num(-4), Num(0)}, {}},
        {"round", "", "round(m(2.4, 2.6, -2.6))", {Num(2), Num(3), Num(-3)}, {}},
        {"trunc toward zero", "", "trunc(m(2.7, -2.7))", {Num(2), Num(-2)}, {}},
        {"int toward zero", "", "int(m(2.7, -2.7))", {Num(2), Num(-2)}, {}},
        {"int of a huge real stays a real", "", "int(moc(10, 30))", {Num(powl(10, 30))}, {}},
        {"frac keeps the sign", "", "frac(m(2.25, -2.25))", {Num(0.25L), Num(-0.25L)}, {}},
        // Every number gives one; other values are passed over.
        {"a list", "", "moc(m(1, \"a\", 3))", {Num(1), Num(9)}, {}},
        {"every pair", "", "moc(m(2, 3), m(1, 2))", {Num(2), Num(4), Num(3), Num(9)}, {}},
        {"two arguments, other variants", "", "sin(1, 2)", {Num(0)}, {}},
        {"a point", "", "sin(bod(1, 2, 3))", {}, {25}},
        {"nothing", "", "abs()", {}, {25}},
        // The negative square root is refused for its number only.
        {"negative root", "", "odm(-1)", {}, {27, 25}},
        {"negative root among others", "", "odm(m(-1, 4))", {Num(2)}, {27}},
        {"nahoda below 1", "", "nahoda(m(1, 0.5, 0, -3))", {Num(0), Num(0), Num(0), Num(0)}, {}},
    };
    RunCallCases(cases);
}

// With two numbers only the powers compute; every other variant gives 0.
TEST(MathFunctions, TwoArgumentsGiveZeroBeyondThePowers) {
    const char* names[] = {"sin", "cos", "tan", "cotan", "sinh", "cosh", "tanh", "arcsin", "arccos",
                           "arctan", "arcsinh", "arccosh", "arctanh", "log10", "log2", "ln", "exp",
                           "nahoda", "stupne", "radiany", "abs", "round", "trunc", "int", "frac"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        THarness h;
        TQVSRef result = h.Call(std::string(name) + "(-7, 0)");
        ASSERT_TRUE(result);
        ExpectValues(ValuesOf(result.Get()), {Num(0)});
        EXPECT_TRUE(h.Errors().empty());
    }
}

// The floating-point unit's faults end the run: an invalid operation inside a numeric
// function is an invalid argument (99), a pole a division by zero (8).
TEST(MathFunctions, FaultsEndTheRun) {
    struct Case {
        const char* expression;
        int message;
    };
    const Case cases[] = {
        {"ln(-1)", 99},
        {"arcsin(2)", 99},
        {"arccosh(0.5)", 99},
        {"log10(-5)", 99},
        {"moc(-8, 1 / 3)", 99},
        {"odm(-8, 3)", 99},
        // round and trunc give integers: beyond 64 bits there is none.
        {"round(moc(10, 30))", 99},
        {"trunc(0 - moc(10, 19))", 99},
        {"nahoda(moc(10, 30))", 99},
        {"ln(0)", 8},
        {"cotan(0)", 8},
        {"arctanh(1)", 8},
        {"moc(0, -1)", 8},
        {"odm(4, 0)", 8},
        {"exp(100000)", 9},
        {"moc(moc(10, 4000), 2)", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        THarness h;
        h.Run(std::string("hlavni() {\nx = ") + c.expression + ";\ny = 1;\n}");
        ASSERT_FALSE(h.Errors().empty());
        EXPECT_EQ(h.Errors()[0], h.Message(c.message));
        EXPECT_TRUE(h.rt->run.error);
        EXPECT_EQ(h.Variable("y"), nullptr) << "the run goes no further";
    }
}

// The argument's own faults are not the function's: 1/0 stays a division by zero.
TEST(MathFunctions, FaultOfTheArgumentKeepsItsMessage) {
    THarness h;
    h.Run("hlavni() {\nx = sin(1 / 0);\n}");
    ASSERT_FALSE(h.Errors().empty());
    EXPECT_EQ(h.Errors()[0], h.Message(8));
}

// The limits of the integer functions are those of 64 bits, probed from both sides.
TEST(MathFunctions, IntegerRangeOfRoundAndTrunc) {
    THarness h;
    h.Run("hlavni() {\nx = round(m(9200000000000000000, 0 - 9200000000000000000));\n"
          "y = trunc(m(9200000000000000000.5, 0 - 9223372036854775808));\n}");
    EXPECT_TRUE(h.Errors().empty());
    ExpectValues(h.Values("x"), {Num(9.2e18L), Num(-9.2e18L)});
    ExpectValues(h.Values("y"), {Num(9.2e18L), Num(-9223372036854775808.0L)});
    h.Run("hlavni() {\nx = trunc(9223372036854775808);\n}");
    ASSERT_FALSE(h.Errors().empty());
    EXPECT_EQ(h.Errors()[0], h.Message(99));
}

// nahoda(x) maps one 64-bit draw u of the runtime's generator to (u * round(x)) >> 64: the
// same numbers on every build for the same seed, always within 0 … round(x) - 1.
TEST(MathFunctions, NahodaDrawsFromTheRuntimeGenerator) {
    THarness h;
    std::mt19937_64 same{12345};
    for (Real x : {10.0L, 2.5L, 3.5L, 1e18L, 9200000000000000000.0L}) {
        SCOPED_TRACE(static_cast<double>(x));
        const Real n = RoundHalfEven(x);
        for (int i = 0; i < 50; ++i) {
            TQVSRef result = h.Call("nahoda(" + FormatNumber(0, 1, x) + ")");
            ASSERT_TRUE(result);
            const Real k = ValuesOf(result.Get())[0].numbers[0];
            const unsigned long long u = same();
            const long double expected = static_cast<long double>(
                static_cast<unsigned long long>((static_cast<__uint128_t>(u) * static_cast<unsigned long long>(n)) >> 64));
            EXPECT_EQ(k, expected);
            EXPECT_GE(k, 0);
            EXPECT_LT(k, n);
        }
    }
    // Numbers that give no draw leave the generator as it was.
    ASSERT_TRUE(h.Call("nahoda(m(0, -1, 0.4))"));
    TQVSRef result = h.Call("nahoda(1000000)");
    EXPECT_EQ(ValuesOf(result.Get())[0].numbers[0],
              static_cast<Real>(static_cast<unsigned long long>((static_cast<__uint128_t>(same()) * 1000000u) >> 64)));
}

}  // namespace
