// The plotter: patterned lines tied to the absolute pixel, thick squares, the clear pen,
// clip edges, point symbols, boundary recording and the colour rules.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "render/Plotter.h"
#include "render/Preview.h"
#include "render/SpanFill.h"

namespace qv {
namespace {

using test::Ascii;

struct PlotterTest : ::testing::Test {
    TRasterCanvas canvas{40, 12};
    TBoundaryTable boundary;
    TPreview preview;
    TPlotter plotter;

    // The fixture wires the plotter to its canvas, its boundary table and its preview before any
    // pen is set.
    PlotterTest() {
        plotter.canvas = &canvas;
        plotter.boundary = &boundary;
        plotter.preview = &preview;
        preview.Reset(40, 12, 20, 20);
        Resolution(20);
    }

    // Both axes are set together, and the patterns are rebuilt so that their unit matches the new
    // resolution.
    void Resolution(Real ppcm) {
        plotter.pixelsPerCmX = plotter.pixelsPerCmY = ppcm;
        plotter.patterns = BuildPatterns(ppcm);
    }

    void Pen(TPenStyle pen, int width) {
        TDrawStyle style;
        style.penStyle = pen;
        style.width = width;
        plotter.SetPen(style, 1);
    }
};

TEST_F(PlotterTest, DashAt20PixelsPerCmIsNineDrawnFiveSkipped) {
    Pen(TPenStyle::Dash, 1);
    // Each pixel's pattern index is its x: pixels 28 to 36 are drawn again, and 37 to 39 fall on
    // indices 9 to 11, which are skipped.
    plotter.PlotLine(0, 1, 39, 1);
    EXPECT_EQ(Ascii(canvas, 0, 1, 39, 1), "#########.....#########.....#########...\n");
}

TEST_F(PlotterTest, DashAt40PixelsPerCmIsEighteenDrawnTenSkipped) {
    Resolution(40);
    Pen(TPenStyle::Dash, 1);
    plotter.PlotLine(0, 1, 39, 1);
    // 18 drawn plus 10 skipped makes 28, so pixels 28 to 39 begin the next dash.
    EXPECT_EQ(Ascii(canvas, 0, 1, 39, 1), std::string(18, '#') + std::string(10, '.') + std::string(12, '#') + "\n");
}

TEST_F(PlotterTest, DashFollowsTheAbsolutePixelNotTheLineStart) {
    Pen(TPenStyle::Dash, 1);
    plotter.PlotLine(5, 1, 20, 1);    // from the middle of a dash
    plotter.PlotLine(20, 3, 5, 3);    // the same pixels drawn backwards
    // Pixels 5 to 8 are drawn, 9 to 13 skipped and 14 to 20 drawn, in both directions. The dashed
    // line also paints its end pixel, 20.
    EXPECT_EQ(Ascii(canvas, 0, 1, 22, 1), ".....####.....#######..\n");
    EXPECT_EQ(Ascii(canvas, 0, 3, 22, 3), ".....####.....#######..\n");
}

TEST_F(PlotterTest, SteepDashUsesTheRowAsIndex) {
    Pen(TPenStyle::Dash, 1);
    plotter.PlotLine(2, 0, 2, 11);
    // With the row as index, rows 0 to 8 are drawn and rows 9 to 11 skipped.
    EXPECT_EQ(Ascii(canvas, 2, 0, 2, 11), "#\n#\n#\n#\n#\n#\n#\n#\n#\n.\n.\n.\n");
}

TEST_F(PlotterTest, WidthThreeDashPaintsTwoByTwoSquares) {
    Pen(TPenStyle::Dash, 3);
    plotter.PlotLine(0, 5, 15, 5);
    // The squares of pixels 14 and 15 cover columns 13 to 15, so column 13 is painted even though
    // index 13 is skipped.
    EXPECT_EQ(Ascii(canvas, 0, 3, 16, 7),
              ".................\n"
              "#########....###.\n"   // squares cover x - 1 … x and y - 1 … y
              "#########....###.\n"
              ".................\n"
              ".................\n");
}

TEST_F(PlotterTest, WidthThreeSolidIsOnePenLineThreePixelsWide) {
    Pen(TPenStyle::Solid, 3);
    plotter.PlotLine(4, 5, 14, 5);
    const std::string picture = Ascii(canvas, 0, 3, 18, 7);
    EXPECT_EQ(picture.substr(0, 20), "...................\n");
    // Column 9 is painted in rows 4, 5 and 6, centred on row 5 rather than placed like the dash's
    // squares.
    for (int row : {4, 5, 6}) EXPECT_EQ(canvas.Pixel(9, row), 0u) << row;
    EXPECT_EQ(canvas.Pixel(9, 7), 0xFFFFFFu);
}

TEST_F(PlotterTest, ThinSolidLineLeavesOutItsEndPixel) {
    Pen(TPenStyle::Solid, 1);
    plotter.PlotLine(1, 1, 6, 1);
    // Pixels 1 to 5 are painted, and the end pixel 6 stays white.
    EXPECT_EQ(Ascii(canvas, 0, 1, 7, 1), ".#####..\n");
}

TEST_F(PlotterTest, WidthZeroAndTheClearPenDrawNothing) {
    Pen(TPenStyle::Solid, 0);
    plotter.PlotLine(0, 1, 39, 1);
    Pen(TPenStyle::Clear, 1);
    plotter.PlotLine(0, 2, 39, 2);
    // A single Plot with the clear pen is covered too.
    plotter.Plot(3, 3, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(canvas.Pixel(x, y), 0xFFFFFFu) << x << "," << y;
}

TEST_F(PlotterTest, ClearPenStillRecordsAFillBoundary) {
    Pen(TPenStyle::Clear, 1);
    plotter.recording = true;
    plotter.PlotLine(2, 4, 5, 4);
    boundary.Sort();
    // Both end pixels, 2 and 5, are recorded, while the canvas is left untouched.
    EXPECT_EQ(boundary.Row(4), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(canvas.Pixel(3, 4), 0xFFFFFFu);
}

TEST_F(PlotterTest, RecordingKeepsTheCentreOfThickLinesAndPaintsNothing) {
    Pen(TPenStyle::Dash, 3);
    plotter.recording = true;
    plotter.PlotLine(0, 6, 15, 6);
    boundary.Sort();
    // Only the centre row is recorded, and only at the drawn indices 0 to 8, 14 and 15. None of
    // the 2 x 2 squares reach row 5.
    EXPECT_EQ(boundary.Row(6), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 14, 15}));
    EXPECT_TRUE(boundary.Row(5).empty());
    EXPECT_EQ(canvas.Pixel(1, 6), 0xFFFFFFu);
}

TEST_F(PlotterTest, SolidThinMakesDashedBoundariesClose) {
    plotter.solidThin = true;
    Pen(TPenStyle::Dash, 3);
    plotter.recording = true;
    plotter.PlotLine(0, 6, 15, 6);
    boundary.Sort();
    // With solidThin the dash pattern is ignored for the boundary: all 16 pixels from 0 to 15 are
    // recorded.
    EXPECT_EQ(boundary.Row(6).size(), 16u);
}

TEST(PassesClip, InnerSideOfEveryEdgeAndItsInversion) {
    TDrawStyle style;
    // Edges A(0, 0) -> B(10, 0): h = (By - Ay) x + (Ax - Bx) y = -10 y, kept where y <= 0.
    style.ClipEdge(0) = {{}, {}, 0, 0, 10, 0};
    struct Case {
        int x, y;
        bool kept;
    };
    // (5, 0) gives h = 0 and is kept. (-20, -1) lies beyond the segment's ends but is still kept,
    // so the edge acts as a whole line.
    const Case cases[] = {{5, -3, true}, {5, 0, true}, {5, 1, false}, {-20, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(PassesClip(style, c.x, c.y), c.kept);
        style.clipInside = false;
        EXPECT_EQ(PassesClip(style, c.x, c.y), !c.kept);
        style.clipInside = true;
    }
    // A second edge (0, 0) -> (0, -10): h = -10 x + 0 ... kept where x <= 0 as well.
    style.ClipEdge(1) = {{}, {}, 0, 0, 0, -10};
    // A point is kept only on the inner side of both edges, where h = -10x >= 0 means x <= 0.
    EXPECT_TRUE(PassesClip(style, -1, -1));
    EXPECT_FALSE(PassesClip(style, 1, -1));
    // A style with no clip edges keeps every point.
    EXPECT_TRUE(PassesClip(TDrawStyle{}, 1000, -1000));
}

TEST_F(PlotterTest, ClippedLineIsWalkedAndCut) {
    TDrawStyle style;
    style.ClipEdge(0) = {{}, {}, 10, 0, 10, 10};   // kept where x >= 10
    Pen(TPenStyle::Solid, 1);
    plotter.SetClip(&style);
    plotter.PlotLine(0, 2, 15, 2);
    // Only columns 10 to 15 are painted, because the pixels before column 10 fail the clip.
    EXPECT_EQ(Ascii(canvas, 0, 2, 16, 2), "..........######.\n");
}

TEST_F(PlotterTest, PointSymbols) {
    Pen(TPenStyle::Solid, 1);
    // 0.01 cm at 20 px/cm: a one-pixel cross, and circles of radius 2.
    plotter.DrawPointSymbol(TPointType::Cross, 2, 2, 0.01L);
    plotter.DrawPointSymbol(TPointType::Circle, 8, 3, 0.01L);
    plotter.DrawPointSymbol(TPointType::FilledCircle, 14, 3, 0.01L);
    // 0.1 cm at 20 px/cm is 2 px, so the arms reach columns 20 to 24 and rows 1 to 5.
    plotter.DrawPointSymbol(TPointType::Cross, 22, 3, 0.1L);   // 2 pixels each way
    plotter.DrawPointSymbol(TPointType::Cross, 30, 3, -1);     // nothing
    EXPECT_EQ(Ascii(canvas, 0, 0, 31, 6),
              "................................\n"
              ".......###...###......#.........\n"
              "..#...#...#.#####.....#.........\n"
              "......#...#.#####...#####.......\n"
              "......#...#.#####.....#.........\n"
              ".......###...###......#.........\n"
              "................................\n");
}

TEST(EffectiveColour, SelectionThenOverride) {
    TPlotter plotter;
    EXPECT_EQ(plotter.EffectiveColour(0x123456), 0x123456u);
    plotter.selection = true;
    plotter.selectionColour = 0x0080FF;
    // The selection colour replaces the object's own colour.
    EXPECT_EQ(plotter.EffectiveColour(0x123456), 0x0080FFu);
    plotter.colourOverride = true;
    plotter.overrideColour = 0xFF0000;
    // The override wins even while selection is on.
    EXPECT_EQ(plotter.EffectiveColour(0x123456), 0xFF0000u);
}

TEST_F(PlotterTest, SolidLinesMarkThePreviewDashedOnesDoNot) {
    Pen(TPenStyle::Solid, 1);
    plotter.PlotLine(0, 1, 10, 1);
    Pen(TPenStyle::Dash, 1);
    plotter.PlotLine(0, 10, 10, 10);
    // One cell per pixel at 20 px/cm and 20 cells per centimetre.
    EXPECT_EQ(preview.Cell(5, 1), TPreviewColour::Black);
    EXPECT_EQ(preview.Cell(5, 10), TPreviewColour::White);
    plotter.fastDescriptions = true;
    Pen(TPenStyle::Solid, 1);
    plotter.PlotLine(0, 5, 10, 5);
    // With fastDescriptions set, even a solid line leaves the preview unmarked.
    EXPECT_EQ(preview.Cell(5, 5), TPreviewColour::White);
}

TEST_F(PlotterTest, FarAwayLinesAreNotWalked) {
    Pen(TPenStyle::Dash, 1);
    // The ends lie about 2e9 pixels off the 40-pixel canvas, and pixel 5 staying white shows that
    // nothing was painted inside it.
    plotter.PlotLine(-2000000000, 1, 2000000000, 1);   // would take minutes pixel by pixel
    EXPECT_EQ(canvas.Pixel(5, 1), 0xFFFFFFu);
}

}  // namespace
}  // namespace qv
