// "m", "skup", "nic" and "usp".
#include <gtest/gtest.h>

#include "BuiltinHarness.h"

using namespace qv;
using namespace qv::test;

namespace {

// Lists among the arguments are flattened in place. With a = m(2, 3), the call m(1, a, 4) gives 1,
// then 2 and 3, then 4.
TEST(M, EveryValueOfEveryArgumentInOrder) {
    // Each case gives a name, the statements run first, the call, the values expected and the
    // message numbers expected in order; an empty list of numbers means no message.
    const TCallCase cases[] = {
        {"numbers and lists", "a = m(2, 3);", "m(1, a, 4)", {Num(1), Num(2), Num(3), Num(4)}, {}},
        {"values of any kind", "", "m(bod(1, 2, 3), 5)", {Pt(1, 2, 3), Num(5)}, {}},
    };
    RunCallCases(cases);
}

// m() is a valid result even though it holds nothing. In contrast, usp with no values reports 25.
TEST(M, NoArgumentsGiveAnEmptyListWithoutAnError) {
    THarness h;
    TQVSRef result = h.Call("m()");
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Empty());
    EXPECT_TRUE(h.Errors().empty());
}

// The list shares the objects of its arguments: they are not copied.
TEST(M, SharesTheArgumentsObjects) {
    THarness h;
    h.Run("hlavni() {\nA = bod(1, 2, 3);\n}");
    TQVSRef result = h.Call("m(A, A)");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->Count(), 2);
    // Both entries are the very object stored in A, compared by pointer, so one object appears
    // twice in the list.
    EXPECT_EQ(result->At(0), h.Variable("A")->At(0));
    EXPECT_EQ(result->At(1), h.Variable("A")->At(0));
}

TEST(M, AFailedArgumentGivesNothing) {
    THarness h;
    // bod(1) fits no form, so the whole m call gives nothing and x is never assigned. Message 35
    // carries "1", the argument text of the failed bod call, not the text of the m call.
    h.Run("hlavni() {\nx = m(1, bod(1), 2);\n}");
    EXPECT_EQ(h.Variable("x"), nullptr);
    EXPECT_EQ(h.Errors(), (std::vector<std::string>{h.Message(35, {"1"})}));
}

TEST(Skup, OneGroupOfEveryValue) {
    THarness h;
    h.Run("hlavni() {\nA = bod(1, 2, 3);\ng = skup(A, m(4, 5));\n}");
    ASSERT_TRUE(h.Errors().empty());
    // skup makes a single value: a group that holds every value of its arguments in order. The
    // list m(4, 5) is flattened after the point.
    ASSERT_EQ(h.Variable("g")->Count(), 1);
    auto* group = h.Object<TQVQVS>("g");
    ASSERT_NE(group, nullptr);
    ExpectValues(ValuesOf(group->Items()), {Pt(1, 2, 3), Num(4), Num(5)});
}

// Unlike m(), which gives an empty list, nic gives a list of exactly one value, and that value's
// kind is Nothing.
TEST(Nic, OneValueNothing) {
    THarness h;
    TQVSRef result = h.Call("nic()");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->Count(), 1);
    EXPECT_EQ(result->At(0)->Kind(), TObjectKind::Nothing);
}

// After n come exactly n keys, and the rest are values at positions 1, 2, 3…. Key k selects
// positions k, k + n, k + 2n…, and a negative key walks its positions backwards. In usp(2, 1, -2,
// a), key 1 picks positions 1, 3, 5 (10, 12, 14) and key -2 picks positions 4 and 2 (13, 11).
TEST(Usp, RegroupsByPosition) {
    const char* values = "a = m(10, 11, 12, 13, 14);";
    const TCallCase cases[] = {
        {"two groups, the second backwards", values, "usp(2, 1, -2, a)",
         {Num(10), Num(12), Num(14), Num(13), Num(11)}, {}},
        {"values of several arguments", "", "usp(2, 1, -2, 10, m(11, 12), 13, 14)",
         {Num(10), Num(12), Num(14), Num(13), Num(11)}, {}},
        {"one group twice", values, "usp(3, 2, 2, 2, a)", {Num(11), Num(14), Num(11), Num(14), Num(11), Num(14)}, {}},
        {"a residue beyond n selects nothing", values, "usp(2, 3, 1, a)", {Num(10), Num(12), Num(14)}, {}},
        {"a key 0 selects nothing", values, "usp(1, 0, a)", {}, {25}},
        {"n rounded halves to even", values, "usp(2.5, 1, -2, a)", {Num(10), Num(12), Num(14), Num(13), Num(11)}, {}},
        {"n of 32", values, "usp(32, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, a)",
         {Num(10), Num(11), Num(12), Num(13), Num(14)}, {}},
        {"n above 32", values, "usp(33, 1, a)", {}, {29, 25}},
        {"n of 0", values, "usp(0, a)", {}, {29, 25}},
        {"n negative", values, "usp(-1, 1, a)", {}, {29, 25}},
        {"n not a single number", values, "usp(m(1, 2), 1, a)", {}, {28, 25}},
        {"n a text", values, "usp(\"2\", 1, a)", {}, {28, 25}},
        {"a key missing", values, "usp(2, 1)", {}, {28, 25}},
        {"a key not a single number", values, "usp(2, 1, a)", {}, {28, 25}},
        {"no values", "", "usp(1, 1)", {}, {25}},
    };
    // Every failing case ends with 25. A number n outside 1 to 32 after rounding adds 29 before
    // it; an n or key that is no single number, or a key that is missing, adds 28.
    RunCallCases(cases);
}

// The result holds copies of the values, made now.
TEST(Usp, CopiesTheValues) {
    THarness h;
    h.Run("hlavni() {\nA = bod(1, 2, 3);\nx = usp(1, 1, A);\n}");
    ASSERT_TRUE(h.Errors().empty());
    ASSERT_EQ(h.Variable("x")->Count(), 1);
    // Unlike m, the pointers differ: x holds a new object and not A's object.
    EXPECT_NE(h.Variable("x")->At(0), h.Variable("A")->At(0));
    ExpectValues(h.Values("x"), {Pt(1, 2, 3)});
    EXPECT_EQ(h.Variable("x")->At(0)->line, 3u);
}

}  // namespace
