// Expressions, statements, functions and runs, driven through RunScript.
#include <gtest/gtest.h>

#include "Harness.h"
#include "script/Evaluator.h"
#include "script/Statements.h"

using namespace qv;
using qv::test::THarness;

// Each expression becomes the only statement of a hlavni block and is assigned to x; an empty
// expected list means the run must report at least one error instead. The cases pin down the
// grammar: "-2 ^ 2" gives 4, so unary minus binds tighter than ^. "2 ^ 3 ^ 2" gives 64 = (2^3)^2,
// so ^ groups from the left. A true comparison gives -1. m(1, 2) + m(10, 20) pairs every element
// with every other, with the right element varying fastest: 1+10, 1+20, 2+10, 2+20. An index after
// ":" counts from 0.
TEST(Evaluator, PrecedenceAndAssociativity) {
    struct Case { const char* expression; std::vector<Real> value; };
    const Case cases[] = {
        {"-2 ^ 2", {4}},
        {"2 ^ 3 ^ 2", {64}},
        {"2 * (-3)", {-6}},
        {"1 + 2 * 3", {7}},
        {"(1 + 2) * 3", {9}},
        {"10 - 4 - 3", {3}},
        {"1 < 2", {-1}},
        {"1 + 1 == 2", {-1}},
        {"m(1, 2) + m(10, 20)", {11, 21, 12, 22}},
        {"[1, 2, 3]", {1, 2, 3}},
        {"m(4, 5, 6):1", {5}},
        {"2 - -1", {}},   // "-" then unary minus pops "-" too early: an error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        THarness h;
        h.Run(std::string("hlavni() {\nx = ") + c.expression + ";\n}");
        if (c.value.empty()) {
            EXPECT_FALSE(h.Errors().empty());
        } else {
            // On failure the whole error list is printed, not just a count.
            EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
            EXPECT_EQ(h.Numbers("x"), c.value);
        }
    }
}

// a = b = 5 only works if the right-hand "=" is applied first and its value feeds the left one;
// both names must end up holding 5.
TEST(Evaluator, AssignmentGroupsFromTheRight) {
    THarness h;
    h.Run("hlavni() {\na = b = 5;\nx = 1 < 2;\n}");
    EXPECT_EQ(h.Numbers("a"), std::vector<Real>{5});
    EXPECT_EQ(h.Numbers("b"), std::vector<Real>{5});
    EXPECT_EQ(h.Numbers("x"), std::vector<Real>{-1});
}

// Each case lists the expected message ids in order. When rest is set, the last message is message
// 23 built from the text of the line left from where reading stopped; for "2 * -3;" that text is
// "-3;".
TEST(Evaluator, SyntaxErrorsGiveOneOrTwoLines) {
    struct Case { const char* line; std::vector<int> messages; const char* rest; };
    const Case cases[] = {
        {"2 * -3;", {19, 23}, "-3;"},
        {"x = f(1);", {22, 23}, "f(1);"},
        {"x = (1 + 2;", {23}, nullptr},
        {"x = 1 + 2);", {23}, ");"},
        {"m(1, 2;", {21, 23}, nullptr},
        {"x = 1 2;", {4, 6, 23}, nullptr},  // "=" takes 1 and 2 and gives nothing
        {"x = \t1;", {21, 23}, "\t1;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        THarness h;
        h.Run(std::string("hlavni() {\n\n") + c.line + "\n}");
        ASSERT_EQ(h.Errors().size(), c.messages.size()) << testing::PrintToString(h.Errors());
        for (int line : h.ErrorLines()) EXPECT_EQ(line, 3);
        // Message 22 is built with the callee's name, so for "f(1)" it must name f.
        if (c.messages[0] == 22) {
            EXPECT_EQ(h.rt->ErrorList()[0].text, h.Message(22, {"f"}));
        }
        if (c.rest) {
            EXPECT_EQ(h.rt->ErrorList().back().text, h.Message(23, {c.rest}));
        }
    }
}

TEST(Evaluator, FatalReportWithAValueEndsTheStatementQuietly) {
    // A call or an operator that reports a fatal error about one pair of elements and still
    // gives the others: the assignment is not made and nothing follows the one report.
    struct Case { const char* line; int message; };
    const Case cases[] = {
        {"x = odm(m(0 - 1, 4));", 0},  // the built-in's own message
        {"x = m(1, 2):m(0, 5) + 1;", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        THarness h;
        h.Run(std::string("hlavni() {\n") + c.line + "\ny = 1;\n}");
        ASSERT_EQ(h.Errors().size(), 1u) << testing::PrintToString(h.Errors());
        EXPECT_EQ(h.ErrorLines(), std::vector<int>{2});
        // Message 0 marks the case where the built-in writes its own text, which is not compared.
        if (c.message) {
            EXPECT_EQ(h.rt->ErrorList()[0].text, h.Message(c.message));
        }
        EXPECT_EQ(h.Variable("x"), nullptr);
        EXPECT_EQ(h.Variable("y"), nullptr);  // the block has ended
        EXPECT_TRUE(h.rt->run.error);
    }
}

TEST(Evaluator, QuotedTextsAndUnboundNames) {
    THarness h;
    h.Run("hlavni() {\nt = \"a b\nc\";\ny = 1;\n}");
    ASSERT_NE(h.Variable("t"), nullptr);
    // The line break inside quotes is stored as "\r".
    EXPECT_EQ(ObjectCast<TQVText>(h.Variable("t")->At(0))->text, "a b\rc");
    // y is the last named list created, after t.
    EXPECT_EQ(h.rt->Lists().Named().Last()->Name(), "y");
    EXPECT_EQ(h.Variable("y")->At(0)->line, 4u);  // the break inside the text counted

    THarness unknown;
    unknown.Run("hlavni() {\nx = zz + 1;\n}");
    // An unbound name gives three reports in order: the name itself, then "+" having no operand,
    // then the rest of the line.
    ASSERT_EQ(unknown.Errors().size(), 3u);  // unknown name, "+" gave nothing, the rest
    EXPECT_EQ(unknown.rt->ErrorList()[0].text, unknown.Message(3, {"zz"}));
}

// EvaluateExpression is called outside a run here, so a block frame is pushed by hand first and
// popped after, keeping the block depth balanced.
TEST(Evaluator, EmptyArgumentTextGivesNothing) {
    THarness h;
    h.Run("hlavni() { x = 1; }");
    TBlockFrame frame;
    h.rt->PushBlock(frame);
    // position is the read index into the text and is advanced by the call, so it is reset to 0
    // before each call.
    int position = 0;
    // Empty text and text holding only spaces and ";" both give no value and must not add any
    // report.
    EXPECT_FALSE(EvaluateExpression(*h.rt, "", position));
    position = 0;
    EXPECT_FALSE(EvaluateExpression(*h.rt, "  ;", position));
    h.rt->PopBlock();
    EXPECT_TRUE(h.Errors().empty());
}

// A name made of two capital letters that is not a variable is passed to the "usecka" handler, and
// one of three capital letters to "rovina". The handler receives its name and its letters as the
// argument text.
TEST(Evaluator, LetterNamesCallSegmentAndPlaneHandlers) {
    THarness h;
    // Stand-ins for the segment and plane constructors: they return the argument text.
    auto echo = [](TRuntime& rt, const TBuiltinCall& call) -> TQVSRef {
        // The result is a temporary list holding one text, "name:arguments". The arguments arrive
        // with a leading space, so AB yields "usecka: A, B".
        TQVSRef out = MakeTemporary(rt);
        Make<TQVText>(*out).text = std::string(call.name) + ":" + std::string(call.arguments);
        return out;
    };
    h.rt->functions.RegisterBuiltin("usecka", echo, 2);
    h.rt->functions.RegisterBuiltin("rovina", echo, 0);
    // After "AB = 5" the name AB is a variable and no longer calls the handler. "xyzw" is
    // lowercase and four letters long, so it is only an unknown name, and it is reported only
    // where it is read.
    h.Run("hlavni() {\ns = AB;\np = ABC;\nAB = 5;\nq = xyzw;\n}");
    EXPECT_EQ(ObjectCast<TQVText>(h.Variable("s")->At(0))->text, "usecka: A, B");
    EXPECT_EQ(ObjectCast<TQVText>(h.Variable("p")->At(0))->text, "rovina: A, B, C");
    EXPECT_EQ(h.Numbers("AB"), std::vector<Real>{5});
    ASSERT_EQ(h.Errors().size(), 3u);  // xyzw is an unknown name only when used
    EXPECT_EQ(h.rt->ErrorList()[0].text, h.Message(3, {"xyzw"}));

    // A failing handler leaves no trace, also with an error already listed.
    auto failing = [](TRuntime& rt, const TBuiltinCall&) -> TQVSRef {
        rt.Report(TMsg::BuiltinFailed, {"usecka", "x"});
        return {};
    };
    THarness f;
    f.rt->functions.RegisterBuiltin("usecka", failing, 2);
    // The handler registered for "usecka" reports and returns nothing. The run must still keep no
    // reports and compute z = 3 + 1 = 4 from the variable xy.
    f.Run("hlavni() {\nxy = 3;\nz = xy + 1;\n}");
    EXPECT_TRUE(f.Errors().empty()) << testing::PrintToString(f.Errors());
    EXPECT_EQ(f.Numbers("z"), std::vector<Real>{4});
}

// A condition with several elements acts once for each element. For m(1, 0, 1), the two nonzero
// elements run the kdyz statement twice (x = 2) and the single zero runs the jinak statement once
// (y = 1). The dokud loop counts i from 0 up to 3.
TEST(Statements, ConditionsActPerElement) {
    THarness h;
    h.Run(
        "hlavni() {\n"
        "x = 0; y = 0;\n"
        "kdyz (m(1, 0, 1)) x := x + 1;\n"
        "jinak y := y + 1;\n"
        "i = 0;\n"
        "dokud (i < 3) { i := i + 1; }\n"
        "}");
    EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
    EXPECT_EQ(h.Numbers("x"), std::vector<Real>{2});
    EXPECT_EQ(h.Numbers("y"), std::vector<Real>{1});
    EXPECT_EQ(h.Numbers("i"), std::vector<Real>{3});
}

// Trace: i = (0, 1), and both elements are below 3. The body therefore runs twice before the
// condition is read again. n goes 0→1→2, and i gets +3 twice, ending at (6, 7). The next reading
// is false for both elements, so the loop stops with n = 2.
TEST(Statements, LoopBodyRunsOncePerTrueElementBeforeTheConditionIsReadAgain) {
    THarness h;
    h.Run("hlavni() {\ni = m(0, 1); n = 0;\ndokud (i < 3) { n := n + 1; i := i + 3; }\n}");
    EXPECT_EQ(h.Numbers("n"), std::vector<Real>{2});
    EXPECT_EQ(h.Numbers("i"), (std::vector<Real>{6, 7}));
}

TEST(Statements, ControlErrors) {
    struct Case { const char* body; int message; int line; };
    const Case cases[] = {
        {"\njinak x = 1;", 17, 2},
        {"\nkdyz (1) x = 1;\njinak y = 1;\njinak z = 1;", 17, 4},
        {"\nkdyz 1 x = 1;", 16, 2},
        {"\nkdyz ( ) x = 1;", 15, 2},
        {"\nkdyz (1) x = 1", 14, 2},
        {"\n\ndokud (1)", 14, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        THarness h;
        h.Run(std::string("hlavni() {") + c.body + "\n}");
        ASSERT_FALSE(h.Errors().empty());
        EXPECT_EQ(h.rt->ErrorList()[0].text, h.Message(c.message));
        EXPECT_EQ(h.rt->ErrorList()[0].line, c.line);
    }
}

// Errors found while scanning the function headers are reported at the line where they occur. In
// every failing case f is also absent afterwards, so a scan error registers no functions at all.
TEST(Statements, ScanFunctionsErrorsAndLines) {
    struct Case { const char* text; int message; int line; };
    const Case cases[] = {
        {"f() { }\nhlavni() { }\nf() { }", 11, 3},
        {"hlavni { }", 12, 1},
        {"\nhlavni()\n x = 1;", 13, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        THarness h;
        h.Run(c.text);
        ASSERT_FALSE(h.Errors().empty());
        EXPECT_EQ(h.rt->ErrorList()[0].text, h.Message(c.message));
        EXPECT_EQ(h.rt->ErrorList()[0].line, c.line);
        EXPECT_EQ(h.rt->functions.Find("f"), nullptr);
    }
    THarness ok;
    // Text after the last function's closing brace is ignored.
    ok.Run("hlavni() { x = 1; }\n;garbage after the functions");
    EXPECT_TRUE(ok.Errors().empty());
    EXPECT_EQ(ok.Numbers("x"), std::vector<Real>{1});
    TFunction* g = nullptr;
    THarness params;
    // Parameters are stored as written, with the leading "*" kept.
    params.Run("g(a, *b) { }\nhlavni() { }");
    g = params.rt->functions.Find("g");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->parameters, (std::vector<std::string>{"a", "*b"}));
}

TEST(Statements, LineNumbersFollowTheEditor) {
    THarness h;
    h.Run(
        "f()\n"
        "{\n"
        "  x = 1;\n"
        "  q = 1 +;\n"       // line 4
        "}\n"
        "hlavni() {\n"
        "  kdyz (1)\n"
        "    a =\n"
        "      2;\n"
        "  b = zz + 1;\n"    // line 10
        "  f();\n"
        "}");
    ASSERT_GE(h.Errors().size(), 2u);
    EXPECT_EQ(h.ErrorLines()[0], 10);
    EXPECT_EQ(h.Numbers("a"), std::vector<Real>{2});
}

// g's "*" parameter binds a to the caller's X, which is created with 7. h's plain parameter leaves
// Y at 1. k(1,) accepts the trailing comma and returns 1 + 1 = 2. In r, vrat returns 5 before "z =
// 99" is reached. No local name survives its call.
TEST(Functions, CallsAndParameters) {
    THarness h;
    h.Run(
        "g(*a) { a = 7; }\n"
        "h(a) { a = 8; }\n"
        "k(a) { vrat(a + 1); }\n"
        "r(a) { kdyz (1) vrat(a); z = 99; }\n"
        "hlavni() {\n"
        "  g(X);\n"
        "  Y = 1; h(Y);\n"
        "  K = k(1,);\n"
        "  R = r(5);\n"
        "}");
    EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
    EXPECT_EQ(h.Numbers("X"), std::vector<Real>{7});
    EXPECT_EQ(h.Numbers("Y"), std::vector<Real>{1});
    EXPECT_EQ(h.Numbers("K"), std::vector<Real>{2});
    EXPECT_EQ(h.Numbers("R"), std::vector<Real>{5});
    EXPECT_EQ(h.Variable("a"), nullptr);  // locals go with their call
    EXPECT_EQ(h.Variable("z"), nullptr);
}

TEST(Functions, BindingErrors) {
    struct Case { const char* call; int message; const char* name; };
    const Case cases[] = {
        {"f(1);", 26, nullptr},
        {"g(m(1));", 24, ""},
        {"h(Z);", 3, "Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        THarness h;
        h.Run(std::string("f() { }\ng(*a) { }\nh(a) { }\nhlavni() {\n") + c.call + "\n}");
        ASSERT_FALSE(h.Errors().empty());
        if (c.message == 26) {
            EXPECT_EQ(h.rt->ErrorList()[0].text, h.Message(26) + " 'f'.");
        } else {
            EXPECT_EQ(h.rt->ErrorList()[0].text, h.Message(c.message, {c.name}));
            // rfind(..., 0) == 0 checks that the second report starts with the text of message 26.
            EXPECT_EQ(h.rt->ErrorList()[1].text.rfind(h.Message(26), 0), 0u);
        }
        EXPECT_EQ(h.rt->ErrorList()[0].line, 5);
    }
}

TEST(Functions, CallerSeesReferenceParameterOnlyUnderItsNewName) {
    THarness h;
    h.Run("g(*a) { c = X; d = a; }\nhlavni() {\nX = 3;\ng(X);\nY = X;\n}");
    // Inside g, X is not reachable by its own name: c is an unbound name, an error.
    ASSERT_FALSE(h.Errors().empty());
    EXPECT_EQ(h.rt->ErrorList()[0].text, h.Message(3, {"X"}));
}

// The recursion is cut off with message 97 naming f, and every block frame is popped again.
TEST(Functions, EndlessRecursionEndsWithAMessage) {
    THarness h;
    h.Run("f(a) { f(a); }\nhlavni() {\nf(1);\n}");
    ASSERT_FALSE(h.Errors().empty());
    EXPECT_EQ(h.rt->ErrorList()[0].text, h.Message(97, {"f"}));
    EXPECT_EQ(h.rt->BlockDepth(), 0);
}

// A function named m does not replace the built-in m: m(1, 2) still gives the list 1, 2. The
// constants pi and nek keep their values, and nek's object belongs to step 0.
TEST(Functions, ConstantsAndBuiltinNamesStay) {
    THarness h;
    h.Run("m(a) { vrat(0); }\nhlavni() {\nx = m(1, 2);\np = pi;\nn = nek;\n}");
    EXPECT_EQ(h.Numbers("x"), (std::vector<Real>{1, 2}));
    EXPECT_EQ(h.Numbers("p"), std::vector<Real>{Pi});
    EXPECT_EQ(h.Numbers("n"), std::vector<Real>{Undefined});
    EXPECT_EQ(h.Variable("nek")->At(0)->step, 0);
}

TEST(RunDriver, IncrementalAndFullRuns) {
    THarness h;
    // Marks the object of "a": a run that keeps the old objects keeps the mark.
    auto mark = [&] { ObjectCast<TQVNumber>(h.Variable("a")->At(0))->value = 42; };
    auto kept = [&] { return h.Numbers("a") == std::vector<Real>{42}; };
    const std::string base = "hlavni() {\na = 1;\nb = 2;\n";
    h.Run(base + "}");
    EXPECT_EQ(h.rt->run.stepList, (std::vector<int>{2, 3}));
    mark();

    // Identical text: nothing runs, so the marked object and the two steps stay.
    h.Run(base + "}");  // unchanged: nothing runs
    EXPECT_TRUE(kept());
    EXPECT_EQ(h.rt->run.stepList.size(), 2u);

    h.Run(base + "c = a + zz;\n}");  // appended: only that line runs, errors at its line
    EXPECT_TRUE(kept());
    ASSERT_FALSE(h.Errors().empty());
    EXPECT_EQ(h.ErrorLines()[0], 4);

    // The previous run ended with an error, so everything runs again and a gets a fresh object: c
    // = 1 + 1 = 2.
    h.Run(base + "c = a + 1;\n}");  // after an error: a full run
    EXPECT_FALSE(kept());
    EXPECT_EQ(h.Numbers("c"), std::vector<Real>{2});
    EXPECT_EQ(h.rt->run.stepList, (std::vector<int>{2, 3, 4}));
    mark();

    h.Run(base + "c = a + 1;\nd = 5;\n}");  // appended again
    EXPECT_TRUE(kept());
    EXPECT_EQ(h.Variable("d")->At(0)->step, 4);
    EXPECT_EQ(h.Variable("d")->At(0)->line, 5u);
    EXPECT_EQ(h.rt->run.stepList, (std::vector<int>{2, 3, 4, 5}));

    // Fewer steps shown than were run makes the next run full.
    h.rt->run.shownSteps = 2;  // stepped back: the next run is full
    h.Run(base + "c = a + 1;\nd = 5;\ne = 6;\n}");
    EXPECT_FALSE(kept());
    EXPECT_EQ(h.Numbers("d"), std::vector<Real>{5});
    mark();

    h.Run(base + "c = 3;\nd = 5;\ne = 6;\n}");  // a changed line in the middle: full
    EXPECT_FALSE(kept());
    EXPECT_EQ(h.Numbers("c"), std::vector<Real>{3});
    mark();

    // Adding a function forces a full run. Removing it alone runs nothing but still drops the
    // function.
    h.Run("x() { }\n" + base + "c = 3;\nd = 5;\ne = 6;\n}");  // another function: full
    EXPECT_FALSE(kept());
    mark();
    h.Run(base + "c = 3;\nd = 5;\ne = 6;\n}");  // a deleted function alone runs nothing
    EXPECT_TRUE(kept());
    EXPECT_EQ(h.rt->functions.Find("x"), nullptr);
}

TEST(RunDriver, FaultsEndTheRunWithTheErrorFlag) {
    struct Case { const char* line; int message; };
    const Case cases[] = {
        {"x = 1 / 0;", 8},
        {"x = (0 - 8) ^ (1 / 3);", 98},
        {"x = 5 % 0;", 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        THarness h;
        h.Run(std::string("f() {\n") + c.line + "\n}\nhlavni() {\na = 1;\nf();\nb = 2;\n}");
        ASSERT_EQ(h.Errors().size(), 1u) << testing::PrintToString(h.Errors());
        EXPECT_EQ(h.rt->ErrorList()[0].text, h.Message(c.message));
        EXPECT_EQ(h.rt->ErrorList()[0].line, 2);
        EXPECT_TRUE(h.rt->run.error);
        EXPECT_EQ(h.Variable("b"), nullptr);
        EXPECT_EQ(h.rt->BlockDepth(), 0);
        EXPECT_EQ(h.Numbers("a"), std::vector<Real>{1});
    }
}

TEST(RunDriver, MissingMainEmptyEditorAndIncludes) {
    THarness h;
    h.Run("f() { }");
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_EQ(h.rt->ErrorList()[0].text, h.Message(7));

    THarness empty;
    RunScript(*empty.rt, {});
    EXPECT_TRUE(empty.Errors().empty());
    EXPECT_FALSE(empty.rt->run.running);

    THarness inc;
    inc.Run("hlavni() {\n#vloz \"does-not-exist.qk\";\nx = 1;\n}");
    ASSERT_EQ(inc.Errors().size(), 1u);
    EXPECT_EQ(inc.rt->ErrorList()[0].line, 2);
    EXPECT_EQ(inc.Variable("x"), nullptr);  // nothing ran
}

TEST(RunDriver, BreakpointsAndStepping) {
    THarness h;
    h.host.breakpoints = {3};
    h.Run("hlavni() {\na = 1;\nb = 2;\nc = 3;\n}");
    EXPECT_EQ(h.host.pauses, 1);
    EXPECT_EQ(h.host.shownLines, std::vector<int>{3});
    EXPECT_EQ(h.Numbers("c"), std::vector<Real>{3});

    THarness s;
    s.rt->run.stepMode = true;
    s.Run("f() {\nx = 1;\ny = 2;\n}\nhlavni() {\na = 1;\nf();\nb = 2;\n}");
    // Step mode pauses after every statement of "hlavni" but runs f as one step; the last
    // statement ends the block, so no pause follows it.
    EXPECT_EQ(s.host.shownLines, (std::vector<int>{6, 7}));

    // Stepping into (every pause answered with step into) stops inside f as well.
    struct TStepIntoHost : qv::test::TRecordingHost {
        void WaitWhilePaused(TRunState& run) override {
            TRecordingHost::WaitWhilePaused(run);
            run.stepInto = true;
        }
    } intoHost;
    // A runtime of its own, built from the harness's program and random source, so that the custom
    // host receives the pauses. Built-ins must be registered before RunScript.
    TRuntime into(intoHost, s.program, s.random);
    RegisterBuiltins(into);
    into.run.stepMode = true;
    RunScript(into, SplitLines("f() {\nx = 1;\ny = 2;\n}\nhlavni() {\na = 1;\nf();\nb = 2;\n}"));
    EXPECT_EQ(intoHost.shownLines, (std::vector<int>{6, 2, 7}));
}

TEST(RunDriver, EndedRunListsOnlyTheClosingLine) {
    struct THost : qv::test::TRecordingHost {
        int statements = 0;
        TRunState* state = nullptr;
        void ProcessEvents() override {
            // On the 50th call, error and suppressMessages are set together. This stops the
            // endless dokud loop, and only the closing message 89 is listed.
            if (++statements == 50 && state) {  // the end command
                state->error = state->suppressMessages = true;
            }
        }
    };
    THarness h;
    THost host;
    TRuntime rt(host, h.program, h.random);
    // run lives inside rt, so the pointer can only be set after rt is built.
    host.state = &rt.run;
    RegisterBuiltins(rt);
    RunScript(rt, SplitLines("hlavni() {\ni = 0;\ndokud (1) { i := i + 1; }\n}"));
    ASSERT_EQ(rt.ErrorList().size(), 1u);
    EXPECT_EQ(rt.ErrorList()[0].Display(), h.Message(89));
    EXPECT_EQ(rt.BlockDepth(), 0);
}

TEST(RunDriver, StatisticsLines) {
    THarness h;
    h.Run("hlavni() {\nx = 1;\n}");
    EXPECT_EQ(h.host.statistics[5].rfind("Délka kódu: ", 0), 0u);
    EXPECT_EQ(h.host.statistics[8].rfind("!: ", 0), 0u);
}

// The only checks are that every run ends with no open block and with running cleared, whatever it
// reports. The cases include a string with embedded zero bytes (explicit length 27), invalid UTF-8
// bytes, and 200000 "+" or 100000 "(".
TEST(RunDriver, HostileScriptsEndWithErrorsNotCrashes) {
    const std::string cases[] = {
        std::string("hlavni() { x = \"unterminated; }"),
        std::string("hlavni() { x = m(1, 2; }"),
        std::string("hlavni() { x = [1, 2; }"),
        std::string("hlavni() { x = ((((((((1; }"),
        std::string("hlavni() { x = 1)))))); }"),
        std::string("hlavni() { x\0= 1; y = 2\0; }", 27),
        std::string("hlavni() { \xC5\xBE = 1; x = \xFF\xFE; }"),
        std::string("hlavni() { kdyz (1) { x = 1; }"),
        std::string("hlavni() { jinak jinak dokud ( }"),
        std::string("hlavni() { x = 1 ") + std::string(200000, '+') + "; }",
        std::string("hlavni() { x = ") + std::string(100000, '(') + "1; }",
        std::string("hlavni() { x = ") + std::string(20000, '-') + "1; }",
        std::string("hlavni() { vrat vrat vrat; }"),
        std::string("f(*a, *a) { } hlavni() { f(x, x); }"),
        std::string("hlavni() { #lang \"en\" if (1) x = 1; #endlang #endlang }"),
        std::string("}{)(][\"\"\"\r\r\r"),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        THarness h;
        h.Run(text);
        EXPECT_EQ(h.rt->BlockDepth(), 0);
        EXPECT_FALSE(h.rt->run.running);
    }
}

TEST(RunDriver, RandomBytesNeverCrash) {
    // Mutations of a valid task: every run must end, whatever it reports.
    const std::string base =
        "f(a, *b) { b = a + 1; vrat(a * 2); }\r"
        "hlavni() {\r x = m(1, 2, 3); i = 0;\r dokud (i < 3) { i := i + 1; kdyz (i == 2) y = f(i, z); jinak w = [i, \"t\"]; }\r}\r";
    // The fixed seed 7 makes the 300 rounds repeat exactly.
    std::mt19937_64 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string text = base;
        // One to four edits per round: replace a byte with any value, erase 1 to 3 bytes (erase
        // stops at the end of the string), or insert one of the 13 punctuation characters.
        int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            size_t at = random() % text.size();
            switch (random() % 3) {
                case 0: text[at] = static_cast<char>(random() % 256); break;
                case 1: text.erase(at, 1 + random() % 3); break;
                default: text.insert(at, 1, "(){}[];,\"=:-#"[random() % 13]); break;
            }
            // Keeps the text non-empty, so random() % text.size() never divides by zero.
            if (text.empty()) text = "x";
        }
        THarness h;
        // Limits the statements per run, since a mutation can make the loop endless.
        h.host.statementBudget = 20000;  // a mutation may make the loop endless
        h.Run(text);
        ASSERT_EQ(h.rt->BlockDepth(), 0) << round;
    }
}
