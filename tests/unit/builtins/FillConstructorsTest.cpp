// "vypln" and "vypln2": the fields of a fill, its boundary and the redraw it asks for.
#include <gtest/gtest.h>

#include "BuiltinHarness.h"

using namespace qv;
using namespace qv::test;

namespace {

// Two seed points, and two lines through the origin along x and y to serve as a boundary.
constexpr const char* Scene =
    "A = bod(1, 2, 0);\nB = bod(3, 4, 0);\n"
    "p = primka(bod(0, 0, 0), bod(1, 0, 0));\nq = primka(bod(0, 0, 0), bod(0, 1, 0));";

// The expected fields of the one fill a call makes; boundary is the count of its boundary list, -1
// for a fill with none and 0 for an empty one.
struct TFillCase {
    const char* name;
    const char* call;
    TVec3 seed;
    std::int32_t view;
    TColourValue colour;
    std::int32_t pattern;
    std::uint8_t solid;
    int boundary;  // -1: none
};

TEST(Vypln, Fields) {
    // View 1.5 and pattern 2.5 both round to 2, a half going to the even integer; a negative
    // colour value gives 0; vypln sets the solid field to 1 and vypln2 to 0; vse gives view
    // 2147483647.
    const TFillCase cases[] = {
        {"named colour", "vypln(A, 1, \"cervena\", 3)", {1, 2, 0}, 1, 0x0000FF, 3, 1, -1},
        {"colour value, both views, vypln2", "vypln2(A, vse, 65280, 2)", {1, 2, 0}, 2147483647, 0x00FF00, 2, 0, -1},
        {"unknown colour name is black", "vypln(A, 2, \"fialova\", 0)", {1, 2, 0}, 2, 0, 0, 1, -1},
        {"rounded view and pattern", "vypln(A, 1.5, 255, 2.5)", {1, 2, 0}, 2, 255, 2, 1, -1},
        {"negative colour value", "vypln(A, 1, -5, 1)", {1, 2, 0}, 1, 0, 1, 1, -1},
        {"with a boundary", "vypln(A, 1, 0, 1, m(p, q))", {1, 2, 0}, 1, 0, 1, 1, 2},
        {"with an empty boundary", "vypln(A, 1, 0, 1, m())", {1, 2, 0}, 1, 0, 1, 1, 0},
    };
    for (const TFillCase& c : cases) {
        SCOPED_TRACE(c.name);
        THarness h;
        h.Run(std::string("hlavni() {\n") + Scene + "\n}");
        // A non-zero marker, so that the check below shows the call reset it.
        h.rt->run.redrawFrom = 5;
        TQVSRef result = h.Call(c.call);
        EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
        ASSERT_TRUE(result);
        ASSERT_EQ(result->Count(), 1);
        const auto* fill = ObjectCast<TFillArea>(result->At(0));
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->seed, c.seed);
        EXPECT_EQ(fill->view, c.view);
        EXPECT_EQ(fill->colour, c.colour);
        EXPECT_EQ(fill->number, c.pattern);
        EXPECT_EQ(fill->flag, c.solid);
        EXPECT_EQ(fill->Boundary() ? fill->Boundary()->Count() : -1, c.boundary);
        // The next drawing starts on a clean paper.
        EXPECT_EQ(h.rt->run.redrawFrom, 0);
    }
}

TEST(Vypln, CombinationsShareTheBoundary) {
    THarness h;
    // Two seeds times two colours give four fills, the first argument outermost: A with modra, A
    // with 1, B with modra, B with 1.
    h.Run(std::string("hlavni() {\n") + Scene + "\nf = vypln(m(A, B), 1, m(\"modra\", 1), 4, m(p, q));\n}");
    ASSERT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
    TQVS* fills = h.Variable("f");
    ASSERT_EQ(fills->Count(), 4);
    const TVec3 seeds[] = {{1, 2, 0}, {1, 2, 0}, {3, 4, 0}, {3, 4, 0}};
    const TColourValue colours[] = {0xFF0000, 1, 0xFF0000, 1};
    for (int i = 0; i < 4; ++i) {
        const auto* fill = h.Object<TFillArea>("f", i);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->seed, seeds[i]);
        EXPECT_EQ(fill->colour, colours[i]);
        // Each fill has a list of its own, holding the boundary objects themselves.
        ASSERT_NE(fill->Boundary(), nullptr);
        ASSERT_EQ(fill->Boundary()->Count(), 2);
        EXPECT_EQ(fill->Boundary()->At(0), h.Variable("p")->At(0));
        EXPECT_EQ(fill->Boundary()->At(1), h.Variable("q")->At(0));
    }
    // The boundary objects are shared, but each fill owns a distinct list.
    EXPECT_NE(h.Object<TFillArea>("f", 0)->Boundary(), h.Object<TFillArea>("f", 1)->Boundary());
}

// Each fits no form, so only the generic 25 follows.
TEST(Vypln, Failures) {
    const TCallCase cases[] = {
        {"three arguments", Scene, "vypln(A, 1, 0)", {}, {25}},
        {"the seed is not a point", Scene, "vypln(1, 1, 0, 1)", {}, {25}},
        {"the pattern is a text", Scene, "vypln2(A, 1, 0, \"x\")", {}, {25}},
    };
    RunCallCases(cases);
}

// Only a made fill resets the redraw marker; a call giving nothing leaves it at 5.
TEST(Vypln, NothingMadeKeepsTheRedrawMarker) {
    THarness h;
    h.rt->run.redrawFrom = 5;
    EXPECT_FALSE(h.Call("vypln(1, 1, 0, 1)"));
    EXPECT_EQ(h.rt->run.redrawFrom, 5);
}

}  // namespace
