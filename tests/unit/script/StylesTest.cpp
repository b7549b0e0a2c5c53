// Draw styles: storing and finding a view's styles, the default styles from the settings,
// colour names, line and point types, and shared style lists.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"

using namespace qv;
using namespace qv::test;

namespace {

// A default style with only its colour changed, so styles can be told apart by colour alone.
TDrawStyle Coloured(TColourValue colour) {
    TDrawStyle style;
    style.colour = colour;
    return style;
}

// Empty when the slot has no list, as in the default and hidden modes.
std::vector<TColourValue> ColoursOf(const TStyleSlot& slot) {
    std::vector<TColourValue> colours;
    if (slot.styleList)
        for (const TDrawStyle& style : *slot.styleList) colours.push_back(style.colour);
    return colours;
}

}  // namespace

TEST(Styles, SetStyleAppendsOneStylePastTheEnd) {
    RuntimeFixture f;
    TQVSRef list = MakeTemporary(f.rt);
    TPoint& p = f.Point(*list, 0);
    // Indices 1 and 2 fill the list. Index 5 lies past the two entries, so it is appended as the
    // third without gaps, and GetStyle then finds it at index 3 while index 5 falls back to
    // d.point.
    SetStyle(p, 1, 1, Coloured(1));
    SetStyle(p, 1, 2, Coloured(2));
    SetStyle(p, 1, 5, Coloured(5));
    EXPECT_EQ(ColoursOf(p.Slot(1)), (std::vector<TColourValue>{1, 2, 5}));
    EXPECT_EQ(p.Slot(1).styleCount, 3);
    EXPECT_EQ(p.Slot(1).mode, TStyleMode::Own);
    EXPECT_EQ(GetStyle(f.rt.defaultStyles, p, 1, 3)->colour, 5u);
    EXPECT_EQ(GetStyle(f.rt.defaultStyles, p, 1, 5), &f.rt.defaultStyles.point);
    EXPECT_EQ(p.Slot(2).mode, TStyleMode::Default);  // the other view is untouched
}

TEST(Styles, SetStyleViewsAndIndices) {
    struct Case {
        const char* name;
        int view, index;
        std::vector<TColourValue> plan, elevation;  // after two styles 1, 2 in both views
    };
    // Each case starts with a new line holding colours 1 and 2 in both views, then stores colour
    // 9. View 0 writes both views and index 0 writes every entry. View 3, a negative view and a
    // negative index all change nothing.
    const Case cases[] = {
        {"overwrite one", 2, 1, {1, 2}, {9, 2}},
        {"index 0 overwrites all", 1, 0, {9, 9}, {1, 2}},
        {"view 0 is both views", 0, 2, {1, 9}, {1, 9}},
        {"view 0, index 0", 0, 0, {9, 9}, {9, 9}},
        {"view 3 does nothing", 3, 1, {1, 2}, {1, 2}},
        {"negative view", -1, 1, {1, 2}, {1, 2}},
        {"negative index", 1, -1, {1, 2}, {1, 2}},
    };
    RuntimeFixture f;
    TQVSRef list = MakeTemporary(f.rt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLine& line = Make<TLine>(*list);
        SetStyle(line, 0, 1, Coloured(1));
        SetStyle(line, 0, 2, Coloured(2));
        SetStyle(line, c.view, c.index, Coloured(9));
        EXPECT_EQ(ColoursOf(line.Slot(1)), c.plan);
        EXPECT_EQ(ColoursOf(line.Slot(2)), c.elevation);
    }
    // Index 0 on a view without a list stores its one style.
    TPlane& plane = Make<TPlane>(*list);
    // Index 0 on a view that has no list creates a list of exactly one entry.
    SetStyle(plane, 2, 0, Coloured(7));
    EXPECT_EQ(ColoursOf(plane.Slot(2)), (std::vector<TColourValue>{7}));
    EXPECT_EQ(plane.Slot(2).styleCount, 1);
}

TEST(Styles, GetStyleFollowsTheSlotsMode) {
    RuntimeFixture f;
    const TDefaultStyles& d = f.rt.defaultStyles;
    TQVSRef list = MakeTemporary(f.rt);
    struct Case {
        const char* name;
        TDrawObject* object;
        const TDrawStyle* expected;
    };
    TDrawObject& hiddenPoint = f.Point(*list, 0);
    hiddenPoint.Slot(1).mode = TStyleMode::Hidden;
    // The circle gets an own list in view 1, so GetStyle returns that list's first entry rather
    // than a default.
    TDrawObject& styled = Make<TCircle>(*list);
    SetStyle(styled, 1, 1, Coloured(3));
    // Without an own list, GetStyle picks a default by kind: points, lines and planes get their
    // own, while circles, style carriers and captions get d.other. A hidden slot gets d.hidden.
    const Case cases[] = {
        {"point", &f.Point(*list, 0), &d.point},
        {"line", &Make<TLine>(*list), &d.line},
        {"plane", &Make<TPlane>(*list), &d.plane},
        {"circle", &Make<TCircle>(*list), &d.other},
        {"style carrier", &Make<TStyle>(*list), &d.other},
        {"caption", &Make<TQVLabel>(*list), &d.other},
        {"hidden", &hiddenPoint, &d.hidden},
        {"own list", &styled, &(*styled.Slot(1).styleList)[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetStyle(d, *c.object, 1, 1), c.expected);
        // Views 0 and 3 are not stored views, so GetStyle returns null there for every kind.
        EXPECT_EQ(GetStyle(d, *c.object, 0, 1), nullptr);
        EXPECT_EQ(GetStyle(d, *c.object, 3, 1), nullptr);
    }
    // Index 0 is not an entry of the own list, so the circle falls back to d.other.
    EXPECT_EQ(GetStyle(d, styled, 1, 0), &d.other);
}

TEST(Styles, DefaultStylesComeFromTheSettings) {
    RuntimeFixture f;
    TDrawingSettings& s = f.program.settings.Drawing;
    s.StdPointColor = {0x0000FF};
    s.StdPointType = 2;
    s.StdPointSize = 0.05L;
    s.StdLineColor = {0x00FF00};
    s.StdLineType = 2;
    s.StdLineSize = 2.5L;  // halves go to even
    s.StdLinePointType = 7;
    s.StdLinePointSize = 0.08L;
    s.StdPlaneColor = {0xFF0000};
    s.StdPlaneType = 3;
    s.StdPlaneSize = 3.5L;
    s.StdOtherColor = {0x808080};
    s.StdOtherType = -1;
    s.StdOtherSize = 1.4L;
    // The changed settings reach defaultStyles through this call.
    f.rt.ResetDefaultStyles();

    struct Case {
        const char* name;
        const TDrawStyle& style;
        TColourValue colour;
        TPenStyle pen;
        int width;
        Real pointSize;
        TPointType pointType;
        TRegion region;
        bool hidden;
    };
    const TDefaultStyles& d = f.rt.defaultStyles;
    const TRegion half = TRegion::NonNegative;
    // Colours are copied unchanged. Type numbers go through the mappings tested in
    // LineAndPointTypeNumbers: 2 gives DashDot, 3 gives Dot and -1 gives Clear. Widths round
    // halves to even, so 2.5 gives 2, 3.5 gives 4 and 1.4 gives 1. Lines and planes take the
    // line-point size 0.08 and type 7, which maps to Cross. The point keeps the Clear pen, width 1
    // and the whole region. d.other equals d.hidden apart from the hidden flag.
    const Case cases[] = {
        {"point", d.point, 0x0000FF, TPenStyle::Clear, 1, 0.05L, TPointType::WhiteCircle, TRegion::Whole, false},
        {"line", d.line, 0x00FF00, TPenStyle::DashDot, 2, 0.08L, TPointType::Cross, half, false},
        {"plane", d.plane, 0xFF0000, TPenStyle::Dot, 4, 0.08L, TPointType::Cross, half, false},
        {"other", d.other, 0x808080, TPenStyle::Clear, 1, 0.05L, TPointType::WhiteCircle, half, false},
        {"hidden", d.hidden, 0x808080, TPenStyle::Clear, 1, 0.05L, TPointType::WhiteCircle, half, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.style.colour, c.colour);
        EXPECT_EQ(c.style.penStyle, c.pen);
        EXPECT_EQ(c.style.width, c.width);
        EXPECT_EQ(c.style.pointSize, c.pointSize);
        EXPECT_EQ(c.style.pointType, c.pointType);
        EXPECT_EQ(c.style.region, c.region);
        EXPECT_EQ(c.style.hidden, c.hidden);
        EXPECT_TRUE(c.style.clipInside);
        EXPECT_TRUE(c.style.clipEdges.empty());
        EXPECT_EQ(c.style.descriptionMode, TDescribeMode::WhenFlagged);
        EXPECT_EQ(c.style.descriptionText, "");
    }

    // Outside the Monge mode every style may use the whole sheet.
    f.rt.sheet.viewMode = 1;
    // With viewMode 1 every default style gets the whole region after the rebuild.
    f.rt.ResetDefaultStyles();
    for (const TDrawStyle* style : {&d.point, &d.line, &d.plane, &d.other, &d.hidden})
        EXPECT_EQ(style->region, TRegion::Whole);
}

TEST(Styles, ColourNames) {
    struct Case {
        const char* name;
        TColourValue colour;
    };
    // The eight names match exactly. A different case, a trailing space, an empty name or any
    // other word gives 0.
    const Case cases[] = {
        {"cerna", 0x000000},  {"bila", 0xFFFFFF},    {"modra", 0xFF0000},
        {"zelena", 0x008000}, {"cervena", 0x0000FF}, {"zluta", 0x00FFFF},
        {"svetlemodra", 0xFFFF00}, {"seda", 0x808080},
        {"Bila", 0x000000},   {"bila ", 0x000000},   {"", 0x000000}, {"red", 0x000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColourFromName(c.name), c.colour);
    }
}

TEST(Styles, LineAndPointTypeNumbers) {
    // Line types 0 to 4 and -1 map as listed, and any other number gives Solid. Point types 0 to 3
    // map as listed, and any other number gives Cross.
    const std::pair<int, TPenStyle> pens[] = {
        {0, TPenStyle::Solid}, {1, TPenStyle::Dash},       {2, TPenStyle::DashDot},
        {3, TPenStyle::Dot},   {4, TPenStyle::DashDotDot}, {-1, TPenStyle::Clear},
        {5, TPenStyle::Solid}, {-2, TPenStyle::Solid},
    };
    for (auto [number, pen] : pens) EXPECT_EQ(PenStyleFromLineType(number), pen) << number;
    const std::pair<int, TPointType> points[] = {
        {0, TPointType::Cross},       {1, TPointType::Circle}, {2, TPointType::WhiteCircle},
        {3, TPointType::FilledCircle}, {4, TPointType::Cross},  {-1, TPointType::Cross},
    };
    for (auto [number, type] : points) EXPECT_EQ(PointTypeFromNumber(number), type) << number;
}

TEST(Styles, ClipEdgesAreMadeOnDemand) {
    TDrawStyle style;
    // ClipEdge(2) grows the vector to three default edges before returning the last one. Asking
    // again for an index that exists does not grow it.
    style.ClipEdge(2).ax = 5;
    ASSERT_EQ(style.clipEdges.size(), 3u);
    EXPECT_EQ(style.clipEdges[0], TClipEdge{});
    EXPECT_EQ(style.clipEdges[2].ax, 5);
    style.ClipEdge(0).by = 1;
    EXPECT_EQ(style.clipEdges.size(), 3u);
}

TEST(Styles, SharingAStyleSlot) {
    RuntimeFixture f;
    TQVSRef list = MakeTemporary(f.rt);
    TPoint& source = f.Point(*list, 0);
    TPoint& target = f.Point(*list, 1);
    TPoint& third = f.Point(*list, 2);
    SetStyle(source, 1, 1, Coloured(4));
    SetStyle(target, 1, 1, Coloured(8));  // an own list, freed by the sharing

    // Both slots become Shared. The target drops its own list, points at the source's list and
    // records the source, and the registry gains one entry.
    ShareStyleSlot(f.rt.sharedStyles, source, target, 1);
    EXPECT_EQ(source.Slot(1).mode, TStyleMode::Shared);
    EXPECT_EQ(target.Slot(1).mode, TStyleMode::Shared);
    EXPECT_EQ(target.Slot(1).styleList, source.Slot(1).styleList);
    EXPECT_EQ(target.Slot(1).styleSource, &source);
    ASSERT_EQ(f.rt.sharedStyles.Entries().size(), 1u);

    // A shared source passes the list on without a second entry.
    ShareStyleSlot(f.rt.sharedStyles, target, third, 1);
    EXPECT_EQ(third.Slot(1).styleList, source.Slot(1).styleList);
    EXPECT_EQ(third.Slot(1).styleSource, &source);
    EXPECT_EQ(f.rt.sharedStyles.Entries().size(), 1u);

    // Storing a style through one holder shows in all.
    SetStyle(third, 1, 1, Coloured(6));
    EXPECT_EQ(GetStyle(f.rt.defaultStyles, source, 1, 1)->colour, 6u);

    // A source in the default or hidden mode gives the target that mode and no list.
    source.Slot(2).mode = TStyleMode::Hidden;
    SetStyle(target, 2, 1, Coloured(1));
    // The target's own view-2 list goes, and the target copies the hidden mode with no list.
    ShareStyleSlot(f.rt.sharedStyles, source, target, 2);
    EXPECT_EQ(target.Slot(2).mode, TStyleMode::Hidden);
    EXPECT_EQ(target.Slot(2).styleList, nullptr);
    // third's view 2 was never set, so it is Default, and the target follows.
    ShareStyleSlot(f.rt.sharedStyles, third, target, 1 + 1);
    EXPECT_EQ(target.Slot(2).mode, TStyleMode::Default);

    // Letting the registry go leaves the holders' styles readable.
    f.rt.sharedStyles.Clear();
    // Clear empties the registry, but each holder still points at the list, so colour 6 stays
    // readable.
    EXPECT_EQ(GetStyle(f.rt.defaultStyles, target, 1, 1)->colour, 6u);
}
