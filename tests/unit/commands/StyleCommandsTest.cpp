// "videt", "popis", "barva", "sek" and "styl".
#include <gtest/gtest.h>

#include "CommandHarness.h"

using namespace qv;
using qv::test::TCommandHarness;

namespace {

// A harness with the point A and the points B, C, whose first view style is read back.
struct TStyled : TCommandHarness {
    // The point A, the only object of the variable A, kept so that tests can read its view slots
    // directly.
    TPoint* a;
    // B gets two points, (0, 0, 0) and (1, 1, 0), which the tests name as B:0 and B:1, for example
    // as the two ends of a clip edge.
    TStyled() : a(MakePoints("A", {{1, 2, 3}})[0]) { MakePoints("B", {{0, 0, 0}, {1, 1, 0}}); }
    const TDrawStyle& Style(int view, int index = 1) { return *GetStyle(rt->defaultStyles, *a, view, index); }
};

}  // namespace

TEST(Videt, HidesAndShowsAView) {
    TStyled h;
    // The last argument counts as the visibility 0 once its string is skipped, so only view 1 of A
    // becomes Hidden.
    ASSERT_TRUE(h.Call("videt", "m(A, 1, \"t\"), 1, m(\"s\", 0)"));  // other kinds are passed over
    EXPECT_EQ(h.a->Slot(1).mode, TStyleMode::Hidden);
    EXPECT_TRUE(h.Style(1).hidden);
    EXPECT_EQ(h.a->Slot(2).mode, TStyleMode::Default);  // the other view stays

    ASSERT_TRUE(h.Call("videt", "A, vse, 2"));
    for (int view : {1, 2}) {
        SCOPED_TRACE(view);
        EXPECT_EQ(h.a->Slot(view).mode, TStyleMode::Own);
        EXPECT_FALSE(h.Style(view).hidden);
        EXPECT_EQ(h.Style(view).region, TRegion::NonPositive);  // round(s)
    }
    // Checked only after both calls, so neither of them logged a message.
    EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
}

TEST(Videt, HidingDropsTheOwnStyles) {
    TStyled h;
    // This gives view 1 an own style list holding the colour 255.
    ASSERT_TRUE(h.Call("barva", "A, 1, 255"));
    ASSERT_TRUE(h.Call("videt", "A, 1, 0"));
    EXPECT_EQ(h.a->Slot(1).styleList, nullptr);
    // Showing the view again builds a fresh style, not the one that was freed.
    ASSERT_TRUE(h.Call("videt", "A, 1, 1"));
    EXPECT_EQ(h.Style(1).colour, h.rt->defaultStyles.point.colour);  // the colour went with them
    EXPECT_EQ(h.Style(1).region, TRegion::NonNegative);
}

TEST(Videt, LongFormsSetThePen) {
    struct Case {
        const char* arguments;
        int view, index;
        TColourValue colour;
        TPointType point;
        int width;
        TPenStyle pen;
    };
    // Seven arguments are object, view, visibility, colour, point type, width and line type. Eight
    // put the part before the view, so "A, 2, 1, …" is read back as view 1, part 2. Worked values:
    // width 2.6 becomes 3, 1000000000 becomes 100 and -5 becomes 0; colour -1 becomes 0xFFFFFF;
    // line type -1 becomes Clear.
    const Case cases[] = {
        {"A, 2, 1, 255, 3, 2, 2", 2, 1, 255, TPointType::FilledCircle, 2, TPenStyle::DashDot},
        {"A, 2, 1, 255, 1, 2, 3", 2, 1, 255, TPointType::Circle, 2, TPenStyle::Dot},
        {"A, 2, 1, 255, 7, 2.6, -1", 2, 1, 255, TPointType::WhiteCircle, 3, TPenStyle::Clear},
        {"A, 2, 1, 255, 2, 1000000000, 4", 2, 1, 255, TPointType::WhiteCircle, 100, TPenStyle::DashDotDot},
        {"A, 2, 1, -1, 2, -5, 1", 2, 1, 0xFFFFFF, TPointType::WhiteCircle, 0, TPenStyle::Dash},
        // With a part: unknown symbols and line types become the cross and solid.
        {"A, 2, 1, 1, 255, 7, 2, 9", 1, 2, 255, TPointType::Cross, 2, TPenStyle::Solid},
        {"A, 1, 2, 1, 255, 3, 2, 2", 2, 1, 255, TPointType::FilledCircle, 2, TPenStyle::DashDot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        TStyled h;
        // This sets colour 0, point type 2, width 1 and line type 1 in both views. A case's point
        // type 7 therefore leaves WhiteCircle when no part is given.
        ASSERT_TRUE(h.Call("videt", "A, vse, 1, 0, 2, 1, 1"));   // a known pen to start from
        ASSERT_TRUE(h.Call("videt", c.arguments));
        const TDrawStyle& s = h.Style(c.view, c.index);
        EXPECT_EQ(s.colour, c.colour);
        EXPECT_EQ(s.pointType, c.point);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.penStyle, c.pen);
        EXPECT_FALSE(s.hidden);
        EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
    }
}

TEST(Videt, QuestionMarksLeaveFieldsAndUnknownTypesStayWithoutAPart) {
    TStyled h;
    ASSERT_TRUE(h.Call("videt", "A, 1, 1, 255, 3, 4, 1"));
    ASSERT_TRUE(h.Call("videt", "A, 1, ?, ?, 9, ?, 9"));
    const TDrawStyle& s = h.Style(1);
    EXPECT_EQ(s.colour, 255u);
    EXPECT_EQ(s.pointType, TPointType::FilledCircle);
    EXPECT_EQ(s.width, 4);
    EXPECT_EQ(s.penStyle, TPenStyle::Dash);
    EXPECT_EQ(s.region, TRegion::NonNegative);
}

TEST(Videt, AllPartsOfAView) {
    TStyled h;
    // The part 3 lies past the list each time, so each call appends one style instead of making a
    // third.
    ASSERT_TRUE(h.Call("barva", "A, 3, 1, 255"));  // styles 1 and 2 (a number past the list adds one)
    ASSERT_TRUE(h.Call("barva", "A, 3, 1, 255"));
    ASSERT_EQ(h.a->Slot(1).styleCount, 2);
    // "vse" stands in the part position, so the colour reaches every existing part without adding
    // any.
    ASSERT_TRUE(h.Call("videt", "A, vse, 1, 1, 65280, 0, 1, 0"));
    EXPECT_EQ(h.Style(1, 1).colour, 65280u);
    EXPECT_EQ(h.Style(1, 2).colour, 65280u);
    EXPECT_EQ(h.a->Slot(1).styleCount, 2);
}

TEST(Popis, SetsTheDescribeFlagModeAndText) {
    TStyled h;
    // The visibility 0 clears the describe flag and sets the Never mode for view 1 only; view 2
    // keeps its flag.
    ASSERT_TRUE(h.Call("popis", "A, 1, 0"));
    EXPECT_FALSE(h.a->Slot(1).flag);
    EXPECT_EQ(h.Style(1).descriptionMode, TDescribeMode::Never);
    EXPECT_TRUE(h.a->Slot(2).flag);

    // The mode 2.7 gives Always, and the text is stored in both views.
    ASSERT_TRUE(h.Call("popis", "A, vse, 2.7, \"A@a\""));
    for (int view : {1, 2}) {
        SCOPED_TRACE(view);
        EXPECT_TRUE(h.a->Slot(view).flag);
        EXPECT_EQ(h.Style(view).descriptionMode, TDescribeMode::Always);
        EXPECT_EQ(h.Style(view).descriptionText, "A@a");
    }
    ASSERT_TRUE(h.Call("popis", "A, 1, 5"));  // not a mode: only the flag
    EXPECT_EQ(h.Style(1).descriptionMode, TDescribeMode::Always);
    EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
}

TEST(Popis, AHiddenViewKeepsItsHiddenStyle) {
    TStyled h;
    ASSERT_TRUE(h.Call("videt", "A, 1, 0"));
    // Even with a text given, a hidden view stays Hidden and only its flag is cleared.
    ASSERT_TRUE(h.Call("popis", "A, 1, 0, \"t\""));
    EXPECT_FALSE(h.a->Slot(1).flag);
    EXPECT_EQ(h.a->Slot(1).mode, TStyleMode::Hidden);
}

TEST(Barva, NumbersAndColourNames) {
    struct Case { const char* arguments; int view, index; TColourValue colour; };
    // With no view, as in the first two cases, the colour reaches both views. 16711680.4 loses its
    // fraction and gives 0xFF0000.
    const Case cases[] = {
        {"A, \"cervena\"", 1, 1, 0x0000FF},
        {"A, \"cervena\"", 2, 1, 0x0000FF},
        {"A, 2, 16711680.4", 2, 1, 0xFF0000},
        {"A, 2, 1, \"modra\"", 1, 1, 0xFF0000},  // the view's first style of its own
        {"A, 1, \"zadna\"", 1, 1, 0x000000},
        {"A, 1, \"seda\"", 1, 1, 0x808080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        TStyled h;
        ASSERT_TRUE(h.Call("barva", c.arguments));
        EXPECT_EQ(h.Style(c.view, c.index).colour, c.colour);
        EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
    }
}

TEST(Sek, AppendsClipEdges) {
    TStyled h;
    // Each call appends one edge, running from its first point to its second. Here 0 sets
    // clipInside to false.
    ASSERT_TRUE(h.Call("sek", "A, 1, B:0, B:1, 0"));
    ASSERT_TRUE(h.Call("sek", "A, 1, B:1, B:0, ?"));
    const TDrawStyle& s = h.Style(1);
    ASSERT_EQ(s.clipEdges.size(), 2u);
    EXPECT_EQ(s.clipEdges[0].a, (TVec3{0, 0, 0}));
    EXPECT_EQ(s.clipEdges[0].b, (TVec3{1, 1, 0}));
    EXPECT_EQ(s.clipEdges[1].a, (TVec3{1, 1, 0}));
    EXPECT_FALSE(s.clipInside);  // "?" kept it
    EXPECT_TRUE(h.Style(2).clipEdges.empty());

    // In view 1 the part 2 lies past the list of one style, so it is appended with this single
    // edge.
    ASSERT_TRUE(h.Call("sek", "A, 2, vse, B:0, B:1, 1"));
    EXPECT_EQ(h.Style(1, 2).clipEdges.size(), 1u);
    // A view without styles of its own gets one style, whatever the part number.
    EXPECT_EQ(h.Style(2, 1).clipEdges.size(), 1u);
    EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
}

TEST(Styl, SharesTheSourceStyles) {
    TStyled h;
    // This gives both views of A own styles, which styl then shares.
    ASSERT_TRUE(h.Call("barva", "A, 255"));
    ASSERT_TRUE(h.Call("styl", "B, A"));
    TQVS* b = h.Variable("B");
    for (TQVObject* object : *b)
        for (int view : {1, 2}) {
            TDrawObject& target = *object->AsDrawable();
            EXPECT_EQ(target.Slot(view).mode, TStyleMode::Shared);
            EXPECT_EQ(target.Slot(view).styleList, h.a->Slot(view).styleList);
        }
    EXPECT_EQ(h.a->Slot(1).mode, TStyleMode::Shared);
    // A and both points of B hold the same list per view, so only two shared entries are made.
    EXPECT_EQ(h.rt->sharedStyles.Entries().size(), 2u);  // once per view, not per object

    // A change through one holder shows in all of them.
    ASSERT_TRUE(h.Call("barva", "B:0, 1, 65280"));
    EXPECT_EQ(h.Style(1).colour, 65280u);
}

TEST(Styl, OneViewDefaultAndHiddenModesPassOn) {
    TStyled h;
    // This hides A's view 2, so sharing in that view passes on Hidden rather than a list.
    ASSERT_TRUE(h.Call("videt", "A, 2, 0"));
    ASSERT_TRUE(h.Call("barva", "B, 255"));
    ASSERT_TRUE(h.Call("styl", "B, 2, A"));
    TDrawObject& b0 = *h.Variable("B")->At(0)->AsDrawable();
    EXPECT_EQ(b0.Slot(2).mode, TStyleMode::Hidden);
    EXPECT_EQ(b0.Slot(2).styleList, nullptr);  // its own list was freed
    // View 1 was not named in the styl call, so it keeps the Own style given by barva.
    EXPECT_EQ(b0.Slot(1).mode, TStyleMode::Own);
}

TEST(Styl, StyleValues) {
    TStyled h;
    ASSERT_TRUE(h.Call("barva", "A, 1, 255"));
    // Given a list with an object and a view, styl returns one style value. That value carries its
    // own copy of the view's styles.
    TQVSRef copied = h.Call("styl", "m(A, 1)");
    ASSERT_TRUE(copied);
    ASSERT_EQ(copied->Count(), 1);
    auto* style = ObjectCast<TStyle>(copied->At(0));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(GetStyle(h.rt->defaultStyles, *style, 1, 1)->colour, 255u);
    EXPECT_NE(style->Slot(1).styleList, h.a->Slot(1).styleList);  // a copy, not shared

    // With no arguments, styl returns one style whose view 1 is still in Default mode.
    TQVSRef fresh = h.Call("styl", "");
    ASSERT_TRUE(fresh);
    ASSERT_EQ(fresh->Count(), 1);
    auto* plain = ObjectCast<TStyle>(fresh->At(0));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Slot(1).mode, TStyleMode::Default);
}

TEST(StyleEditors, GiveTheFirstArgumentAndRedrawAll) {
    TStyled h;
    TQVS* a = h.Variable("A");
    // Each entry is "name|arguments", split at the bar into the command and its argument text.
    for (const char* call : {"videt|A, 1, 1", "popis|A, 1, 1", "barva|A, 1", "sek|A, 1, B:0, B:1, 1", "styl|A, B:0"}) {
        SCOPED_TRACE(call);
        std::string text = call;
        size_t bar = text.find('|');
        h.rt->run.redrawAll = false;
        TQVSRef result = h.Call(text.substr(0, bar), text.substr(bar + 1));
        EXPECT_EQ(result.Get(), a);
        EXPECT_TRUE(h.rt->run.redrawAll);
    }
}

TEST(StyleEditors, NothingChangedFails) {
    const char* cases[] = {
        "videt|A, 1",             // no form of two arguments
        "videt|A, 1, 1, 1",
        "videt|1, 1, 1",          // nothing drawable
        "videt|A, 3, 1",          // no such view
        "videt|A, 1, \"a\"",
        "popis|A, 1, 1, 2",       // the text is a number
        "barva|A",
        "barva|A, m()",
        "sek|A, 1, B:0, 1, 1",    // B is not a point
        "styl|A, 1",
        "styl|1",
    };
    for (const char* call : cases) {
        SCOPED_TRACE(call);
        TStyled h;
        std::string text = call;
        size_t bar = text.find('|');
        std::string name = text.substr(0, bar), arguments = text.substr(bar + 1);
        TQVSRef result = h.Call(name, arguments);
        EXPECT_FALSE(result);
        ASSERT_EQ(h.Errors().size(), 1u);
        // Message 25 is built from the command name and the argument text exactly as it was
        // passed. A's view 1 must also stay Default, so no partial change happens.
        EXPECT_EQ(h.rt->ErrorList()[0].text, h.Message(25, {name, arguments}));
        EXPECT_EQ(h.a->Slot(1).mode, TStyleMode::Default);
    }
}
