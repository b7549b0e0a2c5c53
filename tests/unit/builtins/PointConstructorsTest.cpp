// "bod" and "vektor": every form, their messages and the order of their results.
#include <gtest/gtest.h>

#include "BuiltinHarness.h"

using namespace qv;
using namespace qv::test;

namespace {

// A plane, lines and points most cases use: ρ is y = 3, p runs in the plane z = 1.
constexpr const char* Scene =
    "r = rovina(0, 1, 0, -3);\n"
    "p = primka(bod(0, 0, 1), bod(4, 2, 1));\n"
    "q = primka(bod(0, 0, 0), bod(2, 4, 6));\n"
    "A = bod(2, 1, 0);\n"
    "B = bod(2 + 0.000000001, 0, 5);\n"
    "C = bod(2 + 0.001, 0, 5);";

TEST(Bod, Forms) {
    // r is y = 3, so bod(r, 1, ?, 2) solves y as 3. q runs through the origin toward (2, 4, 6), so
    // z = 4.5 means t = 0.75 and gives (1.5, 3, 4.5). In bod(p, A, 3), A is not on p, yet the
    // points keep A's z = 0.
    const Real s = 3 / sqrtl(20);  // 3 times the unit direction of p, (4, 2, 0) / sqrt(20)
    const TCallCase cases[] = {
        {"plane, solving y", Scene, "bod(r, 1, ?, 2)", {Pt(1, 3, 2)}, {}},
        {"plane, two unknowns", Scene, "bod(r, ?, ?, 2)", {}, {31, 35}},
        {"plane, no unknown", Scene, "bod(r, 1, 2, 2)", {}, {31, 35}},
        {"plane parallel to the unknown axis", Scene, "bod(r, ?, 3, 2)", {}, {35}},
        {"line, x given", Scene, "bod(q, 1, ?, ?)", {Pt(1, 2, 3)}, {}},
        {"line, z given", Scene, "bod(q, ?, ?, 4.5)", {Pt(1.5, 3, 4.5)}, {}},
        {"line across the given coordinate", Scene, "bod(p, ?, ?, 5)", {}, {32, 35}},
        {"line, one unknown", Scene, "bod(q, 1, 2, ?)", {}, {33, 35}},
        {"coordinates", Scene, "bod(1, 2, 3)", {Pt(1, 2, 3)}, {}},
        {"plan point", Scene, "bod(1, 2)", {Pt(1, 2, 0)}, {}},
        {"along a line, d = 0", Scene, "bod(p, A, 0)", {Pt(2, 1, 0)}, {}},
        {"along a line, forward first", Scene, "bod(p, A, 3)",
         {Pt(2 + 4 * s, 1 + 2 * s, 0), Pt(2 - 4 * s, 1 - 2 * s, 0)}, {}},
        {"images on one ordinal line", Scene, "bod(A, B)", {Pt(2, 1, 5)}, {}},
        {"images off the ordinal line", Scene, "bod(A, C)", {}, {34, 35}},
        {"vector", Scene, "bod(vektor(1, 2, 3))", {Pt(1, 2, 3)}, {}},
        {"no arguments", Scene, "bod()", {}, {35}},
        {"no form of four numbers", Scene, "bod(1, 2, 3, 4)", {}, {35}},
        {"a fifth argument is not read", Scene, "bod(r, 1, ?, 2, zzz(1))", {Pt(1, 3, 2)}, {}},
        {"a text fits no form", Scene, "bod(\"a\", 2)", {}, {35}},
        {"an unknown name is an empty argument", Scene, "bod(Q, 2)", {}, {35}},
    };
    // Every failing case ends with 35. B's x differs from A's by 1e-9 and counts as the same
    // ordinal line, giving (2, 1, 5), while C's 0.001 gives 34. The fifth argument zzz(1) is never
    // evaluated, so it reports nothing.
    RunCallCases(cases);
}

// The first argument varies slowest. Values that fit no form are skipped silently, and 35 comes
// only when no point at all is made.
TEST(Bod, CombinationsFirstArgumentOutermost) {
    const TCallCase cases[] = {
        {"product order", "", "bod(m(1, 2), m(10, 20), 0)",
         {Pt(1, 10, 0), Pt(1, 20, 0), Pt(2, 10, 0), Pt(2, 20, 0)}, {}},
        {"values that fit no form are skipped", "", "bod(m(1, \"a\"), 2)", {Pt(1, 2, 0)}, {}},
        {"an empty argument makes nothing", "", "bod(m(), 2)", {}, {35}},
        // The message of one combination does not stop the others.
        {"messages per combination", "r = rovina(0, 1, 0, -3);", "bod(r, m(1, ?), ?, 2)",
         {Pt(1, 3, 2)}, {31}},
        {"lines and planes in one argument", "r = rovina(0, 0, 1, -1);\nq = primka(bod(0, 0, 0), bod(2, 4, 6));",
         "bod(m(r, q), 1, ?, ?)", {Pt(1, 2, 3)}, {31}},
    };
    RunCallCases(cases);
}

// A run: the point is assigned, and a message ends the statement without a value.
TEST(Bod, InARun) {
    THarness h;
    h.Run("hlavni() {\nA = bod(1, 2, 3);\nr = rovina(0, 1, 0, -3);\nB = bod(r, ?, ?, 2);\nC = bod(4, 5, 6);\n}");
    ExpectValues(h.Values("A"), {Pt(1, 2, 3)});
    EXPECT_EQ(h.Variable("B"), nullptr);
    EXPECT_EQ(h.Variable("C"), nullptr);
    ASSERT_EQ(h.rt->ErrorList().size(), 2u);
    EXPECT_EQ(h.rt->ErrorList()[0].line, 4);
    EXPECT_TRUE(h.rt->ErrorList()[0].fatal);
    EXPECT_EQ(h.rt->ErrorList()[0].text, h.Message(31, {"r, ?, ?, 2"}));
    EXPECT_EQ(h.rt->ErrorList()[1].text, h.Message(35, {"r, ?, ?, 2"}));
    EXPECT_EQ(h.Object<TPoint>("A")->step, 1);
    EXPECT_EQ(h.Object<TPoint>("A")->line, 2u);
}

// A lone number fits no form and gives 45. Two coordinates set z to 0, so m(1, 2) with 0 gives (1,
// 0, 0) and (2, 0, 0).
TEST(Vektor, Forms) {
    const TCallCase cases[] = {
        {"three coordinates", "", "vektor(1, 2, 3)", {Vec(1, 2, 3)}, {}},
        {"two coordinates", "", "vektor(1, 2)", {Vec(1, 2, 0)}, {}},
        {"a point", "A = bod(4, 5, 6);", "vektor(A)", {Vec(4, 5, 6)}, {}},
        {"a number alone", "", "vektor(1)", {}, {45}},
        {"several", "", "vektor(m(1, 2), 0)", {Vec(1, 0, 0), Vec(2, 0, 0)}, {}},
    };
    RunCallCases(cases);
}

}  // namespace
