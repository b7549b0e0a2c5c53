// "stop", "konec", "pocetkroku", "krok" and "podm".
#include <gtest/gtest.h>

#include "CommandHarness.h"

using namespace qv;
using qv::test::TCommandHarness;

TEST(Stop, PausesAfterItsStatementAndTheRunGoesOn) {
    TCommandHarness h;
    // stop makes exactly one host pause. The last shown line, 3, is the stop statement's own
    // editor line, and the run then goes on to assign b.
    h.Run("a = 1;\nstop();\nb = 2;");
    EXPECT_EQ(h.host.pauses, 1);
    ASSERT_FALSE(h.host.shownLines.empty());
    EXPECT_EQ(h.host.shownLines.back(), 3);
    EXPECT_EQ(h.Numbers("b"), std::vector<Real>{2});
    EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
}

TEST(Stop, PausesInsideAFunctionBodyToo) {
    TCommandHarness h;
    // A stop inside a called function also pauses once, and the function still returns its value
    // to x.
    RunScript(*h.rt, SplitLines("f() {\nstop();\nvrat 1;\n}\nhlavni() {\nx = f();\n}"));
    EXPECT_EQ(h.host.pauses, 1);
    EXPECT_EQ(h.Numbers("x"), std::vector<Real>{1});
}

TEST(Konec, EndsTheRunQuietlyWithTheErrorFlag) {
    TCommandHarness h;
    h.Run("text(\"before\");\na = 1;\nkonec();\nb = 2;");
    // konec ends the run by setting the error flag, so a exists and b is never assigned.
    EXPECT_TRUE(h.rt->run.error);
    EXPECT_NE(h.Variable("a"), nullptr);
    EXPECT_EQ(h.Variable("b"), nullptr);
    // The closing line replaces everything listed, the text of "text" included.
    EXPECT_EQ(h.Errors(), std::vector<std::string>{h.Message(89)});
}

TEST(Konec, LeavesStepModeAndStopsUnwindingEveryBlock) {
    TCommandHarness h;
    // Step mode is switched on before the run to check that konec turns it off and leaves nothing
    // paused. yy shows that hlavni does not go on after f.
    h.rt->run.stepMode = true;
    RunScript(*h.rt, SplitLines("f() {\nkonec();\nzz = 1;\n}\nhlavni() {\nf();\nyy = 1;\n}"));
    EXPECT_FALSE(h.rt->run.stepMode);
    EXPECT_FALSE(h.rt->run.paused);
    EXPECT_EQ(h.Variable("yy"), nullptr);
}

TEST(Progress, CountsStepsWithinTheMaximum) {
    struct Case { const char* call; const char* arguments; int position, maximum; bool fails; };
    const Case cases[] = {
        {"pocetkroku", "10", 0, 10, false},
        {"krok", "", 1, 10, false},
        {"krok", "2.9", 3, 10, false},         // the integer part
        {"krok", "-1.9", 2, 10, false},
        {"krok", "-50", 0, 10, false},         // never below 0
        {"krok", "m(2, 3)", 5, 10, false},     // every number
        {"krok", "\"a\"", 5, 10, true},
        {"pocetkroku", "7.8", 0, 7, false},   // position back to 0
        {"pocetkroku", "-3", 0, 0, false},
        {"pocetkroku", "99999999999", 0, 2147483647, false},
        {"krok", "99999999999", 2147483647, 2147483647, false},
        {"pocetkroku", "", 2147483647, 2147483647, true},
        {"pocetkroku", "\"a\"", 2147483647, 2147483647, true},
    };
    // One harness serves every row, so each row starts from the position and maximum the previous
    // row left. pocetkroku(10) then krok() gives 1, krok(2.9) adds 2 to make 3, and krok(-1.9)
    // takes 1 away to make 2. Values beyond int are held at 2147483647, and a failing row leaves
    // both numbers as they were.
    TCommandHarness h;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + "(" + c.arguments + ")");
        size_t errors = h.rt->ErrorList().size();
        size_t refreshes = h.host.progress.size();
        TQVSRef result = h.Call(c.call, c.arguments);
        EXPECT_EQ(h.rt->run.progressPosition, c.position);
        EXPECT_EQ(h.rt->run.progressMaximum, c.maximum);
        if (c.fails) {
            EXPECT_FALSE(result);
            ASSERT_EQ(h.rt->ErrorList().size(), errors + 1);
            EXPECT_EQ(h.rt->ErrorList().back().text, h.Message(25, {c.call, c.arguments}));
            // The flag is cleared so that the next row starts without the earlier failure's error
            // flag set.
            h.rt->run.error = false;
        } else {
            ASSERT_TRUE(result);
            EXPECT_TRUE(result->Empty());
            EXPECT_EQ(h.host.progress.size(), refreshes + 1);  // the bar moved
        }
    }
}

TEST(Podm, EvaluatesOnlyTheChosenArgument) {
    struct Case { const char* expression; std::vector<Real> value; };
    const Case cases[] = {
        {"podm(1, 10, 20)", {10}},
        {"podm(0, 10, 20)", {20}},
        {"podm(-0.5, 10, 20)", {10}},
        {"podm(0.000000000001, 10, 20)", {10}},                 // only exactly 0 is false
        {"podm(m(1, 0), 1, 2, 3, 4)", {1, 4}},         // two numbers read four arguments
        {"podm(m(\"a\", 0), 1, 2)", {2}},              // texts are passed over
        {"podm(1, 5, 1 / 0)", {5}},                    // the skipped argument is never computed
        {"podm(0, 1 / 0, 7)", {7}},
        {"podm(1, m(5, 6), 7)", {5, 6}},
    };
    // Each number of the condition uses its own pair of following arguments. In podm(m(1, 0), 1,
    // 2, 3, 4), the 1 picks 1 from the first pair and the 0 picks 4 from the second. Texts take no
    // pair, so in podm(m("a", 0), 1, 2) the 0 picks 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        TCommandHarness h;
        h.Run(std::string("x = ") + c.expression + ";");
        EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
        EXPECT_EQ(h.Numbers("x"), c.value);
    }
}

TEST(Podm, SkippedCallsHaveNoEffects) {
    TCommandHarness h;
    // The branches not chosen never run: zvetsi(j) and zrus(i) have no effect, so i is raised once
    // and kept, and j is removed.
    h.Run("i = 1;\nj = 1;\npodm(1, zvetsi(i), zvetsi(j));\npodm(0, zrus(i), zrus(j));\nk = 1;");
    EXPECT_EQ(h.Numbers("i"), std::vector<Real>{2});
    EXPECT_EQ(h.Variable("j"), nullptr);
    EXPECT_EQ(h.Numbers("k"), std::vector<Real>{1});
    EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
}

TEST(Podm, WithoutANumberGivesOneNothingAndTheFunctionGoesOn) {
    TCommandHarness h;
    // With no number in the condition, or with nothing to choose from, the result is a single
    // nothing value, and the run still reaches z.
    h.Run("x = podm(\"a\", 1, 2);\ny = podm(1);\nz = 3;");
    ASSERT_NE(h.Variable("x"), nullptr);
    ASSERT_EQ(h.Variable("x")->Count(), 1);
    EXPECT_EQ(KindName(h.Variable("x")->At(0)), "nic");
    ASSERT_NE(h.Variable("y"), nullptr);
    EXPECT_EQ(KindName(h.Variable("y")->At(0)), "nic");
    EXPECT_EQ(h.Numbers("z"), std::vector<Real>{3});
    EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
}

TEST(Podm, AChosenVariableIsGivenItself) {
    TCommandHarness h;
    // podm hands back the chosen variable i itself, so zvetsi on the result raises i from 3 to 4.
    h.Run("i = 3;\nzvetsi(podm(1, i, 0));");
    EXPECT_EQ(h.Numbers("i"), std::vector<Real>{4});
}
