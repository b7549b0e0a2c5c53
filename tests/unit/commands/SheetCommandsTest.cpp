// "zobrazeni", "papir", "okraj", "posunutipss", "stranka" and "nadpis".
#include <gtest/gtest.h>

#include "CommandHarness.h"

using namespace qv;
using qv::test::TCommandHarness;

TEST(Zobrazeni, SetsTheViewModeAndSigns) {
    struct Case { const char* argument; int mode; TViewSigns plan, elevation; };
    // up and down are the two sign pairs the views receive. Each case starts from mongeovo2's
    // mirrored signs, so a text that resets the signs must bring back plan down and elevation up.
    // An unknown text gives mode 0 with those reset signs.
    const TViewSigns up{1, -1}, down{1, 1};
    const Case cases[] = {
        {"\"kotovane\"", 2, down, up},
        {"\"papir\"", 1, down, up},
        {"\"mongeovo2\"", 0, up, down},
        {"\"kotovane2\"", 2, up, down},
        {"\"mongeovo\"", 0, down, up},
        {"\"cokoli\"", 0, down, up},
        {"m(\"mongeovo2\", 1, \"kotovane\")", 2, down, up},  // the last text holds, signs reset first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        TCommandHarness h;
        h.Call("zobrazeni", "\"mongeovo2\"");  // start from mirrored signs
        TQVSRef result = h.Call("zobrazeni", c.argument);
        ASSERT_TRUE(result);
        EXPECT_EQ(h.rt->sheet.viewMode, c.mode);
        EXPECT_EQ(h.rt->sheet.signs[0], c.plan);
        EXPECT_EQ(h.rt->sheet.signs[1], c.elevation);
        // Lines keep to their half of the sheet only in the Monge projection.
        EXPECT_EQ(h.rt->defaultStyles.line.region, c.mode == 0 ? TRegion::NonNegative : TRegion::Whole);
        EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
    }
}

TEST(Zobrazeni, ShowsTheGroundLineOnlyInTheMongeProjection) {
    TCommandHarness h;
    TLine& x = h.MakeLine("x", {-1, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(h.Call("zobrazeni", "\"papir\""));
    for (int view : {1, 2}) {
        SCOPED_TRACE(view);
        // The line along the x axis is hidden in both views outside the Monge projection, and
        // shown again once that mode is set.
        EXPECT_TRUE(GetStyle(h.rt->defaultStyles, x, view, 1)->hidden);
        EXPECT_FALSE(x.Slot(view).flag);  // never labelled
    }
    ASSERT_TRUE(h.Call("zobrazeni", "\"mongeovo\""));
    for (int view : {1, 2}) {
        SCOPED_TRACE(view);
        EXPECT_FALSE(GetStyle(h.rt->defaultStyles, x, view, 1)->hidden);
        EXPECT_FALSE(x.Slot(view).flag);
    }
}

TEST(Zobrazeni, WithoutATextFails) {
    for (const char* argument : {"1", "", "nic()"}) {
        SCOPED_TRACE(argument);
        TCommandHarness h;
        EXPECT_FALSE(h.Call("zobrazeni", argument));
        // A number, no argument and a nothing value all fail with message 25. The line number is 0
        // because the call is made outside a run, and the view mode keeps its starting 0.
        EXPECT_EQ(h.Errors(), std::vector<std::string>{"0: " + h.Message(25, {"zobrazeni", argument})});
        EXPECT_EQ(h.rt->sheet.viewMode, 0);
    }
}

TEST(Papir, SetsTheSheetAndTheAxisScales) {
    struct Case {
        const char* arguments;
        Real width, height;
        std::array<Real, 3> scale;
        std::vector<int> printer;  // length, width, orientation
    };
    const Case cases[] = {
        {"21, 29.7, 1, 2", 21, 29.7L, {2, 2, 2}, {2970, 2100, 1}},
        {"21, 29.7, 1", 21, 29.7L, {1, 1, 1}, {2970, 2100, 1}},
        {"21, 29.7, 2", 29.7L, 21, {1, 1, 1}, {2970, 2100, 2}},
        {"42, 29.7, 1, 2, 3, 4", 42, 29.7L, {2, 3, 4}, {2970, 4200, 1}},
        {"m(21, 29.7), 1, -1", 21, 29.7L, {-1, -1, -1}, {2970, 2100, 1}},
        {"1, 200, 1", 1, 200, {1, 1, 1}, {20000, 100, 1}},
        {"10.004, 10.006, 1", 10, 10.01L, {1, 1, 1}, {1001, 1000, 1}},   // to hundredths
    };
    // Orientation 2 swaps width and height on the sheet, while the printer still gets the same
    // length and width in hundredths of a centimetre: 21 by 29.7 gives 2970 and 2100. A fourth
    // number sets all three scales, and the next ones set them one by one. Sizes are rounded to
    // hundredths, so 10.006 becomes 10.01 and is sent as 1001.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        TCommandHarness h;
        // This first call sets scale 5, so each case shows that its own arguments reset the scales
        // to 1 when no scale is given.
        h.Call("papir", "21, 29.7, 1, 5");
        TQVSRef result = h.Call("papir", c.arguments);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->Count(), 1);
        EXPECT_EQ(KindName(result->At(0)), "nic");
        EXPECT_EQ(h.rt->sheet.paperW, c.width);
        EXPECT_EQ(h.rt->sheet.paperH, c.height);
        EXPECT_EQ(h.rt->sheet.axisScale, c.scale);
        EXPECT_EQ(h.host.papers.back(), c.printer);
        EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
    }
}

TEST(Papir, BadArgumentsCancelTheWholeCall) {
    const char* cases[] = {
        "21, 29.7",            // fewer than three numbers
        "21, \"a\", 1",
        "21, 29.7, 1, 2, \"a\"",
        "0, 29.7, 1",          // outside 1 … 200 cm
        "21, 0.99, 1",
        "200.01, 29.7, 1",
        "21, 29.7, 1, 0",      // a scale of 0
        "21, 29.7, 1, 1, 0.000000001",
        "21, 29.7, 1, 99999999999",
    };
    for (const char* arguments : cases) {
        SCOPED_TRACE(arguments);
        // Every bad case leaves the sheet at the starting 21 by 29.7 with unit scales and sends
        // nothing to the printer, so the checks come before anything is applied.
        TCommandHarness h;
        EXPECT_FALSE(h.Call("papir", arguments));
        ASSERT_FALSE(h.Errors().empty());
        EXPECT_EQ(h.rt->ErrorList().back().text, h.Message(25, {"papir", arguments}));
        EXPECT_EQ(h.rt->sheet.paperW, 21);
        EXPECT_EQ(h.rt->sheet.paperH, 29.7L);
        EXPECT_EQ(h.rt->sheet.axisScale, (std::array<Real, 3>{1, 1, 1}));
        EXPECT_TRUE(h.host.papers.empty());
    }
}

TEST(Okraj, SetsTheGivenPositionsOnly) {
    TCommandHarness h;
    TSheetState& s = h.rt->sheet;
    // The sheet is reset to its default state so that the borders start at 1 whatever the loaded
    // settings hold.
    s = TSheetState{};
    TQVSRef result = h.Call("okraj", "2");
    ASSERT_TRUE(result);
    EXPECT_EQ(TCommandHarness::NumbersOf(*result), std::vector<Real>{2});
    EXPECT_EQ(s.borderTop, 2);
    EXPECT_EQ(s.borderBottom, 1);

    // Numbers fill the positions in order, with lists flattened: top, bottom, left, right, inner
    // margin, line width and line type. Reading stops at the first text, so the 9 after "a" is
    // neither used nor returned.
    result = h.Call("okraj", "1.5, m(2.5, 3.5), 4.5, 0.5, 2.75, 3, \"a\", 9");
    ASSERT_TRUE(result);
    EXPECT_EQ(TCommandHarness::NumbersOf(*result), (std::vector<Real>{1.5, 2.5, 3.5, 4.5, 0.5, 2.75, 3}));
    EXPECT_EQ(s.borderTop, 1.5L);
    EXPECT_EQ(s.borderBottom, 2.5L);
    EXPECT_EQ(s.borderLeft, 3.5L);
    EXPECT_EQ(s.borderRight, 4.5L);
    EXPECT_EQ(s.innerMargin, 0.5L);
    EXPECT_EQ(s.borderLineWidth, 3);  // 2.75 rounded
    EXPECT_EQ(s.borderLineType, 3);
    EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
}

TEST(Okraj, NoNumberOrAHugeOneFails) {
    // No number, a text, or a value of 1000000000 in either sign fails the whole call, and the top
    // border keeps its 1.
    for (const char* arguments : {"", "\"a\"", "1, 1000000000", "-1000000000"}) {
        SCOPED_TRACE(arguments);
        TCommandHarness h;
        EXPECT_FALSE(h.Call("okraj", arguments));
        EXPECT_EQ(h.rt->ErrorList().back().text, h.Message(25, {"okraj", arguments}));
        EXPECT_EQ(h.rt->sheet.borderTop, 1);
    }
}

TEST(Stranka, GivesTheDrawingAreaInModelCoordinates) {
    struct Case { const char* script; std::vector<Real> limits; };
    const Case cases[] = {
        {"", {-8.5, 8.5, -12.85L, 12.85L}},
        {"posunutipss(1, 2);", {-9.5, 7.5, -14.85L, 10.85L}},
        {"okraj(1, 2, 3, 4, 0.5);", {-7, 6, -13.35L, 12.35L}},
        {"papir(29.7, 21, 1);", {-12.85L, 12.85L, -8.5, 8.5}},
    };
    // With the default 21 by 29.7 sheet, borders of 1 and an inner margin of 1, the limits are
    // 10.5 - 2 = 8.5 and 14.85 - 2 = 12.85. posunutipss(1, 2) moves them by -1 and -2. okraj(1, 2,
    // 3, 4, 0.5) gives -10.5 + 3.5 = -7, 10.5 - 4.5 = 6, -14.85 + 1.5 = -13.35 and 14.85 - 2.5 =
    // 12.35.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TCommandHarness h;
        h.rt->sheet = TSheetState{};  // borders and inner margin 1, whatever the settings say
        h.Run(std::string(c.script) + "\ns = stranka();");
        EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
        std::vector<Real> got = h.Numbers("s");
        ASSERT_EQ(got.size(), 4u);
        for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(static_cast<double>(got[k]), static_cast<double>(c.limits[k]), 1e-12);
    }
}

TEST(Posunutipss, StoresTheNegatedShift) {
    TCommandHarness h;
    TQVSRef result = h.Call("posunutipss", "1.5, -2");
    ASSERT_TRUE(result);
    EXPECT_EQ(KindName(result->At(0)), "nic");
    // The shift is stored negated, so 1.5, -2 is kept as -1.5, 2. Each failing call below leaves
    // that pair unchanged: one number, a text, a value of 1000000000, or no argument.
    EXPECT_EQ(h.rt->sheet.originShiftCm, (std::array<Real, 2>{-1.5, 2}));
    for (const char* arguments : {"1", "1, \"a\"", "1, 1000000000", ""}) {
        SCOPED_TRACE(arguments);
        h.rt->run.error = false;
        EXPECT_FALSE(h.Call("posunutipss", arguments));
        EXPECT_EQ(h.rt->ErrorList().back().text, h.Message(25, {"posunutipss", arguments}));
        EXPECT_EQ(h.rt->sheet.originShiftCm, (std::array<Real, 2>{-1.5, 2}));
    }
}

TEST(Nadpis, TextsBecomeTitlesAtTheirPositions) {
    TCommandHarness h;
    auto& titles = h.rt->sheet.titles;
    h.Run("nadpis(\"a\", \"b\", \"c\", \"d\", \"e\", \"f\");\nx = 1;");
    EXPECT_EQ(titles, (std::array<std::string, 5>{"a", "b", "c", "d", "e"}));  // the sixth is ignored
    EXPECT_EQ(h.Numbers("x"), std::vector<Real>{1});  // the function went on
    // A second call overwrites only the positions that get a value. The number 1 still takes the
    // second position, so b stays, and C lands third.
    h.Run("nadpis(m(\"A\", 1), \"C\");");
    EXPECT_EQ(titles, (std::array<std::string, 5>{"A", "b", "C", "d", "e"}));  // every value counts
    EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
}
