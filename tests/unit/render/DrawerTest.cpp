// The drawer on a 10 x 10 cm sheet at 2 px/cm (20 x 20 pixels, the drawing area 2 … 18,
// the ground line on row 10): projection and signs, view modes, clipping to the region of a
// style, lines seen end-on, half-lines, plane traces, curves, fills, pictures and which
// objects a pass draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <set>

#include "RenderFixture.h"
#include "geometry/Conic.h"
#include "render/BaseObjects.h"
#include "render/PictureLoader.h"

namespace qv {
namespace {

using test::Painted;
using test::TRenderFixture;

// Collects the painted pixels as (x, y) pairs, so comparisons ignore order and repeats.
std::set<std::pair<int, int>> PixelSet(TRasterCanvas& canvas) {
    std::set<std::pair<int, int>> out;
    for (const TPixel& p : Painted(canvas)) out.insert({p.x, p.y});
    return out;
}

using TPixels = std::set<std::pair<int, int>>;

TEST(Drawer, PointThreeCmBelowTheAxisInThePlanAndItsElevationAbove) {
    TRenderFixture f;
    f.Point("A", 1, 3, 2);
    f.Draw();
    // x = 1 is column 12; y = 3 lies 6 px below row 10, z = 2 lies 4 px above it.
    EXPECT_EQ(PixelSet(*f.canvas), (TPixels{{12, 16}, {12, 6}}));
}

// The signs flip both views across the ground line at row 10: the plan row 16 becomes 4, and the
// elevation row 6 becomes 14.
TEST(Drawer, SecondMongeSignsTurnBothViewsOver) {
    TRenderFixture f;
    f.Point("A", 1, 3, 2);
    f.rt->sheet.signs = {TViewSigns{1, -1}, TViewSigns{1, 1}};
    f.Draw();
    EXPECT_EQ(PixelSet(*f.canvas), (TPixels{{12, 4}, {12, 14}}));
}

TEST(Drawer, CotatedAndPaperModesDrawNoElevation) {
    // Modes 1 and 2 draw only the plan. Everything lies at row 12 or below: the segment's y = 1
    // gives row 10 + 2 = 12, and A's plan stays at (12, 16).
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        TRenderFixture f;
        f.Point("A", 1, 3, 2);
        f.Line("p", {-1, 1, 1}, {1, 1, 3}, TLineKind::Segment);
        f.rt->sheet.viewMode = mode;
        f.rt->ResetDefaultStyles();
        f.Draw();
        for (const TPixel& p : Painted(*f.canvas)) EXPECT_GE(p.y, 12) << p.x << "," << p.y;
        EXPECT_TRUE(PixelSet(*f.canvas).count({12, 16}));
    }
}

// Worked numbers: p's plan is y = 0.5 − 1.5x. The area's bottom row 18 means y = 4, so x ≈ −2.33,
// column 5. The ground line y = 0 gives x = 1/3, column 11, whose end pixel is not drawn. q's plan
// y = 3 is row 16. Both elevations z = 1 lie on row 8.
TEST(Drawer, FullLineOnlyInsideTheDrawingAreaAndItsOwnHalf) {
    TRenderFixture f;
    // The plan crosses the ground line; the elevation is the horizontal z = 1.
    f.Line("p", {-1, 2, 1}, {1, -1, 1}, TLineKind::Full);
    f.Line("q", {-100, 3, 1}, {100, 3, 1}, TLineKind::Full);
    f.Draw();
    TPixels elevation, plan;
    for (const TPixel& p : Painted(*f.canvas)) {
        EXPECT_GE(p.x, 2);
        EXPECT_LE(p.x, 18);
        (p.y < 10 ? elevation : plan).insert({p.x, p.y});
    }
    // Both elevations are row 8 from the left edge of the area to just before its right edge.
    TPixels row8;
    for (int x = 2; x < 18; ++x) row8.insert({x, 8});
    EXPECT_EQ(elevation, row8);
    // The plans stay in rows 10 … 18: p from the bottom of the area at (5, 18) up to the
    // ground line at (11, 10), a pen line's end pixel left out.
    for (const auto& [x, y] : plan) EXPECT_LE(y, 18);
    EXPECT_TRUE(plan.count({5, 18}));
    EXPECT_TRUE(plan.count({10, 11}));
    EXPECT_FALSE(plan.count({11, 10}));
    for (int x = 2; x < 18; ++x) EXPECT_TRUE(plan.count({x, 16})) << x;
    EXPECT_FALSE(plan.count({1, 16}));
    EXPECT_FALSE(plan.count({18, 16}));
}

// A line perpendicular to the plan appears there only as its point symbol at (12, 14), and its
// anchor for view 0 is that pixel. The elevation is an ordinary vertical line in column 12.
TEST(Drawer, LinePerpendicularToThePlanIsItsPointSymbol) {
    TRenderFixture f;
    TLine& p = f.Line("p", {1, 2, 0}, {1, 2, 3}, TLineKind::Full);
    f.Draw();
    EXPECT_TRUE(p.drawnAsPoint[0]);
    EXPECT_FALSE(p.drawnAsPoint[1]);
    TPixels plan;
    for (const TPixel& px : Painted(*f.canvas))
        if (px.y > 10) plan.insert({px.x, px.y});
    EXPECT_EQ(plan, (TPixels{{12, 14}}));
    // The elevation is vertical, from the ground line to the top of the area.
    for (int y = 3; y <= 10; ++y) EXPECT_TRUE(PixelSet(*f.canvas).count({12, y})) << y;
    EXPECT_EQ(p.anchor[0].x, 12);
    EXPECT_EQ(p.anchor[0].y, 14);
}

// With width 0 the line itself paints nothing, but the end-on point symbol at (12, 14) is still
// drawn.
TEST(Drawer, WidthZeroStillShowsALineSeenEndOn) {
    TRenderFixture f;
    TLine& p = f.Line("p", {1, 2, 0}, {1, 2, 3}, TLineKind::Segment);
    TDrawStyle style = f.rt->defaultStyles.line;
    style.width = 0;
    SetStyle(p, 0, 1, style);
    f.Draw();
    EXPECT_EQ(PixelSet(*f.canvas), (TPixels{{12, 14}}));
}

// Row 14 is y = 2. A start at x = −10 lies at column −10, so drawing begins at the area edge 2. A
// start inside begins at column 10. Pointing left ends at column 3, not 2. Pointing away from the
// area gives from > to, and the expected set stays empty.
TEST(Drawer, HalfLineRunsFromTheBoxEdgeOrFromItsStart) {
    struct Case {
        const char* name;
        TVec3 p1, p2;
        int from, to;   // columns of row 14 drawn; from > to: none
    };
    const Case cases[] = {
        {"start left of the area", {-10, 2, 1}, {0, 2, 1}, 2, 17},
        {"start inside", {0, 2, 1}, {1, 2, 1}, 10, 17},
        {"start inside, pointing left", {0, 2, 1}, {-1, 2, 1}, 3, 10},
        {"start outside, pointing away", {-10, 2, 1}, {-11, 2, 1}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRenderFixture f;
        f.Line("h", c.p1, c.p2, TLineKind::HalfLine);
        f.Draw();
        TPixels row;
        for (const TPixel& p : Painted(*f.canvas))
            if (p.y == 14) row.insert({p.x, p.y});
        TPixels expected;
        for (int x = c.from; x <= c.to; ++x) expected.insert({x, 14});
        EXPECT_EQ(row, expected);
    }
}

// s runs past both sides of the area and is cut to columns 2–17 of row 14. t spans columns −10 to
// −2 and leaves row 16 empty.
TEST(Drawer, SegmentWithBothEndsOutsideShowsThePartInside) {
    TRenderFixture f;
    f.Line("s", {-10, 2, 1}, {10, 2, 1}, TLineKind::Segment);
    f.Line("t", {-10, 3, 1}, {-6, 3, 1}, TLineKind::Segment);   // wholly left of the area
    f.Draw();
    for (int x = 2; x < 18; ++x) EXPECT_TRUE(PixelSet(*f.canvas).count({x, 14})) << x;
    for (int x = 0; x < 20; ++x) EXPECT_FALSE(PixelSet(*f.canvas).count({x, 16})) << x;
}

// The coefficients are read as (a, b, c, d). For z = 2 the only trace is at z = −d/c = 2, which is
// row 10 − 4 = 6. The plan slot's flag stays unset.
TEST(Drawer, HorizontalPlaneHasOnlyItsNuTraceAtMinusDOverC) {
    TRenderFixture f;
    TPlane& rho = f.Plane("rho", {0, 0, 1, -2});   // z = 2
    f.Draw();
    TPixels row6;
    for (int x = 2; x < 18; ++x) row6.insert({x, 6});
    EXPECT_EQ(PixelSet(*f.canvas), row6);
    EXPECT_FALSE(rho.Slot(1).flag);   // nothing to describe in the plan
    EXPECT_TRUE(rho.Slot(2).flag);
}

// With y = 0 and z = 0, the point x = 2 lies on the ground line at column 14. At x = 0 the plan
// trace reaches y = 2 (row 14) and the elevation reaches z = 2 (row 6).
TEST(Drawer, GeneralPlaneTracesMeetOnTheGroundLine) {
    TRenderFixture f;
    f.Plane("rho", {1, 1, 1, -2});   // x + y + z = 2: both traces through x = 2
    f.Draw();
    const TPixels pixels = PixelSet(*f.canvas);
    EXPECT_TRUE(pixels.count({14, 10}));
    // The plan trace y = 2 - x runs down to the left, the elevation z = 2 - x up to the left.
    EXPECT_TRUE(pixels.count({10, 14}));
    EXPECT_TRUE(pixels.count({10, 6}));
}

// Equal foci make a circle of 1.5 cm, which is 3 px, around (10, 14) in the plane z = 1. It
// appears in the plan only. The pixels are symmetric about column 10 (x ↔ 20 − x), and the anchor
// is the rightmost column 13.
TEST(Drawer, HorizontalConicOnlyInThePlanAndNotDescribedInTheElevation) {
    TRenderFixture f;
    TQVConicSection& k = Make<TQVConicSection>(f.Var("k"));
    k.coef = EllipseFromFoci({0, 2, 0}, {0, 2, 0}, 0, 1, 1.5L);
    k.plane = {0, 0, 1, -1};
    f.Draw();
    for (const TPixel& p : Painted(*f.canvas)) {
        EXPECT_GE(p.y, 11);
        EXPECT_LE(std::hypot(p.x - 10.0, p.y - 14.0), 3.6) << p.x << "," << p.y;
    }
    // The circle of radius 3 px around (10, 14), with its four extreme pixels.
    const TPixels pixels = PixelSet(*f.canvas);
    for (auto p : {std::pair{10, 11}, std::pair{10, 17}, std::pair{7, 14}, std::pair{13, 14}})
        EXPECT_TRUE(pixels.count(p)) << p.first << "," << p.second;
    for (const auto& [x, y] : pixels) EXPECT_TRUE(pixels.count({20 - x, y})) << "mirror of " << x << "," << y;
    EXPECT_EQ(k.anchor[0].x, 13);
    EXPECT_FALSE(k.Slot(2).flag);
}

// The plane x + y = 0 is vertical, so the plan shows only the diameter through (10, 10). Its
// half-length is 2 cm = 4 px, checked with half a pixel of slack.
TEST(Drawer, CircleSeenEdgeOnIsItsDiameterNotAFullLine) {
    TRenderFixture f;
    TCircle& c = Make<TCircle>(f.Var("c"));
    c.plane = {1, 1, 0, 0};   // vertical: the plan sees it edge-on
    c.centre = {0, 0, 2};
    c.radius = 2;
    f.Draw();
    int plan = 0;
    for (const TPixel& p : Painted(*f.canvas)) {
        if (p.y < 10) continue;
        ++plan;
        EXPECT_LE(std::hypot(p.x - 10.0, p.y - 10.0), 4.5) << p.x << "," << p.y;
    }
    EXPECT_GE(plan, 3);
}

// With foci at ±1.5 and a = 2.5, b = √(6.25 − 2.25) = 2. At 2 px/cm this gives columns 10 ± 5 =
// 5…15 and rows 10 + 2(2 ± 2) = 10…18. The anchor is the rightmost column 15.
TEST(Drawer, EllipseInTrueShapeKeepsItsAxes) {
    TRenderFixture f;
    TEllipse& e = Make<TEllipse>(f.Var("e"));
    e.plane = {0, 0, 1, -1};
    e.f1 = {-1.5L, 2, 1};
    e.f2 = {1.5L, 2, 1};
    e.a = 2.5L;   // b = 2
    f.Draw();
    const TPixels pixels = PixelSet(*f.canvas);
    int left = 99, right = -1, top = 99, bottom = -1;
    for (const auto& [x, y] : pixels) {
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
    EXPECT_EQ(left, 5);
    EXPECT_EQ(right, 15);
    EXPECT_EQ(top, 10);
    EXPECT_EQ(bottom, 18);
    EXPECT_TRUE(pixels.count({5, 14}));
    EXPECT_TRUE(pixels.count({10, 18}));
    EXPECT_EQ(e.anchor[0].x, 15);
}

TEST(Drawer, EllipseInAGeneralPlaneIsFoundOnAPixelGrid) {
    // At 4 px/cm the sheet is 40 px wide, with x = 0 at column 20 and the ground line on row 20.
    // The plan is the part below row 20, and one column of slack is allowed on each side.
    TRenderFixture f(10, 4);
    TEllipse& e = Make<TEllipse>(f.Var("e"));
    e.plane = {0, 1, -1, 0};   // z = y
    e.f1 = {-1, 2, 2};
    e.f2 = {1, 2, 2};
    e.a = 1.5L;
    f.Draw();
    // In the plan the ellipse spans x = -1.5 … 1.5 (columns 14 … 26) around y = 2 (row 28).
    int plan = 0;
    for (const TPixel& p : Painted(*f.canvas)) {
        if (p.y < 20) continue;
        ++plan;
        EXPECT_GE(p.x, 13);
        EXPECT_LE(p.x, 27);
    }
    EXPECT_GT(plan, 10);
}

// The square spans x from −2 to 2, which is columns 6–14, and y from 1 to 3, which is rows 12–16.
// The seed (0, 2) is pixel (10, 14). Pixel reads red back as 0x0000FF, as the picture test also
// shows.
TEST(Drawer, FillStaysInsideASolidBoundary) {
    TRenderFixture f;
    TPolyline& square = Make<TPolyline>(f.Var("square"));
    square.vertices = {{-2, 1, 0}, {2, 1, 0}, {2, 3, 0}, {-2, 3, 0}, {-2, 1, 0}};
    TFillArea& fill = Make<TFillArea>(f.Var("v"));
    fill.seed = {0, 2, 0};
    fill.view = 1;
    fill.colour = 0x0000FF;
    fill.flag = 1;
    TQVSRef boundary = MakeTemporary(*f.rt);
    boundary->Add(&square);
    fill.SetBoundary(std::move(boundary));
    f.Draw();
    int red = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (f.canvas->Pixel(x, y) == 0x0000FF) {
                ++red;
                // Inside the square: columns 6 … 14, rows 12 … 16.
                EXPECT_TRUE(x >= 6 && x <= 14 && y >= 12 && y <= 16) << x << "," << y;
            }
    EXPECT_GT(red, 10);
    EXPECT_EQ(f.canvas->Pixel(10, 14), 0x0000FFu);
}

// With no boundary the fill spreads from (10, 14) over the whole sheet, as far as the corner (0,
// 19).
TEST(Drawer, FillWithoutBoundaryCoversTheSheetFromItsSeed) {
    TRenderFixture f;
    TFillArea& fill = Make<TFillArea>(f.Var("v"));
    fill.seed = {0, 2, 0};
    fill.view = 1;
    fill.colour = 0x00FF00;
    f.Draw();
    EXPECT_EQ(f.canvas->Pixel(0, 19), 0x00FF00u);
    EXPECT_EQ(f.canvas->Pixel(18, 2), 0x00FF00u);
}

// The corner a maps to (6, 12) and b to (14, 16). The 2 × 2 red picture fills columns 6–13 and
// rows 12–15, and the pixels just outside stay white.
TEST(Drawer, PictureIsStretchedIntoItsCorners) {
    TRenderFixture f;
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    TQVImage& image = Make<TQVImage>(f.Var("obr"));
    image.picture = std::make_shared<TRasterPicture>(red);
    image.a = {-2, 1, 0};
    image.b = {2, 3, 0};
    f.Draw();
    // Corners (6, 12) and (14, 16): the box up to but not including the far corner.
    EXPECT_EQ(f.canvas->Pixel(6, 12), 0x0000FFu);
    EXPECT_EQ(f.canvas->Pixel(13, 15), 0x0000FFu);
    EXPECT_EQ(f.canvas->Pixel(14, 16), 0xFFFFFFu);
    EXPECT_EQ(f.canvas->Pixel(5, 12), 0xFFFFFFu);
}

TEST(Drawer, CaptionTextStartsAtItsAnchor) {
    // At 20 px/cm, x = 0 is column 100 and the ground line is row 100. y = −1 puts the anchor 20
    // px above, at (100, 80). A size of 1 cm keeps the text within rows 80–100.
    TRenderFixture f(10, 20);
    TQVLabel& label = Make<TQVLabel>(f.Var("n"));
    label.text = "HH";
    label.fontName = "DejaVu Sans";
    label.size = 1;
    label.position = {0, -1, 0};
    f.Draw();
    // The anchor is pixel (100, 80); the text lies right of it and below it.
    int painted = 0;
    for (const TPixel& p : Painted(*f.canvas)) {
        ++painted;
        EXPECT_GE(p.x, 100);
        EXPECT_GE(p.y, 80);
        EXPECT_LE(p.y, 100);
    }
    EXPECT_GT(painted, 20);
}

// stepList holds two steps. With one step shown and redrawFrom 0, only A (step 1) is drawn, and
// redrawFrom moves to 2.
TEST(Drawer, IncrementalPassDrawsOnlyTheNewStep) {
    TRenderFixture f;
    TPoint& a = f.Point("A", 1, 3, 2);
    a.step = a.stepCopy = 1;
    TPoint& b = f.Point("B", -1, 2, 1);
    b.step = b.stepCopy = 2;
    f.rt->run.stepList = {3, 4};
    f.rt->run.shownSteps = 1;
    f.rt->run.redrawFrom = 0;
    f.drawer->DrawAll();
    EXPECT_EQ(PixelSet(*f.canvas), (TPixels{{12, 16}, {12, 6}}));
    EXPECT_EQ(f.rt->run.redrawFrom, 2);

    // Stepping forward by one: the sheet is not cleared and only B is drawn.
    f.canvas->Clear(0xFFFFFF);
    f.rt->run.shownSteps = 2;
    f.drawer->DrawAll();
    EXPECT_EQ(PixelSet(*f.canvas), (TPixels{{8, 14}, {8, 8}}));
    EXPECT_EQ(f.rt->run.redrawFrom, 3);
}

TEST(Drawer, ShownGridForcesAFullRedraw) {
    TRenderFixture f;
    // A grid that is shown but not printed forces a full redraw despite redrawFrom 5, so the
    // marker at the start is 0.
    f.program.settings.Grid.On = true;
    f.program.settings.Grid.Print = false;
    f.rt->run.redrawFrom = 5;
    f.drawer->DrawAll();
    EXPECT_EQ(f.drawer->Statistics().markerAtStart, 0);
}

TEST(Drawer, StatisticsCountPointsTwiceAndNameTheMarker) {
    TRenderFixture f;
    f.Point("A", 1, 3, 2);
    f.Line("p", {-1, 1, 1}, {1, 1, 3}, TLineKind::Segment);
    // The point counts once per view and the segment once: 2 + 1 = 3 objects drawn.
    f.Draw();
    EXPECT_EQ(f.host.statistics[10], "Vykresleno: 3 objektů");
    EXPECT_EQ(f.host.statistics[9], "0, 0");
    EXPECT_EQ(f.drawer->Statistics().objectsDrawn, 3);
    ASSERT_GE(f.host.status.size(), 6u);
    EXPECT_EQ(f.host.status.front(), f.program.messages.Text(TMsg::FillsAndPictures));
    EXPECT_EQ(f.host.status.back(), f.program.messages.Text(TMsg::Drawn));
}

TEST(Drawer, HiddenStylesDrawNothingAndSeveralStylesDrawOnceEach) {
    TRenderFixture f;
    TLine& p = f.Line("p", {-1, 2, 1}, {1, 2, 1}, TLineKind::Segment);
    TDrawStyle second = f.rt->defaultStyles.line;
    second.colour = 0x0000FF;
    second.region = TRegion::Whole;
    // Slot (1, 1) is given the hidden style and slot (1, 2) a second style covering the whole
    // region. The segment's plan pixel (10, 14) must show only the second style's colour.
    SetStyle(p, 1, 1, f.rt->defaultStyles.hidden);
    SetStyle(p, 1, 2, second);
    f.Draw();
    EXPECT_EQ(f.canvas->Pixel(10, 14), 0x0000FFu);
}

TEST(Drawer, BaseObjectsDrawTheGroundLineAndTheOrigin) {
    TRenderFixture f;
    // InitPlanes makes five named lists in this order, all in step 0. The drawing shows only the
    // ground line, black across columns 2–17, and the origin within one row of it. For view 1 the
    // axis line's style has width 2, and its slot-1 flag is unset.
    InitPlanes(*f.rt);
    std::vector<std::string> names;
    for (const TQVS* list : f.rt->Lists().Named()) names.push_back(list->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"x", "_O", "Pi", "Ny", "Tau"}));
    for (const TQVS* list : f.rt->Lists().Named()) EXPECT_EQ(list->At(0)->step, 0);
    f.Draw();
    for (int x = 2; x < 18; ++x) EXPECT_EQ(f.canvas->Pixel(x, 10), 0u) << x;
    // Nothing of the three planes: only the ground line's rows and the origin are painted.
    for (const TPixel& p : Painted(*f.canvas)) EXPECT_LE(std::abs(p.y - 10), 1) << p.x << "," << p.y;
    const auto* axis = ObjectCast<TLine>(f.rt->Lists().Named().First()->At(0));
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(GetStyle(f.rt->defaultStyles, *axis, 1, 1)->width, 2);
    EXPECT_EQ(GetStyle(f.rt->defaultStyles, *axis, 2, 1)->descriptionMode, TDescribeMode::Always);
    EXPECT_FALSE(axis->Slot(1).flag);
}

TEST(Drawer, NothingUnusualCrashesOrHangs) {
    TRenderFixture f(10, 20);
    const Real nan = std::numeric_limits<Real>::quiet_NaN(), inf = std::numeric_limits<Real>::infinity();
    // NaN and infinite coordinates, Undefined, values of 10^300, an all-zero plane, empty
    // polylines, an all-zero conic, huge radii and sizes, a clip edge with NaN, and a group
    // holding itself. The only requirement is that drawing returns within 20 seconds.
    f.Point("a", nan, 0, 0);
    f.Point("b", Undefined, Undefined, Undefined);
    f.Point("c", 1e300L, -1e300L, 0);
    f.Line("d", {nan, 0, 0}, {1, 1, 1}, TLineKind::Full);
    f.Line("e", {Undefined, 0, 0}, {1, 1, 1}, TLineKind::Segment);
    f.Line("g", {-1e30L, 1, 1}, {1e30L, 2, 1}, TLineKind::Full);
    f.Line("h", {inf, 1, 1}, {1, 2, 1}, TLineKind::HalfLine);
    f.Plane("i", {0, 0, 0, 0});
    f.Plane("j", {nan, 1, 1, 1});
    Make<TPolyline>(f.Var("k"));
    Make<TPolyline>(f.Var("l")).vertices = {{1, 1, 1}};
    TQVConicSection& m = Make<TQVConicSection>(f.Var("m"));
    m.coef = {nan, 0, 0, 1, 0, -1};
    m.plane = HorizontalPlane;
    TQVConicSection& n = Make<TQVConicSection>(f.Var("n"));
    n.plane = HorizontalPlane;   // all coefficients 0: every point lies on it
    TCircle& o = Make<TCircle>(f.Var("o"));
    o.plane = {1, 2, 3, 0};
    o.radius = 1e30L;
    TEllipse& q = Make<TEllipse>(f.Var("q"));
    q.plane = HorizontalPlane;
    q.a = 1e30L;
    TEllipse& r = Make<TEllipse>(f.Var("r"));
    r.plane = {1, 2, 3, 0};
    r.a = 1e30L;
    TEllipse& s = Make<TEllipse>(f.Var("s"));
    s.plane = {0, 0, 1, 0};
    s.f1 = {nan, 0, 0};
    s.a = 1;
    Make<TQVImage>(f.Var("t")).b = {1e20L, 1e20L, 0};
    TQVLabel& u = Make<TQVLabel>(f.Var("u"));
    u.text = "x";
    u.size = 1e30L;
    TFillArea& v = Make<TFillArea>(f.Var("v"));
    v.seed = {nan, 0, 0};
    v.view = 1;
    TLine& w = f.Line("w", {-1, 1, 1}, {1, 1, 1}, TLineKind::Segment);
    TDrawStyle clipped = f.rt->defaultStyles.line;
    clipped.ClipEdge(0) = {{nan, 0, 0}, {1e300L, 1, 0}};
    clipped.width = 1000000;
    clipped.pointSize = 1e30L;
    SetStyle(w, 0, 1, clipped);
    TQVQVS& group = Make<TQVQVS>(f.Var("group"));
    TQVSRef items = MakeTemporary(*f.rt);
    items->Add(&group);   // a group that holds itself
    group.SetItems(std::move(items));

    const auto start = std::chrono::steady_clock::now();
    f.Draw();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}


TEST(Drawer, CanvasTooLargeToMakeDrawsNothingAndDoesNotCrash) {
    TRenderFixture f;
    // A 65535 × 65535 canvas is null. Drawing onto it with a title set must still return, leave
    // redrawFrom at 1, and read 0 from Pixel.
    TRasterCanvas huge(65535, 65535);   // beyond the pixel budget: no image is made
    ASSERT_TRUE(huge.IsNull());
    f.drawer->SetCanvas(huge);
    f.rt->sheet.titles[4] = "nadpis";
    f.Point("A", 1, 3, 2);
    f.Draw();
    EXPECT_EQ(f.rt->run.redrawFrom, 1);
    EXPECT_EQ(huge.Pixel(0, 0), 0u);
}


TEST(Drawer, CaptionWidthIsTheDrawnWidthInCentimetres) {
    TRenderFixture f(10, 20);
    TQVLabel& label = Make<TQVLabel>(f.Var("n"));
    label.text = "HHHH";
    label.fontName = "DejaVu Sans";
    label.size = 1;
    // CaptionWidth is in centimetres: "HHHH" at size 1 lies between 1.5 and 6 cm, and half the
    // size gives about half the width.
    const Real wide = f.drawer->CaptionWidth(label);
    label.size = 0.5L;
    const Real narrow = f.drawer->CaptionWidth(label);
    EXPECT_GT(wide, 1.5L);
    EXPECT_LT(wide, 6);
    EXPECT_NEAR(static_cast<double>(narrow), static_cast<double>(wide) / 2, 0.2);
    // The drawn text spans the same width.
    label.size = 1;
    // x = −4 puts the anchor at column 100 − 80 = 20. The rightmost painted column, minus 20 and
    // divided by 20 px/cm, must match the measured width within 0.15 cm.
    label.position = {-4, 0, 0};
    f.Draw();
    int right = -1;
    for (const TPixel& p : Painted(*f.canvas)) right = std::max(right, p.x);
    EXPECT_NEAR((right - 20) / 20.0, static_cast<double>(wide), 0.15);
}

}  // namespace
}  // namespace qv
