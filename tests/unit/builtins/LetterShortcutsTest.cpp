// «AB» and «ABC»: a two-letter name that is no variable is the segment of its two points,
// a three-letter one the plane of its three points; a failed attempt leaves no trace.
#include <gtest/gtest.h>

#include "BuiltinHarness.h"

using namespace qv;
using namespace qv::test;

namespace {

constexpr const char* Points = "A = bod(0, 0, 0);\nB = bod(1, 2, 3);\nC = bod(0, 1, 0);\nv = vektor(1, 0, 0);";

TEST(LetterShortcuts, SegmentAndPlane) {
    struct Case { const char* name; const char* expression; std::vector<TValue> values; };
    const Case cases[] = {
        {"AB is the segment", "AB", {Ln({0, 0, 0}, {1, 2, 3}, 0)}},
        {"BA runs the other way", "BA", {Ln({1, 2, 3}, {0, 0, 0}, 0)}},
        {"Av: a point and a vector", "Av", {Ln({0, 0, 0}, {1, 0, 0}, 0)}},
        {"ABC is the plane", "ABC", {Pl(-3, 0, 1, 0)}},
        {"inside an expression", "m(AB, 7)", {Ln({0, 0, 0}, {1, 2, 3}, 0), Num(7)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THarness h;
        h.RunExpression(Points, c.expression);
        EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
        ExpectValues(h.Values("x"), c.values);
    }
}

// The segment of the shortcut is an ordinary segment: not described by default.
TEST(LetterShortcuts, TheSegmentIsNotDescribed) {
    THarness h;
    h.RunExpression(Points, "AB");
    TLine* line = h.Object<TLine>("x");
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->Slot(1).flag);
    EXPECT_FALSE(line->Slot(2).flag);
}

TEST(LetterShortcuts, AVariableOfThatNameComesFirst) {
    THarness h;
    h.RunExpression(std::string(Points) + "\nAB = 5;", "AB");
    ExpectValues(h.Values("x"), {Num(5)});
    EXPECT_TRUE(h.Errors().empty());
}

TEST(LetterShortcuts, AssignmentMakesAVariable) {
    THarness h;
    h.Run(std::string("hlavni() {\n") + Points + "\nAB = 7;\n}");
    EXPECT_TRUE(h.Errors().empty());
    ExpectValues(h.Values("AB"), {Num(7)});
}

// When the segment or plane cannot be made, the name is an unknown name, and the messages
// of the attempt are gone.
TEST(LetterShortcuts, AFailedAttemptLeavesNoTrace) {
    struct Case { const char* name; const char* expression; const char* unknown; };
    const Case cases[] = {
        {"equal points", "AA + 1", "AA"},
        {"collinear points", "ABD + 1", "ABD"},
        {"an unknown letter", "AQ + 1", "AQ"},
        {"a number and a point", "nB + 1", "nB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THarness h;
        h.RunExpression(std::string(Points) + "\nD = bod(2, 4, 6);\nn = 1;", c.expression);
        ASSERT_FALSE(h.Errors().empty());
        EXPECT_EQ(h.Errors()[0], h.Message(3, {c.unknown}));
        for (const std::string& e : h.Errors()) {
            EXPECT_EQ(e.find("nelze"), std::string::npos) << e;  // no message of "usecka" or "rovina"
        }
        EXPECT_EQ(h.Variable("x"), nullptr);
    }
}

// The attempt restores the error list as it was: earlier reports stay.
TEST(LetterShortcuts, EarlierReportsStay) {
    THarness h;
    h.Run(std::string("hlavni() {\n") + Points + "\no = obraz(A, B, \"chybi.png\", 0);\nx = m(AA, 1);\n}");
    ASSERT_GE(h.Errors().size(), 1u);
    EXPECT_EQ(h.Errors()[0], h.Message(109, {"chybi.png"}));
}

}  // namespace
