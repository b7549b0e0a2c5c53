// "zrus", "prepis", "zvetsi", "zmensi", "beznic", "seradbnp" and "text".
#include <gtest/gtest.h>

#include "CommandHarness.h"

using namespace qv;
using qv::test::TCommandHarness;

TEST(Zrus, DestroysVariablesAndTheirObjects) {
    TCommandHarness h;
    h.MakePoints("A", {{1, 2, 3}, {4, 5, 6}});
    // The count is taken after A's points are made and before the run. The later check therefore
    // measures only what the script removes and adds.
    const int objects = h.rt->Objects().Count();
    // a and b are made and removed within the run, so they add nothing to the final count.
    h.Run("a = 1;\nb = m(2, 3);\nzrus(a, b, A);\nc = 4;");
    EXPECT_EQ(h.Variable("a"), nullptr);
    EXPECT_EQ(h.Variable("b"), nullptr);
    EXPECT_EQ(h.Variable("A"), nullptr);
    EXPECT_EQ(h.Numbers("c"), std::vector<Real>{4});
    EXPECT_EQ(h.rt->Objects().Count(), objects - 2 + 1);  // the points went, c came
    EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
    EXPECT_TRUE(h.rt->run.redrawAll);  // the next drawing starts on a clean paper
}

TEST(Zrus, AnUnknownNameIsOnlyAWarning) {
    TCommandHarness h;
    // An unknown name only warns, so the run goes on to assign b and the error flag stays clear.
    h.Run("a = 1;\nzrus(a, a, nikdo);\nb = 2;");
    EXPECT_EQ(h.Variable("a"), nullptr);
    EXPECT_EQ(h.Numbers("b"), std::vector<Real>{2});
    // The second "a" no longer exists when it is read.
    const std::string warning = "3: " + h.Message(30);
    EXPECT_EQ(h.Errors(), (std::vector<std::string>{warning, warning}));
    EXPECT_FALSE(h.rt->run.error);
}

TEST(Zrus, TemporariesAndReferenceParametersGoCleanly) {
    TCommandHarness h;
    // p is g's reference parameter, so zrus(p) inside g removes the caller's q. zrus on a
    // temporary list from m must also finish without any message.
    RunScript(*h.rt, SplitLines("g(*p) {\nzrus(p);\n}\nhlavni() {\nq = 1;\ng(q);\nzrus(m(1, 2));\nr = 5;\n}"));
    EXPECT_EQ(h.Variable("q"), nullptr);
    EXPECT_EQ(h.Numbers("r"), std::vector<Real>{5});
    EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
}

TEST(Zrus, RefusesAVariableTheRunningStatementStillUses) {
    struct Case { const char* script; bool refused; };
    const Case cases[] = {
        {"a = zrus(a);", true},
        {"b = a + zrus(a);", true},
        {"b = m(a, zrus(a));", true},
        {"prepis(a, zrus(a));", true},
        {"zvetsi(a, zrus(a));", true},
        {"b = a;\nzrus(a);", false},                 // an earlier statement read it
        {"b = m(\"a\", zrus(a));", false},          // a text, not the variable
        {"b = m(zrus(a), 1);", false},
        {"kdyz (a) { zrus(a); }", false},
        {"ab = 1;\nzrus(a);", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TCommandHarness h;
        // Each script follows a = 1. A refused call raises the run error and leaves a in place.
        // The allowed cases cover: an earlier statement that read a, a text "a", a zrus before any
        // read of a, a condition already evaluated, and a different name sharing the prefix.
        h.Run(std::string("a = 1;\n") + c.script);
        EXPECT_EQ(h.rt->run.error, c.refused) << testing::PrintToString(h.Errors());
        EXPECT_EQ(h.Variable("a") != nullptr, c.refused);
        if (c.refused) {
            // Message 25 is formatted with an empty second argument and matched with rfind at 0,
            // so only the start of the listed text is compared.
            EXPECT_EQ(h.rt->ErrorList().back().text.rfind(h.Message(25, {"zrus", ""}), 0), 0u);
        }
    }
}

TEST(Zrus, RefusesAVariableACallingStatementStillUses) {
    TCommandHarness h;
    RunScript(*h.rt, SplitLines("f() {\nzrus(a);\n}\ng() {\nzrus(c);\n}\nhlavni() {\na = 1;\nb = a + f();\nc = 1;\ng();\n}"));
    EXPECT_NE(h.Variable("a"), nullptr);
    EXPECT_EQ(h.Variable("c"), nullptr);  // never reached: the run ended at f
    ASSERT_FALSE(h.Errors().empty());
    EXPECT_EQ(h.rt->ErrorList()[0].line, 2);

    TCommandHarness g;
    // Here the statement that made c has already finished when g removes it, so nothing still uses
    // c and the run goes on to d.
    RunScript(*g.rt, SplitLines("g() {\nzrus(c);\n}\nhlavni() {\nc = 1;\ng();\nd = 1;\n}"));
    EXPECT_EQ(g.Variable("c"), nullptr);
    EXPECT_NE(g.Variable("d"), nullptr);
    EXPECT_TRUE(g.Errors().empty()) << testing::PrintToString(g.Errors());
}

TEST(Prepis, ReplacesTheValuesOfTheSameVariable) {
    struct Case { const char* script; std::vector<Real> x; bool fails; };
    const Case cases[] = {
        {"x = m(1, 2);\nprepis(x, m(5));", {5}, false},
        {"x = 1;\nprepis(x, m(5, 6));", {5, 6}, false},
        {"prepis(x, 3);", {3}, false},                    // a new name becomes a variable
        {"x = m(1, 2);\nprepis(x, x);", {}, true},        // x is emptied first: nothing to copy
        {"x = 1;\nprepis(x, nikdo);", {}, true},
        {"x = 1;\nprepis(x);", {1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TCommandHarness h;
        h.Run(c.script);
        // prepis(x) without a value fails and leaves x holding its 1.
        EXPECT_EQ(h.Numbers("x"), c.x);
        EXPECT_EQ(h.rt->run.error, c.fails) << testing::PrintToString(h.Errors());
    }
}

TEST(Prepis, KeepsTheListAndCopiesTheValues) {
    TCommandHarness h;
    // After prepis, zvetsi(y) changes only y, which shows that x received copies of the values and
    // not y's objects.
    h.Run("x = 1;\ny = m(7, 8);\nprepis(x, y);\nzvetsi(y);");
    EXPECT_EQ(h.Numbers("x"), (std::vector<Real>{7, 8}));
    EXPECT_EQ(h.Numbers("y"), (std::vector<Real>{8, 9}));
}

TEST(Prepis, LeavesTheCallersObjectsOfAValueParameter) {
    TCommandHarness h;
    // p is a value parameter, so prepis(p, 9) works inside f only, and the caller's a still holds
    // 1 afterwards.
    RunScript(*h.rt, SplitLines("f(p) {\nprepis(p, 9);\n}\nhlavni() {\na = 1;\nf(a);\n}"));
    EXPECT_EQ(h.Numbers("a"), std::vector<Real>{1});
    EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
}

TEST(Prepis, ATemporaryCannotBeOverwritten) {
    TCommandHarness h;
    h.Run("prepis(m(1), 2);");
    ASSERT_FALSE(h.Errors().empty());
    // The first argument must be a variable; a temporary from m fails, and message 4 is the first
    // one listed.
    EXPECT_EQ(h.rt->ErrorList()[0].text, h.Message(4));
}

TEST(Zvetsi, ChangesNumbersInPlace) {
    struct Case { const char* script; std::vector<Real> i; bool fails; };
    const Case cases[] = {
        {"i = 3;\nzvetsi(i);", {4}, false},
        {"i = 3;\nzmensi(i, 2);", {1}, false},
        {"i = m(1, 2);\nzvetsi(i, m(10, 20));", {31, 32}, false},   // every pair
        {"i = m(1, \"a\", 2);\nzmensi(i);", {0, NAN, 1}, false},
        {"i = 3;\nzvetsi(i, \"a\");", {3}, true},
        {"i = \"a\";\nzvetsi(i);", {NAN}, true},
        {"zvetsi(nikdo);", {}, true},
        {"i = 3;\nj = zvetsi(i);\nzvetsi(j);", {4}, false},        // j is a copy of i
        {"i = 3;\nzvetsi(i, i);", {6}, false},
    };
    // Every number of i gets every amount, so i = (1, 2) with (10, 20) gives 1 + 10 + 20 = 31 and
    // 2 + 10 + 20 = 32. A text inside i is left as it is, while a text amount fails. zvetsi(i, i)
    // reads the amount 3 before i changes, giving 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TCommandHarness h;
        h.Run(c.script);
        std::vector<Real> got = h.Numbers("i");
        ASSERT_EQ(got.size(), c.i.size());
        for (size_t k = 0; k < got.size(); ++k) {
            // NaN marks a non-number entry, and NaN never equals itself, so those positions are
            // checked with isnan instead of EXPECT_EQ.
            if (std::isnan(c.i[k])) EXPECT_TRUE(std::isnan(got[k]));
            else EXPECT_EQ(got[k], c.i[k]);
        }
        EXPECT_EQ(h.rt->run.error, c.fails) << testing::PrintToString(h.Errors());
    }
}

TEST(Zvetsi, ReturnsTheVariableItself) {
    TCommandHarness h;
    TQVS& i = MakeVariable(*h.rt, "i");
    Make<TQVNumber>(i).value = 3;
    TQVSRef result = h.Call("zvetsi", "i, 0.5");
    ASSERT_TRUE(result);
    // The returned list is the variable i itself, and the 0.5 was added in place, taking 3 to 3.5.
    EXPECT_EQ(result.Get(), &i);
    EXPECT_EQ(h.Numbers("i"), std::vector<Real>{3.5});
}

TEST(Beznic, DropsTheNothingValues) {
    TCommandHarness h;
    // beznic(nic()) gives y a result with no values; z = 1 shows the run carries on past that
    // assignment.
    h.Run("x = beznic(m(1, nic(), 2, nic()));\ny = beznic(nic());\nz = 1;");
    EXPECT_EQ(h.Numbers("x"), (std::vector<Real>{1, 2}));
    EXPECT_EQ(h.Numbers("z"), std::vector<Real>{1});
    EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
}

TEST(Seradbnp, OrdersPointsAlongEachLine) {
    struct Case {
        const char* name;
        TVec3 p1, p2;
        std::vector<TVec3> points;
        std::vector<int> order;  // indices into points
    };
    const Case cases[] = {
        {"along x", {0, 0, 0}, {2, 0, 0}, {{3, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {1, 2, 0}},
        {"backwards", {0, 0, 0}, {-1, 0, 0}, {{3, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 2, 1}},
        {"ties keep their order", {0, 0, 0}, {1, 0, 0}, {{1, 5, 0}, {0, 0, 0}, {1, 0, 0}}, {1, 0, 2}},
        {"x within Eq uses y", {0, 0, 0}, {1e-9L, 1, 0}, {{0, 2, 0}, {9, -1, 0}}, {1, 0}},
        {"vertical uses z", {1, 1, 0}, {1, 1, 1}, {{1, 1, 5}, {1, 1, -5}}, {1, 0}},
        {"a point line orders nothing", {1, 1, 1}, {1, 1, 1}, {{1, 1, 5}, {1, 1, -5}}, {}},
    };
    // The compared coordinate follows the line's direction. It is x unless the x step is within Eq
    // of zero, then y, and z for a vertical line. A negative step reverses the order, equal values
    // keep their input order, and a line whose two points coincide yields no points.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCommandHarness h;
        h.MakeLine("p", c.p1, c.p2);
        std::vector<TPoint*> points = h.MakePoints("B", c.points);
        TQVSRef result = h.Call("seradbnp", "p, B, 1");
        ASSERT_TRUE(result);
        ASSERT_EQ(result->Count(), static_cast<int>(c.order.size()));
        for (size_t k = 0; k < c.order.size(); ++k)
            EXPECT_EQ(result->At(static_cast<int>(k)), points[static_cast<size_t>(c.order[k])]);  // the same objects
        EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
    }
}

TEST(Seradbnp, EveryLineGetsAllPointsOfTheRemainingArguments) {
    TCommandHarness h;
    h.MakeLine("p", {0, 0, 0}, {1, 0, 0});
    h.MakeLine("q", {0, 0, 0}, {-1, 0, 0});
    std::vector<TPoint*> b = h.MakePoints("B", {{2, 0, 0}});
    std::vector<TPoint*> c = h.MakePoints("C", {{1, 0, 0}, {3, 0, 0}});
    // Lines come from the first argument, with the number 7 passed over. Each line orders all
    // points of B and C, and the results are joined. p, pointing towards +x, gives 1, 2, 3 in x;
    // q, pointing towards -x, gives 3, 2, 1.
    TQVSRef result = h.Call("seradbnp", "m(p, 7, q), B, C");
    ASSERT_TRUE(result);
    std::vector<TQVObject*> expected = {c[0], b[0], c[1], c[1], b[0], c[0]};
    EXPECT_EQ(std::vector<TQVObject*>(result->begin(), result->end()), expected);
}

TEST(Text, ListsEveryTextAsAMessage) {
    TCommandHarness h;
    h.Run("x = text(m(\"ahoj\", 1, \"svete\"));\ny = text(2);\nz = 1;");
    EXPECT_EQ(h.Errors(), (std::vector<std::string>{"2: ahoj", "2: svete"}));
    EXPECT_FALSE(h.rt->run.error);
    ASSERT_NE(h.Variable("x"), nullptr);
    ASSERT_EQ(h.Variable("x")->Count(), 2);
    EXPECT_EQ(KindName(h.Variable("x")->At(1)), "nic");
    EXPECT_EQ(h.Numbers("z"), std::vector<Real>{1});
}
