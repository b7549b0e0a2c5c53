// The list and value queries: "pocet", "typ", "toc", "kopie", "delka" and "datum".
#include <gtest/gtest.h>

#include <cfenv>
#include <ctime>

#include "builtins/BuiltinHarness.h"
#include "builtins/Queries.h"

using namespace qv;
using namespace qv::test;

namespace {

TEST(Queries, CountAndToc) {
    const char* four = "a = m(1, 2, 3, 4);";
    // The list 1, 2, 3, 4 sits in a. Forwards, the first value is at position s mod 4: s = 9
    // starts at 1, giving 2, 3, 4, 1, and s = -1 starts at 3, giving 4, 1, 2, 3. Backwards, the
    // first value is at s - 1 mod 4: s = 1 starts at 0, giving 1, 4, 3, 2, and s = -10 starts at
    // -11 mod 4 = 1, giving 2, 1, 4, 3. 10^30 is a multiple of 4, so it starts at position 0.
    const TCallCase cases[] = {
        {"pocet", four, "pocet(a)", {Num(4)}, {}},
        {"pocet of an empty list", "", "pocet(m())", {Num(0)}, {}},
        {"pocet counts the first argument only", four, "pocet(a, a)", {Num(4)}, {}},
        {"pocet without argument", "", "pocet()", {}, {25}},
        // Positions from 0, forwards, or backwards for d = -1.
        {"toc from 1", four, "toc(a, 1, 1)", {Num(2), Num(3), Num(4), Num(1)}, {}},
        {"toc backwards", four, "toc(a, 1, -1)", {Num(1), Num(4), Num(3), Num(2)}, {}},
        {"toc from 0", four, "toc(a, 0, 0)", {Num(1), Num(2), Num(3), Num(4)}, {}},
        {"toc, s truncated", four, "toc(a, 2.9, 5)", {Num(3), Num(4), Num(1), Num(2)}, {}},
        {"toc, d truncated to -1", four, "toc(a, 0, -1.5)", {Num(4), Num(3), Num(2), Num(1)}, {}},
        {"toc, d = -0.5 is forwards", four, "toc(a, 0, -0.5)", {Num(1), Num(2), Num(3), Num(4)}, {}},
        // Starts beyond the list wrap around by the true remainder.
        {"toc from n + 1", four, "toc(a, 5, 1)", {Num(2), Num(3), Num(4), Num(1)}, {}},
        {"toc from -1", four, "toc(a, 0 - 1, 1)", {Num(4), Num(1), Num(2), Num(3)}, {}},
        {"toc from 2n + 1", four, "toc(a, 9, 1)", {Num(2), Num(3), Num(4), Num(1)}, {}},
        {"toc from -2n - 2", four, "toc(a, 0 - 10, -1)", {Num(2), Num(1), Num(4), Num(3)}, {}},
        {"toc from a huge start", four, "toc(a, moc(10, 30), 1)", {Num(1), Num(2), Num(3), Num(4)}, {}},
        {"toc, first values count", four, "toc(a, m(1, 3), m(-1, 1))", {Num(1), Num(4), Num(3), Num(2)}, {}},
        {"toc without direction", four, "toc(a, 1)", {}, {25}},
        {"toc with a text start", four, "toc(a, \"1\", 1)", {}, {25}},
    };
    RunCallCases(cases);
}

// toc and kopie of an empty list give an empty list, not a failure.
TEST(Queries, EmptyListsStayEmpty) {
    // One harness serves both calls. m() builds the empty list in place.
    THarness h;
    for (const char* call : {"toc(m(), 1, 1)", "kopie(m())"}) {
        SCOPED_TRACE(call);
        TQVSRef result = h.Call(call);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->Empty());
        EXPECT_TRUE(h.Errors().empty());
    }
    // With no argument, kopie returns no list and reports message 25 once, filled with the name
    // "kopie" and an empty argument text.
    EXPECT_FALSE(h.Call("kopie()"));
    EXPECT_EQ(h.Errors(), std::vector<std::string>{h.Message(25, {"kopie", ""})});
}

// toc and kopie make new objects, with the looks of the old ones; the old ones stay.
TEST(Queries, CopiesAreNewObjects) {
    // Each call gets its own harness. a holds a point and a group around a second point, and both
    // items are coloured 255.
    for (const char* call : {"kopie(a)", "toc(a, 0, 1)"}) {
        SCOPED_TRACE(call);
        THarness h;
        h.Run("hlavni() {\na = m(bod(1, 2, 3), skup(bod(4, 5, 6)));\nbarva(a, 1, 255);\n}");
        ASSERT_TRUE(h.Errors().empty());
        TQVSRef copy = h.Call(call);
        ASSERT_TRUE(copy);
        ASSERT_EQ(copy->Count(), 2);
        TQVS* original = h.Variable("a");
        // Every copied item is a different object from the one at the same position in a.
        for (int i = 0; i < 2; ++i) EXPECT_NE(copy->At(i), original->At(i));
        ExpectValues({Flatten(copy->At(0))}, {Pt(1, 2, 3)});
        const auto* point = ObjectCast<TPoint>(copy->At(0));
        EXPECT_EQ(GetStyle(h.rt->defaultStyles, *point, 1, 1)->colour, 255u);
        const auto* group = ObjectCast<TQVQVS>(copy->At(1));
        ASSERT_TRUE(group && group->Items());
        // The group's inner point is new as well, so the copy reaches into groups instead of
        // sharing their contents.
        EXPECT_NE(group->Items()->At(0), ObjectCast<TQVQVS>(original->At(1))->Items()->At(0));
        // Moving the copy's point must leave a unchanged: a still gives (1, 2, 3) and a group with
        // no numbers.
        ObjectCast<TPoint>(copy->At(0))->position = {9, 9, 9};
        ExpectValues(h.Values("a"), {Pt(1, 2, 3), {"skupina", {}}});
    }
}

TEST(Queries, TypeNames) {
    THarness h;
    h.Run("hlavni() {\n"
          "A = bod(0, 0, 0);\n"
          "r = rovina(1, 1, 1, 0);\n"
          "x = typ(m(nic(), 1, skup(1), \"t\", vektor(1, 2, 3), styl(), A, primka(A, bod(1, 0, 0)),\n"
          "  vypln(A, 1, 0, 0), r, kruz(r, A, 1), elipsa(r, A, bod(1, -1, 0), 2),\n"
          "  kruz(rovina(0, 0, 1, 0), A, 1), obraz(A, bod(1, 1, 0), \"chybi.bmp\", 0),\n"
          "  napis(A, \"N\", \"Arial\", 1, 0), lomenice(A, bod(1, 0, 0), bod(1, 1, 0))));\n"
          "y = typ(m());\n"
          "}");
    const char* names[] = {"nic", "cislo", "skupina", "text", "vektor", "styl", "bod", "primka", "vypln",
                           "rovina", "kruznice", "elipsa", "kuzelosecka", "obraz", "napis", "lomenice"};
    TQVS* x = h.Variable("x");
    ASSERT_NE(x, nullptr);
    // typ gives one text per item of its list, in the same order, so the sixteen names line up
    // with the sixteen values.
    ASSERT_EQ(x->Count(), 16);
    for (int i = 0; i < 16; ++i) {
        const auto* text = ObjectCast<TQVText>(x->At(i));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, names[i]);
    }
    // The picture's file is missing (a warning); typ of an empty list is a failure.
    EXPECT_EQ(h.Errors().back(), h.Message(25, {"typ", "m()"}));
}

TEST(Queries, DelkaOfTexts) {
    const TCallCase cases[] = {
        {"characters, not bytes", "", "delka(\"žluť\")", {Num(4)}, {}},
        {"empty text", "", "delka(\"\")", {Num(0)}, {}},
        {"texts of a list; numbers passed over", "", "delka(m(\"ab\", 7, \"cde\"))", {Num(2), Num(3)}, {}},
        {"a number only", "", "delka(7)", {}, {25}},
    };
    RunCallCases(cases);
}

// A host that lays captions out at a fixed width, and raises a floating-point flag while
// doing so, as a font engine may.
struct TMeasuringHost final : TRunHost {
    // The texts the host was asked to measure, in the order asked.
    std::vector<std::string> measured;
    Real MeasureCaption(const TQVLabel& caption) override {
        measured.push_back(caption.text);
        // volatile keeps the compiler from folding or dropping 1 / zero, so the division runs and
        // sets the divide-by-zero flag.
        volatile Real zero = 0;
        (void)(1 / zero);
        // The width is 1.25 per byte of text, so "AB" gives 2.5.
        return 1.25L * static_cast<Real>(caption.text.size());
    }
};

TEST(Queries, DelkaOfCaptionsAsksTheHost) {
    // The runtime is built by hand instead of through THarness so it can be given this host.
    // Languages load from the source tree, and the generator is seeded with 1.
    TProgramData program;
    program.LoadLanguages(std::string(QV_SOURCE_DIR) + "/", 0);
    std::mt19937_64 random{1};
    TMeasuringHost host;
    TRuntime rt(host, program, random);
    RegisterBuiltins(rt);
    RunScript(rt, SplitLines("hlavni() {\nn = napis(bod(0, 0, 0), \"AB\", \"Arial\", 1, 0);\nx = delka(m(n, \"AB\"));\n}"));
    // The streamed text is only evaluated when the assertion fails, that is, when the error list
    // is not empty.
    ASSERT_TRUE(rt.ErrorList().empty()) << rt.ErrorList()[0].text;
    // Only the caption reaches the host; the plain text "AB" is counted without it.
    EXPECT_EQ(host.measured, std::vector<std::string>{"AB"});
    TQVS* x = rt.GlobalScope().Find("x").As<TQVS>();
    ASSERT_NE(x, nullptr);
    // 2.5 is the host's width for the caption and 2 the character count of the text. The run also
    // ended without errors despite the flag the host raised.
    ExpectValues(ValuesOf(x), {Num(2.5L), Num(2)});
}

TEST(Queries, DelkaOfACaptionWithoutLayoutIsZero) {
    THarness h;
    // Under the harness's own host the caption's length comes out 0, with no message.
    h.Run("hlavni() {\nx = delka(napis(bod(0, 0, 0), \"AB\", \"Arial\", 1, 0));\n}");
    EXPECT_TRUE(h.Errors().empty());
    ExpectValues(h.Values("x"), {Num(0)});
}

// The C locale writes d.M.yyyy, without leading zeros.
TEST(Queries, ShortDateInTheCLocale) {
    // tm_mon counts from 0 and tm_year from 1900, so month 2 of year 124 is March 2024.
    std::tm date{};
    date.tm_mday = 5;
    date.tm_mon = 2;
    date.tm_year = 124;
    EXPECT_EQ(FormatShortDate(date), "5.3.2024");
    date.tm_mday = 31;
    date.tm_mon = 11;
    date.tm_year = 99;
    EXPECT_EQ(FormatShortDate(date), "31.12.1999");
}

// The local date [days] from today.
std::string DateFromToday(int days) {
    std::time_t now = std::time(nullptr);
    std::tm date{};
    // The local date of now, shifted by days. Noon and tm_isdst = -1 let mktime normalise an
    // out-of-range tm_mday and choose daylight saving itself; for example, the 31st plus 1 becomes
    // the 1st of the next month. A one-hour shift cannot move noon into another day.
    localtime_r(&now, &date);
    date.tm_mday += days;
    date.tm_hour = 12;
    date.tm_isdst = -1;
    std::mktime(&date);
    return FormatShortDate(date);
}

std::vector<std::string> TextsOf(const TQVS* list) {
    std::vector<std::string> out;
    // A null list gives an empty vector, and items that are not texts show as "?", so a mismatch
    // shows where it is.
    if (list)
        for (const TQVObject* o : *list) out.push_back(ObjectCast<TQVText>(o) ? ObjectCast<TQVText>(o)->text : "?");
    return out;
}

TEST(Queries, DatumCountsDaysFromToday) {
    THarness h;
    TQVSRef today = h.Call("datum()");
    EXPECT_EQ(TextsOf(today.Get()), std::vector<std::string>{DateFromToday(0)});
    // Part days count from the start of today; texts and points are passed over.
    TQVSRef days = h.Call("datum(m(1, 0 - 1, 0.5, 0 - 0.5, \"x\", 400))");
    // 1 and -1 give tomorrow and yesterday. 0.5 falls within today and -0.5 within yesterday. "x"
    // is skipped, and 400 gives the date 400 days ahead.
    EXPECT_EQ(TextsOf(days.Get()), (std::vector<std::string>{DateFromToday(1), DateFromToday(-1), DateFromToday(0),
                                                             DateFromToday(-1), DateFromToday(400)}));
    EXPECT_TRUE(h.Errors().empty());
    // Offsets no calendar holds give no date.
    EXPECT_FALSE(h.Call("datum(moc(10, 30))"));
    // A text alone gives no number to count from, so no list either.
    EXPECT_FALSE(h.Call("datum(\"zitra\")"));
}

}  // namespace
