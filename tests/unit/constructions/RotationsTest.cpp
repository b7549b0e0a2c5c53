// Revolving and laying down points about a trace, and the way back: "otoceni", "otoceniz",
// "sklopeni", "sklopeniz" in the plan and their "n" forms in the elevation.
#include <gtest/gtest.h>

#include "builtins/BuiltinHarness.h"

using namespace qv;
using namespace qv::test;

namespace {

#define AXES                                             \
    "A = bod(2, 3, 4);\n"                                \
    "o = primka(bod(0, 0, 0), bod(1, 0, 0));\n"          \
    "o1 = primka(bod(0, 1, 0), bod(1, 1, 0));\n"         \
    "svisla = primka(bod(1, 1, 0), bod(1, 1, 5));\n"     \
    "kolma = primka(bod(1, 0, 0), bod(1, 5, 0));\n"      \
    "ro = rovina(0, 1, -1, 0);\n"
constexpr const char* Axes = AXES;
const Real R2 = sqrtl(2);

TEST(Rotations, Otoceni) {
    const TCallCase cases[] = {
        // n̂ = (0, -1, 0): the point on its side comes first. H = -3, R = 5.
        {"about the x-axis in the plan", Axes, "otoceni(A, o)", {Pt(2, -5, 0), Pt(2, 5, 0)}, {}},
        {"about the x-axis in the elevation", Axes, "notoceni(A, o)", {Pt(2, 0, -5), Pt(2, 0, 5)}, {}},
        {"about a trace off the origin", Axes, "otoceni(A, o1)",
         {Pt(2, 1 - sqrtl(20), 0), Pt(2, 1 + sqrtl(20), 0)}, {}},
        {"a point of the axis", Axes, "otoceni(bod(3, 0, 0), o)", {Pt(3, 0, 0), Pt(3, 0, 0)}, {}},
        // No component of the axis in the view: no side to revolve to.
        {"an axis seen end-on in the plan", Axes, "otoceni(A, svisla)", {}, {25}},
        {"an axis seen end-on in the elevation", Axes, "notoceni(A, kolma)", {}, {25}},
        {"the same axis in the other view", Axes, "notoceni(A, svisla)",
         {Pt(1 + sqrtl(5), 0, 4), Pt(1 - sqrtl(5), 0, 4)}, {}},
        {"a line first", Axes, "otoceni(o, A)", {}, {25}},
    };
    RunCallCases(cases);
}

TEST(Rotations, OtoceniBack) {
    const TCallCase cases[] = {
        // A = (2, 3, 3) of ρ: y = z revolves to (2, 3√2, 0); the way back finds it first.
        {"plan", Axes, "otoceniz(bod(2, odm(18), 0), ro, o)", {Pt(2, 3, 3), Pt(2, -3, -3)}, {}},
        {"elevation", Axes, "notoceniz(bod(2, 0, odm(18)), ro, o)", {Pt(2, 3, 3), Pt(2, -3, -3)}, {}},
        {"both revolved points lead back to both", Axes, "otoceniz(otoceni(bod(2, 3, 3), o), ro, o)",
         {Pt(2, 3, 3), Pt(2, -3, -3), Pt(2, 3, 3), Pt(2, -3, -3)}, {}},
        // The plane across the axis through A0 is ρ itself, or parallel to it.
        {"a plane across the axis", Axes, "otoceniz(bod(2, 3, 0), rovina(1, 0, 0, -2), o)", {}, {25}},
        {"a parallel plane", Axes, "otoceniz(bod(2, 3, 0), rovina(1, 0, 0, -5), o)", {}, {25}},
        {"an axis seen end-on", Axes, "otoceniz(bod(2, 3, 0), ro, svisla)", {}, {25}},
    };
    RunCallCases(cases);
}

TEST(Rotations, Sklopeni) {
    const TCallCase cases[] = {
        // Laid off by A's own height 4 from the foot (2, 0, 0), not by its distance 5.
        {"plan", Axes, "sklopeni(A, o)", {Pt(2, -4, 0), Pt(2, 4, 0)}, {}},
        {"elevation, by the depth 3", Axes, "nsklopeni(A, o)", {Pt(2, 0, -3), Pt(2, 0, 3)}, {}},
        {"about a trace off the origin", Axes, "sklopeni(A, o1)", {Pt(2, -3, 0), Pt(2, 5, 0)}, {}},
        {"an axis seen end-on", Axes, "sklopeni(A, svisla)", {}, {25}},
    };
    RunCallCases(cases);
}

TEST(Rotations, SklopeniBack) {
    const TCallCase cases[] = {
        {"plan", Axes, "sklopeniz(bod(2, -4, 0), o)", {Pt(2, 0, 4)}, {}},
        {"plan, the other side", Axes, "sklopeniz(bod(2, 4, 0), o)", {Pt(2, 0, 4)}, {}},
        {"elevation", Axes, "nsklopeniz(bod(2, 0, -3), o)", {Pt(2, 3, 0)}, {}},
        {"a slanted axis", Axes, "sklopeniz(bod(0, 2, 0), primka(bod(0, 0, 0), bod(1, 1, 0)))",
         {Pt(1, 1, R2)}, {}},
        {"an axis seen end-on", Axes, "nsklopeniz(bod(2, 0, -3), kolma)", {}, {25}},
    };
    RunCallCases(cases);
}

// The results are copies of the argument point: its looks go with them.
TEST(Rotations, ResultsAreCopiesOfThePoint) {
    THarness h;
    h.Run(std::string("hlavni() {\n") + Axes + "barva(A, 1, 255);\nx = otoceni(A, o);\ny = sklopeniz(A, o);\n}");
    ASSERT_TRUE(h.Errors().empty());
    for (const char* name : {"x", "y"}) {
        SCOPED_TRACE(name);
        TPoint* point = h.Object<TPoint>(name);
        ASSERT_NE(point, nullptr);
        EXPECT_NE(point, h.Object<TPoint>("A"));
        EXPECT_EQ(GetStyle(h.rt->defaultStyles, *point, 1, 1)->colour, 255u);
    }
    ExpectValues(h.Values("A"), {Pt(2, 3, 4)});
}

}  // namespace
