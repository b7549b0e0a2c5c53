// Argument reading shared by the commands, and hostile calls of every command.
#include <gtest/gtest.h>

#include "CommandHarness.h"
#include "builtins/CommandArguments.h"

using namespace qv;
using qv::test::TCommandHarness;

// Combinations are visited with the first list outermost and the last list varying fastest. With a
// = (1, 2) and b = (10, 20, 30), the sums come out as 11, 21, 31 and then 12, 22, 32.
TEST(ForEachCombination, FirstListOutermost) {
    TCommandHarness h;
    // Each list is a runtime temporary. The numbers are added with Make in the loop order, and the
    // expected sums depend on that order.
    TQVSRef a = MakeTemporary(*h.rt), b = MakeTemporary(*h.rt), empty = MakeTemporary(*h.rt);
    for (Real v : {1, 2}) Make<TQVNumber>(*a).value = v;
    for (Real v : {10, 20, 30}) Make<TQVNumber>(*b).value = v;
    std::vector<Real> seen;
    ForEachCombination({a.Get(), b.Get()}, [&](const std::vector<TQVObject*>& c) {
        seen.push_back(*NumberValue(c[0]) + *NumberValue(c[1]));
    });
    EXPECT_EQ(seen, (std::vector<Real>{11, 21, 31, 12, 22, 32}));

    int visits = 0;
    ForEachCombination({a.Get(), empty.Get()}, [&](const std::vector<TQVObject*>&) { ++visits; });
    EXPECT_EQ(visits, 0);  // an empty list leaves nothing to combine
    ForEachCombination({}, [&](const std::vector<TQVObject*>&) { ++visits; });
    EXPECT_EQ(visits, 1);  // no lists: one empty combination
}

TEST(ReadArguments, StopsAtTheLimitAndAtAMissingArgument) {
    struct Case { const char* text; int limit; int count; };
    const Case cases[] = {
        {"(1, 2, 3", 8, 3},
        {"(1, 2, 3", 2, 2},
        {"(1, 2,", 8, 2},     // a trailing comma
        {"(1, , 3", 8, 1},    // an empty argument ends the list
        {"(", 8, 0},
    };
    // Each case gets a fresh harness, so nothing read in one case is left in the runtime for the
    // next. The limit caps the count: with limit 2, "(1, 2, 3" yields two arguments.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TCommandHarness h;
        TArguments args = ReadArguments(*h.rt, {"m", c.text, 0}, c.limit);
        // Stopping at the limit, at a trailing comma or at an empty argument is not a failure;
        // only the count drops.
        EXPECT_FALSE(args.failed);
        EXPECT_EQ(args.Count(), c.count);
    }
}

TEST(ReadArguments, AFailingArgumentFailsTheCall) {
    TCommandHarness h;
    // No variable named nikdo is made in this harness, so the second argument fails to evaluate.
    // That one failure marks the whole read as failed and sets the run's error flag.
    TArguments args = ReadArguments(*h.rt, {"m", "(1, nikdo + 1, 3", 0});
    EXPECT_TRUE(args.failed);
    EXPECT_TRUE(h.rt->run.error);
}

TEST(Commands, HostileArgumentsEndWithMessagesNotCrashes) {
    const char* lines[] = {
        "videt(A, vse, vse, vse, vse, vse, vse, vse);",
        "videt(A, nek, nek, nek, nek, nek, nek, -nek);",
        "videt(A, 1, 99999999999, 99999999999, 99999999999, 99999999999, 99999999999);",
        "sek(A, vse, vse, A, A, vse);",
        "barva(A, 99999999999, vse, nek);",
        "popis(A, vse, -99999999999, \"\");",
        "styl(A, A);",
        "styl(A, vse, m(A, A));",
        "styl(styl(styl()));",
        "papir(nek, nek, nek, nek, nek, nek);",
        "papir(21, 29.7, -99999999999, -1);",
        "okraj(nek, -nek);",
        "posunutipss(nek, nek);",
        "zvetsi(nek, nek);",
        "krok(nek);",
        "pocetkroku(-nek);",
        "text(text(\"a\"));",
        "zobrazeni(m(\"papir\", \"kotovane2\", \"\"));",
        "nadpis(nadpis(), stranka());",
        "seradbnp(A, A, A, 1, \"b\");",
        "zrus(zrus(q));",
        "prepis(zrus(r), 1);",
        "podm(podm(1, 2, 3), zrus(s), 1);",
        "podm(m(1, 1, 1, 1), 1);",
        "beznic();",
        "stranka(zrus(t));",
    };
    // Each line gets a fresh harness in which A holds two identical points and q, r, s and t
    // exist, so the nested zrus calls have targets. The trailing z = 1 gives the run a statement
    // after the hostile one.
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        TCommandHarness h;
        h.MakePoints("A", {{1, 2, 3}, {1, 2, 3}});
        h.Run(std::string("q = 1;\nr = 2;\ns = 3;\nt = 4;\n") + line + "\nz = 1;");
        // Whatever messages the line produces, the run must end with no open block and must no
        // longer be marked as running.
        EXPECT_EQ(h.rt->BlockDepth(), 0);
        EXPECT_FALSE(h.rt->run.running);
    }
}
