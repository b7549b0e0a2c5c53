// "primka", "poloprimka" and "usecka": every form, the kind taken from the name, the
// describe flags, the angle forms and the perpendicular's error box.
#include <gtest/gtest.h>

#include "BuiltinHarness.h"
#include "geometry/Plane.h"
#include "geometry/Vector.h"

using namespace qv;
using namespace qv::test;

namespace {

#define POINTS                  \
    "A = bod(1, 2, 3);\n"        \
    "B = bod(4, 6, 3);\n"        \
    "v = vektor(0, 0, 2);\n"     \
    "nula = vektor(0, 0, 0);\n"
constexpr const char* Points = POINTS;

TEST(Primka, FormsAndKinds) {
    const TCallCase cases[] = {
        {"two points, full line", Points, "primka(A, B)", {Ln({1, 2, 3}, {4, 6, 3}, 2)}, {}},
        {"two points, half-line", Points, "poloprimka(A, B)", {Ln({1, 2, 3}, {4, 6, 3}, 1)}, {}},
        {"two points, segment", Points, "usecka(A, B)", {Ln({1, 2, 3}, {4, 6, 3}, 0)}, {}},
        {"equal points", Points, "primka(A, A)", {}, {42, 44}},
        {"point and vector", Points, "usecka(A, v)", {Ln({1, 2, 3}, {1, 2, 5}, 0)}, {}},
        {"zero vector", Points, "primka(A, nula)", {}, {43, 44}},
        {"a segment of a full line", POINTS "p = primka(A, B);",
         "usecka(p)", {Ln({1, 2, 3}, {4, 6, 3}, 0)}, {}},
        {"a full line of a segment", POINTS "s = usecka(A, B);",
         "primka(s)", {Ln({1, 2, 3}, {4, 6, 3}, 2)}, {}},
        {"a number fits no form", Points, "primka(1, 2)", {}, {44}},
        {"no arguments", "", "primka()", {}, {44}},
        {"every pair", Points, "usecka(m(A, B), m(B, v))",
         {Ln({1, 2, 3}, {4, 6, 3}, 0), Ln({1, 2, 3}, {1, 2, 5}, 0), Ln({4, 6, 3}, {4, 6, 5}, 0)}, {42}},
    };
    RunCallCases(cases);
}

// The line of a plan image p and an elevation image q takes its points from p and their
// heights from q.
TEST(Primka, FromPlanAndElevationImages) {
    const TCallCase cases[] = {
        {"composed", "p = primka(bod(0, 1, 0), bod(4, 3, 0));\nq = primka(bod(0, 0, 1), bod(4, 0, 5));",
         "primka(p, q)", {Ln({0, 1, 1}, {4, 3, 5}, 2)}, {}},
        {"elevation image at other x", "p = primka(bod(1, 1, 0), bod(3, 3, 0));\nq = primka(bod(0, 0, 0), bod(2, 0, 4));",
         "usecka(p, q)", {Ln({1, 1, 2}, {3, 3, 6}, 0)}, {}},
        // The elevation image runs across the ground line: no height for a given x.
        {"elevation image with V.x = 0", "p = primka(bod(0, 1, 0), bod(4, 3, 0));\nq = primka(bod(2, 0, 1), bod(2, 0, 5));",
         "primka(p, q)", {}, {44}},
    };
    RunCallCases(cases);
}

TEST(Primka, SegmentsAndHalfLinesAreNotDescribed) {
    THarness h;
    h.Run("hlavni() {\nA = bod(0, 0, 0);\nB = bod(1, 1, 1);\np = primka(A, B);\nh = poloprimka(A, B);\ns = usecka(A, B);\n}");
    ASSERT_TRUE(h.Errors().empty());
    for (const char* name : {"p", "h", "s"}) {
        SCOPED_TRACE(name);
        TLine* line = h.Object<TLine>(name);
        ASSERT_NE(line, nullptr);
        const bool full = std::string(name) == "p";
        EXPECT_EQ(line->Slot(1).flag, full);
        EXPECT_EQ(line->Slot(2).flag, full);
        EXPECT_EQ(line->Slot(1).mode, TStyleMode::Default);
    }
}

// ρ is the plane z = 1, p a line of it along x, A a point of it.
constexpr const char* AngleSetup =
    "r = rovina(0, 0, 1, -1);\n"
    "p = primka(bod(0, 0, 1), bod(2, 0, 1));\n"
    "A = bod(1, 1, 1);\n"
    "mimo = primka(bod(0, 0, 0), bod(1, 0, 1));";

TEST(Primka, AtAnAngleInAPlane) {
    // U = (2, 0, 0), n = (0, 0, 1): W = U x n = (0, -2, 0), so Ŵ = (0, -1, 0).
    const Real t = tanl(0.5L);
    const TCallCase cases[] = {
        {"angle pi: the parallel through A", AngleSetup, "primka(r, p, A, pi)", {Ln({1, 1, 1}, {2, 1, 1}, 2)}, {}},
        {"angle 0: the parallel through A", AngleSetup, "primka(r, p, A, 0)", {Ln({1, 1, 1}, {2, 1, 1}, 2)}, {}},
        {"angle 0.5: two lines, +α first", AngleSetup, "usecka(r, p, A, 0.5)",
         {Ln({1, 1, 1}, {2, 1 - t, 1}, 0), Ln({1, 1, 1}, {2, 1 + t, 1}, 0)}, {}},
        {"line outside the plane", AngleSetup, "primka(r, mimo, A, 0.5)", {}, {41, 44}},
    };
    RunCallCases(cases);
}

TEST(Primka, PerpendicularInAPlane) {
    THarness h;
    h.Run(std::string("hlavni() {\n") + AngleSetup + "\n}");
    TQVSRef result = h.Call("primka(r, p, A, pi/2)");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->Count(), 1);
    const auto* line = ObjectCast<TLine>(result->At(0));
    ASSERT_NE(line, nullptr);
    // Its points are those of the planes' intersection: in ρ, across p, through A.
    const TPlaneCoef plane{0, 0, 1, -1};
    EXPECT_TRUE(LineInPlane(line->p1, line->p2, plane));
    EXPECT_TRUE(Near(Dot(VecSub(line->p2, line->p1), {2, 0, 0}), 0));
    EXPECT_TRUE(Near(line->p1.x, 1));
    EXPECT_TRUE(Near(line->p2.x, 1));
    EXPECT_TRUE(h.host.boxes.empty());
    EXPECT_TRUE(h.Errors().empty());
}

// A line whose two points coincide has no direction, so no plane runs across it: the
// perpendicular fails with the error box and no line.
constexpr const char* DegenerateSetup =
    "r = rovina(0, 0, 1, -1);\n"
    "d = primka(primka(bod(1, 1, 0), bod(1, 1, 5)), primka(bod(0, 0, 1), bod(2, 0, 1)));\n"
    "A = bod(0, 0, 1);";

TEST(Primka, PerpendicularFailureShowsTheBox) {
    THarness h;
    h.Run(std::string("hlavni() {\n") + DegenerateSetup + "\n}");
    ASSERT_TRUE(h.Errors().empty());
    ExpectValues(h.Values("d"), {Ln({1, 1, 1}, {1, 1, 1}, 2)});
    TQVSRef result = h.Call("primka(r, d, m(A, A), pi/2)");
    EXPECT_FALSE(result);
    EXPECT_EQ(h.host.boxes, (std::vector<std::string>{"Kolmice: chyba.", "Kolmice: chyba."}));
    // Nothing at all was made: the final message follows.
    EXPECT_EQ(h.Errors(), std::vector<std::string>{h.Message(44, {"r, d, m(A, A), pi/2"})});
    EXPECT_FALSE(h.rt->run.suppressMessages);
}

// Other angles to a line without a direction give nothing: no line of one point.
TEST(Primka, NoAngleToALineWithoutDirection) {
    const TCallCase cases[] = {
        {"angle pi", DegenerateSetup, "primka(r, d, A, pi)", {}, {44}},
        {"angle 0.5", DegenerateSetup, "primka(r, d, A, 0.5)", {}, {44}},
    };
    RunCallCases(cases);
}

TEST(Primka, CancelInTheBoxEndsTheRun) {
    THarness h;
    h.host.answer = TBoxAnswer::Cancel;
    h.Run(std::string("hlavni() {\n") + DegenerateSetup + "\nx = primka(r, d, m(A, A), pi/2);\ny = 1;\n}");
    // One box: Cancel stops the handler at once, and the run ends as the end command ends it.
    EXPECT_EQ(h.host.boxes.size(), 1u);
    EXPECT_TRUE(h.rt->run.error);
    EXPECT_EQ(h.Variable("y"), nullptr);
    ASSERT_EQ(h.rt->ErrorList().size(), 1u);
    EXPECT_FALSE(h.rt->ErrorList()[0].numbered);
}

}  // namespace
