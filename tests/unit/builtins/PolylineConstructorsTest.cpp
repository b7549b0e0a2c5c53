// "lomenice", "nuhelnik", "ncara" and the outlines "body", "bodys", "bodyn", "bodysn":
// the points collected, the segments made and the styles of their views.
#include <gtest/gtest.h>

#include "BuiltinHarness.h"

using namespace qv;
using namespace qv::test;

namespace {

constexpr const char* Points = "A = bod(0, 0, 0);\nB = bod(4, 0, 1);\nC = bod(4, 3, 2);\nD = bod(0, 3, 3);";

TEST(Lomenice, Forms) {
    const TCallCase cases[] = {
        {"three points", Points, "lomenice(A, B, C)", {{"lomenice", {0, 0, 0, 4, 0, 1, 4, 3, 2}}}, {}},
        {"points of lists, other values ignored", Points, "lomenice(m(A, 1), \"t\", m(B, C, D))",
         {{"lomenice", {0, 0, 0, 4, 0, 1, 4, 3, 2, 0, 3, 3}}}, {}},
        {"two points", Points, "lomenice(A, B)", {}, {39, 25}},
        {"no arguments", "", "lomenice()", {}, {39, 25}},
    };
    RunCallCases(cases);
}

TEST(Nuhelnik, ClosedAndOpenChains) {
    const TCallCase cases[] = {
        {"nuhelnik of three points: three segments", Points, "nuhelnik(A, B, C)",
         {Ln({0, 0, 0}, {4, 0, 1}, 0), Ln({4, 0, 1}, {4, 3, 2}, 0), Ln({4, 3, 2}, {0, 0, 0}, 0)}, {}},
        {"ncara of three points: two segments", Points, "ncara(A, B, C)",
         {Ln({0, 0, 0}, {4, 0, 1}, 0), Ln({4, 0, 1}, {4, 3, 2}, 0)}, {}},
        {"nuhelnik of two points", Points, "nuhelnik(A, B)", {}, {39, 25}},
        {"ncara of two points", Points, "ncara(m(A, B))", {}, {39, 25}},
    };
    RunCallCases(cases);
}

// Chain segments are not described and draw no end-point symbols; the rest of their style
// is the default line style.
TEST(Nuhelnik, SegmentsWithoutEndPointSymbols) {
    THarness h;
    h.Run(std::string("hlavni() {\n") + Points + "\nn = nuhelnik(A, B, C);\n}");
    ASSERT_TRUE(h.Errors().empty());
    ASSERT_EQ(h.Variable("n")->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        TLine* segment = h.Object<TLine>("n", i);
        ASSERT_NE(segment, nullptr);
        for (int view : {1, 2}) {
            SCOPED_TRACE("view " + std::to_string(view));
            const TStyleSlot& slot = segment->Slot(view);
            EXPECT_FALSE(slot.flag);
            EXPECT_EQ(slot.mode, TStyleMode::Own);
            EXPECT_EQ(slot.styleCount, 1);
            TDrawStyle expected = h.rt->defaultStyles.line;
            expected.pointSize = 0;
            expected.pointType = TPointType::Cross;
            EXPECT_EQ(*GetStyle(h.rt->defaultStyles, *segment, view, 1), expected);
        }
    }
}

// Points chosen so that the nearest neighbours differ in the plan and in the elevation:
// P0 (0, 0, 0), P1 (10, 1, 0.5), P2 (1, 10, 0.2), P3 (9, 9, 9). In the plan P0 is nearest
// to P1 (distance sqrt(101)) before P2 (sqrt(101) too, but later), then P3, then P2; in the
// elevation P0 goes to P2 (x 1, z 0.2), then P1, then P3.
constexpr const char* Scatter = "s = m(bod(0, 0, 0), bod(10, 1, 0.5), bod(1, 10, 0.2), bod(9, 9, 9));";

TEST(Body, NearestNeighbourOutlines) {
    const TCallCase cases[] = {
        {"body: plan, open", Scatter, "body(s)",
         {Ln({0, 0, 0}, {10, 1, 0}, 0), Ln({10, 1, 0}, {9, 9, 0}, 0), Ln({9, 9, 0}, {1, 10, 0}, 0)}, {}},
        {"bodys: plan, closed", Scatter, "bodys(s)",
         {Ln({0, 0, 0}, {10, 1, 0}, 0), Ln({10, 1, 0}, {9, 9, 0}, 0), Ln({9, 9, 0}, {1, 10, 0}, 0),
          Ln({1, 10, 0}, {0, 0, 0}, 0)}, {}},
        {"bodyn: elevation, open", Scatter, "bodyn(s)",
         {Ln({0, 0, 0}, {1, 0, 0.2L}, 0), Ln({1, 0, 0.2L}, {10, 0, 0.5L}, 0), Ln({10, 0, 0.5L}, {9, 0, 9}, 0)}, {}},
        {"bodysn: elevation, closed", Scatter, "bodysn(s)",
         {Ln({0, 0, 0}, {1, 0, 0.2L}, 0), Ln({1, 0, 0.2L}, {10, 0, 0.5L}, 0), Ln({10, 0, 0.5L}, {9, 0, 9}, 0),
          Ln({9, 0, 9}, {0, 0, 0}, 0)}, {}},
        {"two points", Scatter, "body(s:0, s:1)", {}, {39, 25}},
        {"equal distances: the earliest wins", "", "body(bod(0, 0, 0), bod(0, 1, 0), bod(1, 0, 0))",
         {Ln({0, 0, 0}, {0, 1, 0}, 0), Ln({0, 1, 0}, {1, 0, 0}, 0)}, {}},
    };
    RunCallCases(cases);
}

// The outline is drawn, undescribed, in the view it was measured in, and hidden in the
// other one.
TEST(Body, DrawnOnlyInTheMeasuringView) {
    THarness h;
    h.Run(std::string("hlavni() {\n") + Scatter + "\np = body(s);\nn = bodysn(s);\n}");
    ASSERT_TRUE(h.Errors().empty());
    for (auto [name, shown] : {std::pair{"p", 1}, std::pair{"n", 2}}) {
        SCOPED_TRACE(name);
        TLine* segment = h.Object<TLine>(name);
        ASSERT_NE(segment, nullptr);
        const TStyleSlot& measured = segment->Slot(shown);
        EXPECT_FALSE(measured.flag);
        EXPECT_EQ(measured.mode, TStyleMode::Default);
        EXPECT_EQ(measured.styleCount, 1);
        const TStyleSlot& other = segment->Slot(shown == 1 ? 2 : 1);
        EXPECT_FALSE(other.flag);
        EXPECT_EQ(other.mode, TStyleMode::Hidden);
        EXPECT_EQ(other.styleCount, 0);
    }
}

}  // namespace
