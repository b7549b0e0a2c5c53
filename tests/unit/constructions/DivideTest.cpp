// "rozdel": the pieces of lines and conic sections as styles with clip edges, their pens,
// the complement mark, the views, the result and the messages.
#include <gtest/gtest.h>

#include "builtins/BuiltinHarness.h"
#include "core/Numeric.h"

using namespace qv;
using namespace qv::test;

namespace {

// Whether the drawer keeps the model point [x] with [style] in [view]: on the inner side
// of every clip edge (or on its line), the inverse with clipInside 0. Written out here from
// the drawer's rule, in model coordinates with the view's signs.
bool Keeps(const TSheetState& sheet, const TDrawStyle& style, int view, TVec3 x) {
    const TViewSigns& signs = sheet.signs[static_cast<size_t>(view - 1)];
    const auto h = [&](TVec3 p) { return signs.h * p.x; };
    const auto w = [&](TVec3 p) { return signs.v * (view == 1 ? p.y : p.z); };
    bool inside = true;
    for (const TClipEdge& e : style.clipEdges) {
        const Real side = (w(e.b) - w(e.a)) * (h(x) - h(e.a)) - (h(e.b) - h(e.a)) * (w(x) - w(e.a));
        if (!(side > 0 || Eq(side, 0))) inside = false;
    }
    return style.clipInside ? inside : !inside;
}

// For each style of [view] of [object], the indices (from 0) of [points] it keeps.
std::vector<std::vector<int>> KeptBy(THarness& h, const TDrawObject& object, int view, const std::vector<TVec3>& points) {
    std::vector<std::vector<int>> out;
    for (int k = 1; k <= object.Slot(view).styleCount; ++k) {
        const TDrawStyle& style = *GetStyle(h.rt->defaultStyles, object, view, k);
        std::vector<int> kept;
        for (size_t i = 0; i < points.size(); ++i)
            if (Keeps(h.rt->sheet, style, view, points[i])) kept.push_back(static_cast<int>(i));
        out.push_back(kept);
    }
    return out;
}

using TKept = std::vector<std::vector<int>>;

#define LINE                                             \
    "p = primka(bod(0, 0, 0), bod(10, 5, 5));\n"         \
    "A = bod(2, 1, 1);\n"                                \
    "B = bod(6, 3, 3);\n"
// Points of p before A, between A and B, and after B.
const std::vector<TVec3> AlongP = {{-4, -2, -2}, {4, 2, 2}, {12, 6, 6}};

TEST(Rozdel, ALineInThreePieces) {
    THarness h;
    h.Run("hlavni() {\n" LINE "}");
    TQVSRef result = h.Call("rozdel(p, 1, 2, 1, 1, 3, A, B)");
    // The result is the variable itself.
    EXPECT_EQ(result.Get(), h.Variable("p"));
    EXPECT_TRUE(h.Errors().empty());
    EXPECT_TRUE(h.rt->run.redrawAll);
    const TLine& p = *h.Object<TLine>("p");
    ASSERT_EQ(p.Slot(1).styleCount, 3);
    struct Piece {
        int width;
        TPenStyle pen;
    };
    const Piece pieces[] = {{2, TPenStyle::Dash}, {1, TPenStyle::Dot}, {2, TPenStyle::Dash}};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const TDrawStyle& style = *GetStyle(h.rt->defaultStyles, p, 1, k);
        EXPECT_EQ(style.width, pieces[k - 1].width);
        EXPECT_EQ(style.penStyle, pieces[k - 1].pen);
        EXPECT_TRUE(style.clipInside);
        EXPECT_EQ(style.colour, h.rt->defaultStyles.line.colour);
    }
    EXPECT_EQ(KeptBy(h, p, 1, AlongP), (TKept{{0}, {1}, {2}}));
    // The elevation is left alone.
    EXPECT_EQ(p.Slot(2).mode, TStyleMode::Default);
}

TEST(Rozdel, ViewsAndUnchangedFields) {
    struct Case {
        const char* call;
        int styles1, styles2;
    };
    const Case cases[] = {
        {"rozdel(p, 2, 2, 1, 1, 3, A, B)", 1, 3},
        {"rozdel(p, 2.9, 2, 1, 1, 3, A, B)", 1, 3},
        {"rozdel(p, vse, 2, 1, 1, 3, A, B)", 3, 3},
        // Any other view divides nothing.
        {"rozdel(p, 3, 2, 1, 1, 3, A, B)", 1, 1},
        {"rozdel(p, 0, 2, 1, 1, 3, A, B)", 1, 1},
        // The first values count; one that is no number divides nothing.
        {"rozdel(p, m(1, 2), 2, 1, 1, 3, A, B)", 3, 1},
        {"rozdel(p, \"1\", 2, 1, 1, 3, A, B)", 1, 1},
        {"rozdel(p, 1, 2, A, 1, 3, A, B)", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        THarness h;
        h.Run("hlavni() {\n" LINE "}");
        EXPECT_EQ(h.Call(c.call).Get(), h.Variable("p"));
        EXPECT_TRUE(h.Errors().empty());
        const TLine& p = *h.Object<TLine>("p");
        EXPECT_EQ(p.Slot(1).styleCount, c.styles1);
        EXPECT_EQ(p.Slot(2).styleCount, c.styles2);
        if (c.styles2 == 3) {
            EXPECT_EQ(KeptBy(h, p, 2, AlongP), (TKept{{0}, {1}, {2}}));
        }
    }
}

// "?" keeps the field of the base: the view's first style as it was, colour included.
TEST(Rozdel, PiecesStartFromTheFirstStyle) {
    THarness h;
    h.Run("hlavni() {\n" LINE "videt(p, 1, 1, 255, 0, 4, 2);\n}");
    ASSERT_TRUE(h.Errors().empty());
    ASSERT_TRUE(h.Call("rozdel(p, 1, ?, ?, 7, -1, A)"));
    const TLine& p = *h.Object<TLine>("p");
    ASSERT_EQ(p.Slot(1).styleCount, 2);
    const TDrawStyle& odd = *GetStyle(h.rt->defaultStyles, p, 1, 1);
    const TDrawStyle& even = *GetStyle(h.rt->defaultStyles, p, 1, 2);
    EXPECT_EQ(odd.width, 4);
    EXPECT_EQ(odd.penStyle, TPenStyle::DashDot);
    EXPECT_EQ(even.width, 7);
    EXPECT_EQ(even.penStyle, TPenStyle::Clear);
    EXPECT_EQ(odd.colour, 255u);
    EXPECT_EQ(even.colour, 255u);
    // Dividing again starts from the new first style; the pieces beyond stay.
    ASSERT_TRUE(h.Call("rozdel(p, 1, 3, 0, 3, 0, B)"));
    EXPECT_EQ(p.Slot(1).styleCount, 2);
    EXPECT_EQ(GetStyle(h.rt->defaultStyles, p, 1, 1)->width, 3);
    EXPECT_EQ(GetStyle(h.rt->defaultStyles, p, 1, 1)->penStyle, TPenStyle::Solid);
    EXPECT_EQ(KeptBy(h, p, 1, AlongP), (TKept{{0, 1}, {2}}));
    ASSERT_TRUE(h.Call("rozdel(p, 1, 1, 1, 1, 1, A, B, bod(8, 4, 4))"));
    ASSERT_TRUE(h.Call("rozdel(p, 1, 5, 1, 5, 1, A)"));
    EXPECT_EQ(p.Slot(1).styleCount, 4);
    EXPECT_EQ(GetStyle(h.rt->defaultStyles, p, 1, 3)->width, 1);
}

// Pens as the style commands set them: the line types of "videt", widths 0 … 100.
TEST(Rozdel, LineTypesAndWidths) {
    struct Case {
        const char* width;
        const char* type;
        int expectedWidth;
        TPenStyle pen;
    };
    const Case cases[] = {
        {"1", "0", 1, TPenStyle::Solid},    {"1", "1", 1, TPenStyle::Dash},
        {"1", "2", 1, TPenStyle::DashDot},  {"1", "3", 1, TPenStyle::Dot},
        {"1", "4", 1, TPenStyle::DashDotDot}, {"1", "0 - 1", 1, TPenStyle::Clear},
        {"1", "9", 1, TPenStyle::Solid},    {"2.5", "1.4", 2, TPenStyle::Dash},
        {"0 - 3", "1", 0, TPenStyle::Dash}, {"moc(10, 12)", "1", 100, TPenStyle::Dash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " " + c.type);
        THarness h;
        h.Run("hlavni() {\n" LINE "}");
        ASSERT_TRUE(h.Call(std::string("rozdel(p, 1, ") + c.width + ", " + c.type + ", 1, 0, A)"));
        const TDrawStyle& style = *GetStyle(h.rt->defaultStyles, *h.Object<TLine>("p"), 1, 1);
        EXPECT_EQ(style.width, c.expectedWidth);
        EXPECT_EQ(style.penStyle, c.pen);
    }
}

TEST(Rozdel, Failures) {
    struct Case {
        const char* call;
        bool divided;   // p has pieces afterwards
        bool result;
    };
    const Case cases[] = {
        {"rozdel(p, 1, 2, 1, 1, 3)", false, false},          // no division point
        {"rozdel(p, 1, 2, 1, 1)", false, false},              // five arguments
        {"rozdel(p, 1, m(), 1, 1, 3, A)", false, false},      // a number without value
        {"rozdel(p, 1, 2, 1, 1, m(), A)", false, false},
        {"rozdel(m(), 1, 2, 1, 1, 3, A)", false, false},      // nothing to divide
        {"rozdel(p, , 2, 1, 1, 3, A)", false, false},         // a missing view
        {"rozdel(p, 1, 2, 1, 1, 3, m(), m())", false, false}, // an empty division list
        // A line is cut at points only: the number leaves it undivided.
        {"rozdel(p, 1, 2, 1, 1, 3, A, 1, B)", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        THarness h;
        h.Run("hlavni() {\n" LINE "}");
        TQVSRef result = h.Call(c.call);
        EXPECT_EQ(static_cast<bool>(result), c.result);
        const std::string call = c.call;
        EXPECT_EQ(h.Errors(), std::vector<std::string>{h.Message(25, {"rozdel", call.substr(7, call.size() - 8)})});
        EXPECT_EQ(h.Object<TLine>("p")->Slot(1).styleCount, c.divided ? 3 : 1);
        EXPECT_TRUE(h.rt->run.redrawAll);
    }
}

// Other objects pass through; a line's failure leaves the conic beside it divided.
TEST(Rozdel, MixedObjects) {
    THarness h;
    h.Run("hlavni() {\n" LINE "k = kruz(rovina(0, 0, 1, 0), bod(0, 0, 0), 5);\nC = bod(0, 0, 7);\n}");
    TQVSRef result = h.Call("rozdel(m(C, p, k), 1, 2, 1, 1, 3, bod(5, 0, 0), 1, bod(0, 5, 0))");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Count(), 3);
    EXPECT_EQ(h.Errors().size(), 1u);
    EXPECT_EQ(h.Object<TLine>("p")->Slot(1).styleCount, 1);
    EXPECT_EQ(h.Object<TQVConicSection>("k")->Slot(1).styleCount, 1);
    EXPECT_EQ(h.Object<TQVConicSection>("k")->Slot(1).mode, TStyleMode::Own);
    EXPECT_EQ(h.Object<TPoint>("C")->Slot(1).mode, TStyleMode::Default);
}

// Points of the circle of radius 5 about the origin at the given angles (degrees).
std::vector<TVec3> OnCircle(std::initializer_list<Real> degrees) {
    std::vector<TVec3> out;
    for (Real d : degrees) out.push_back({5 * cosl(d * Pi / 180), 5 * sinl(d * Pi / 180), 0});
    return out;
}

#define CIRCLE                                                                    \
    "k = kruz(rovina(0, 0, 1, 0), bod(0, 0, 0), 5);\n"                            \
    "A = bod(5, 0, 0);\n"                                                         \
    "B = bod(0, 5, 0);\n"                                                         \
    "C = bod(5 * cos(2 * pi / 3), 5 * sin(2 * pi / 3), 0);\n"                     \
    "D = bod(5 * cos(4 * pi / 3), 5 * sin(4 * pi / 3), 0);\n"

TEST(Rozdel, ArcsOfAConic) {
    struct Case {
        const char* name;
        const char* call;
        std::vector<bool> inside;   // clipInside per piece
        TKept kept;                 // of the points at 45, 135, 225, 315 and 90 degrees
    };
    const std::vector<TVec3> probes = OnCircle({45, 135, 225, 315, 100});
    const Case cases[] = {
        // The arc between A and B in the angle that holds their chord's midpoint.
        {"the shorter arc", "rozdel(k, 1, 1, 1, 2, 2, A, B)", {true}, {{0}}},
        // The mark makes the piece the rest of the curve.
        {"the longer arc", "rozdel(k, 1, 1, 1, 2, 2, A, 1, B)", {false}, {{1, 2, 3, 4}}},
        {"the mark 0 changes nothing", "rozdel(k, 1, 1, 1, 2, 2, A, 0, B)", {true}, {{0}}},
        {"the last number counts", "rozdel(k, 1, 1, 1, 2, 2, 1, A, 0, B)", {true}, {{0}}},
        {"a mark before the first point", "rozdel(k, 1, 1, 1, 2, 2, 1, A, B)", {false}, {{1, 2, 3, 4}}},
        // The first point again at the end closes the curve; the mark is used up by its piece.
        {"a closed curve in three", "rozdel(k, 1, 1, 1, 2, 2, A, C, 1, D, A)", {true, false, true},
         {{0, 4}, {0, 3, 4}, {3}}},
        // Opposite points: the chord's midpoint is the centre, on both cuts, which keep the
        // half on the inner side of the first.
        {"opposite points", "rozdel(k, 1, 1, 1, 2, 2, A, bod(-5, 0, 0))", {true}, {{0, 1, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THarness h;
        h.Run("hlavni() {\n" CIRCLE "}");
        ASSERT_TRUE(h.Errors().empty());
        ASSERT_TRUE(h.Call(c.call));
        EXPECT_TRUE(h.Errors().empty());
        const auto& k = *h.Object<TQVConicSection>("k");
        ASSERT_EQ(k.Slot(1).styleCount, static_cast<int>(c.inside.size()));
        for (int i = 0; i < k.Slot(1).styleCount; ++i) {
            const TDrawStyle& style = *GetStyle(h.rt->defaultStyles, k, 1, i + 1);
            EXPECT_EQ(style.clipInside, c.inside[static_cast<size_t>(i)]);
            EXPECT_EQ(style.clipEdges.size(), 2u);
            EXPECT_EQ(style.width, i % 2 == 0 ? 1 : 2);
        }
        EXPECT_EQ(KeptBy(h, k, 1, probes), c.kept);
    }
}

// The pieces mean the same arcs whatever the signs of the view: the edges are turned to
// the chord's midpoint with the signs in force.
TEST(Rozdel, ArcsFollowTheViewSigns) {
    for (TViewSigns signs : {TViewSigns{1, 1}, TViewSigns{1, -1}, TViewSigns{-1, 1}, TViewSigns{-1, -1}}) {
        SCOPED_TRACE(std::to_string(signs.h) + " " + std::to_string(signs.v));
        THarness h;
        h.Run("hlavni() {\nk = kruz(rovina(0, 1, 0, 0), bod(0, 0, 0), 5);\n}");
        h.rt->sheet.signs[1] = signs;
        ASSERT_TRUE(h.Call("rozdel(k, 2, 1, 1, 2, 2, bod(5, 0, 0), bod(0, 0, 5))"));
        const std::vector<TVec3> probes = {{5 * cosl(Pi / 4), 0, 5 * sinl(Pi / 4)}, {-5, 0, 0}, {0, 0, -5}};
        EXPECT_EQ(KeptBy(h, *h.Object<TQVConicSection>("k"), 2, probes), (TKept{{0}}));
    }
}

// A conic without a centre takes its centre far away: the cuts are finite and almost
// parallel, and the piece holds the midpoint of its chord.
TEST(Rozdel, AConicWithoutCentre) {
    THarness h;
    h.Run("hlavni() {\nk = kuzelosecka(rovina(0, 0, 1, 0), 1, 0, 0, 0, -0.5, 0);\n}");
    ASSERT_TRUE(h.Call("rozdel(k, 1, 1, 1, 2, 2, bod(-2, 4, 0), bod(1, 1, 0))"));
    const auto& k = *h.Object<TQVConicSection>("k");
    const TDrawStyle& style = *GetStyle(h.rt->defaultStyles, k, 1, 1);
    ASSERT_EQ(style.clipEdges.size(), 2u);
    for (const TClipEdge& edge : style.clipEdges)
        for (Real x : {edge.a.x, edge.a.y, edge.a.z, edge.b.x, edge.b.y, edge.b.z}) EXPECT_TRUE(std::isfinite(x));
    EXPECT_EQ(KeptBy(h, k, 1, {{-0.5L, 2.5L, 0}, {-1, 1, 0}, {-4, 16, 0}}), (TKept{{0, 1}}));
}

}  // namespace
