// The calling pattern: reading arguments, the form group by the number supplied, the
// order of combinations, reports and the end of a call; and the number conversions.
#include <gtest/gtest.h>

#include "BuiltinHarness.h"
#include "builtins/CallPattern.h"

using namespace qv;
using namespace qv::test;

namespace {

// What the test built-ins saw, one entry per form applied.
std::vector<std::string> Seen;

std::string Describe(const TCombination& v) {
    std::string out;
    for (int i = 0; i < v.Count(); ++i) {
        if (i) out += ' ';
        if (const auto* n = ObjectCast<TQVNumber>(v[i])) out += std::to_string(static_cast<int>(n->value));
        else out += KindName(v[i]);
    }
    return out;
}

void Three(TCallPattern& call, const TCombination& v) {
    Seen.push_back("three " + Describe(v));
    call.MakePoint({v.Number(0), v.Number(1), v.Number(2)});
}
void PointFirst(TCallPattern& call, const TCombination& v) {
    Seen.push_back("point " + Describe(v));
    call.MakePoint(v.Point(0));
}
void Two(TCallPattern& call, const TCombination& v) {
    Seen.push_back("two " + Describe(v));
    if (v.Number(0) < 0) return call.Report(TMsg::NoPoint);  // a message for this combination only
    call.MakeLine({v.Number(0), 0, 0}, {v.Number(1), 0, 0}, TLineKind::Segment);
}
void AnyTwo(TCallPattern& call, const TCombination& v) {
    Seen.push_back("any " + Describe(v));
    call.Discard(&call.Make<TQVNumber>());  // made, found invalid, destroyed again
}

using namespace Accepts;
const TForm TestForms[] = {
    {{Number, Number, Number}, Three},
    {{Point, Any, Any}, PointFirst},
    {{Number, Number}, Two},
    {{Any, Number | Text}, AnyTwo},
};

TQVSRef TestHandler(TRuntime& runtime, const TBuiltinCall& call) { return RunForms(runtime, call, TestForms, TMsg::BuiltinFailed); }

struct TPatternHarness : THarness {
    TPatternHarness() {
        rt->functions.RegisterBuiltin("zkus", TestHandler, 0);
        Seen.clear();
    }
};

static_assert(TForm{{Number, Number, Number}, nullptr}.Arity() == 3);
static_assert(TForm{{Any}, nullptr}.Arity() == 1);

TEST(CallPattern, FormGroupByTheNumberSupplied) {
    struct Case { const char* call; std::vector<std::string> seen; int made; std::vector<int> reports; };
    const Case cases[] = {
        {"zkus(1, 2, 3)", {"three 1 2 3"}, 1, {}},
        {"zkus(1, 2)", {"two 1 2"}, 1, {}},
        // The first fitting form of the group wins; a combination fitting none is skipped.
        {"zkus(bod(1, 2, 3), 2, 3)", {"point bod 2 3"}, 1, {}},
        {"zkus(\"a\", 2, 3)", {}, 0, {25}},
        {"zkus(\"a\", \"b\")", {"any text text"}, 0, {25}},
        // No form has one argument, or four.
        {"zkus(1)", {}, 0, {25}},
        {"zkus()", {}, 0, {25}},
        // Three forms at most: a fourth argument is never read, so its error never happens.
        {"zkus(1, 2, 3, nezname(4))", {"three 1 2 3"}, 1, {}},
        // An empty argument is an empty list: no combination at all.
        {"zkus(1, , 3)", {}, 0, {25}},
        // A trailing comma adds no argument.
        {"zkus(1, 2, )", {"two 1 2"}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        TPatternHarness h;
        TQVSRef result = h.Call(c.call);
        EXPECT_EQ(Seen, c.seen);
        EXPECT_EQ(result ? result->Count() : 0, c.made);
        EXPECT_EQ(static_cast<bool>(result), c.made > 0);
        std::vector<std::string> expected;
        const std::string call = c.call;
        const std::string arguments = call.substr(5, call.size() - 6);
        for (int n : c.reports)
            expected.push_back(n == 25 ? h.Message(25, {"zkus", arguments}) : h.Message(n, {arguments}));
        EXPECT_EQ(h.Errors(), expected);
    }
}

TEST(CallPattern, CombinationsFirstArgumentOutermost) {
    TPatternHarness h;
    TQVSRef result = h.Call("zkus(m(1, 2), m(3, 4, 5))");
    EXPECT_EQ(Seen, (std::vector<std::string>{"two 1 3", "two 1 4", "two 1 5", "two 2 3", "two 2 4", "two 2 5"}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Count(), 6);
}

// A message of one combination leaves the others to be made; the final message only
// comes when nothing at all was made.
TEST(CallPattern, MessagesPerCombination) {
    TPatternHarness h;
    TQVSRef result = h.Call("zkus(m(-1, 2, -3), 5)");
    EXPECT_EQ(Seen, (std::vector<std::string>{"two -1 5", "two 2 5", "two -3 5"}));
    ASSERT_TRUE(result);
    ExpectValues(ValuesOf(result.Get()), {Ln({2, 0, 0}, {5, 0, 0}, 0)});
    EXPECT_EQ(h.Errors(), std::vector<std::string>(2, h.Message(35, {"m(-1, 2, -3), 5"})));
    EXPECT_TRUE(h.rt->run.error);
}

TEST(CallPattern, MadeSegmentsAreNotDescribed) {
    TPatternHarness h;
    TQVSRef result = h.Call("zkus(1, 2)");
    ASSERT_TRUE(result);
    const auto* line = ObjectCast<TLine>(result->At(0));
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->Slot(1).flag);
    EXPECT_FALSE(line->Slot(2).flag);
}

TEST(CallPattern, DiscardedObjectsAreGone) {
    TPatternHarness h;
    const int before = h.rt->Objects().Count();
    TQVSRef result = h.Call("zkus(\"a\", \"b\")");
    EXPECT_FALSE(result);
    EXPECT_EQ(h.rt->Objects().Count(), before);
}

// A failed argument has reported; the call then gives nothing and says no more.
TEST(CallPattern, FailedArgumentEndsTheCallQuietly) {
    TPatternHarness h;
    TQVSRef result = h.Call("zkus(1, nezname(2))");
    EXPECT_FALSE(result);
    EXPECT_TRUE(Seen.empty());
    ASSERT_EQ(h.Errors().size(), 2u);
    EXPECT_EQ(h.Errors()[0], h.Message(22, {"nezname"}));
}

// The generic failure names the function as the script's language writes it.
TEST(CallPattern, GenericFailureInTheCurrentLanguage) {
    TProgramData program;
    program.LoadLanguages(std::string(QV_SOURCE_DIR) + "/", 1);
    ASSERT_EQ(program.languages.Name(1), "en");
    TRecordingHost host;
    std::mt19937_64 random(1);
    TRuntime rt(host, program, random);
    RegisterBuiltins(rt);
    TCallPattern pattern(rt, {"bod", "(1, \"a\"", 0});
    ASSERT_TRUE(pattern.ReadArguments(4));
    EXPECT_EQ(pattern.Supplied(), 2);
    EXPECT_EQ(pattern.DisplayName(), "point");
    EXPECT_EQ(pattern.ArgumentText(), "1, \"a\"");
    EXPECT_FALSE(pattern.Finish(TMsg::BuiltinFailed));
    ASSERT_EQ(rt.ErrorList().size(), 1u);
    EXPECT_EQ(rt.ErrorList()[0].text, program.messages.Format(TMsg::BuiltinFailed, {"point", "1, \"a\""}));
}

// Every few thousand combinations the host may handle its events; when the user ends the
// run there, the call stops making objects and reports nothing.
TEST(CallPattern, HugeProductsCanBeStopped) {
    struct TStoppingHost : TRecordingHost {
        TRuntime* runtime = nullptr;
        void ProcessEvents() override {
            ++events;
            if (runtime && events == 2) EndRunLikeUser(*runtime);
        }
    };
    TProgramData program;
    program.LoadLanguages(std::string(QV_SOURCE_DIR) + "/", 0);
    TStoppingHost host;
    std::mt19937_64 random(1);
    TRuntime rt(host, program, random);
    RegisterBuiltins(rt);
    host.runtime = &rt;
    TCallPattern pattern(rt, {"bod", "(1..100, 1..100, 1..100", 0});
    ASSERT_TRUE(pattern.ReadArguments(3));
    EXPECT_EQ(host.events, 0);
    int visited = 0;
    pattern.ForEachCombination(0, 3, [&](const TCombination&) { ++visited; });
    EXPECT_EQ(visited, 2 * 4096);
    EXPECT_TRUE(pattern.Stopped());
    EXPECT_FALSE(pattern.Finish(TMsg::NoPoint));
    EXPECT_TRUE(rt.ErrorList().empty());
}

TEST(CallPattern, PointsOfEveryArgument) {
    THarness h;
    h.Run("hlavni() {\nA = bod(1, 0, 0);\nB = bod(2, 0, 0);\n}");
    TCallPattern pattern(*h.rt, {"m", "(A, 5, m(B, \"t\", A)", 0});
    ASSERT_TRUE(pattern.ReadAllArguments());
    EXPECT_EQ(pattern.Supplied(), 3);
    EXPECT_EQ(pattern.ValuesFrom(1).size(), 4u);
    const std::vector<TVec3> points = pattern.PointsFrom(0);
    EXPECT_EQ(points, (std::vector<TVec3>{{1, 0, 0}, {2, 0, 0}, {1, 0, 0}}));
}

TEST(CallPattern, NumberConversions) {
    struct Case { Real x; std::optional<std::int32_t> rounded; std::int32_t clamped; bool flag; TColourValue colour; };
    const Case cases[] = {
        {0, 0, 0, false, 0},
        {2.5L, 2, 2, true, 2},
        {3.5L, 4, 4, true, 4},
        {-2.5L, -2, -2, true, 0},
        {0.9L, 1, 1, false, 1},
        {-0.9L, -1, -1, false, 0},
        {2147483647, 2147483647, 2147483647, true, 2147483647u},
        {2147483648.0L, std::nullopt, 2147483647, true, 2147483648u},
        {-1e30L, std::nullopt, INT32_MIN, true, 0},
        {1e30L, std::nullopt, INT32_MAX, true, 0xFFFFFFFFu},
        {16711680, 16711680, 16711680, true, 0xFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.x));
        EXPECT_EQ(RoundToInt32(c.x), c.rounded);
        EXPECT_EQ(RoundClamped(c.x), c.clamped);
        EXPECT_EQ(IsFlag(c.x), c.flag);
        EXPECT_EQ(ColourFromNumber(c.x), c.colour);
    }
}

}  // namespace
