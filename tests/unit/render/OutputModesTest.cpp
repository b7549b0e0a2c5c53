// Output and vector modes of the drawer: the printer width factor on file output, and the
// continuous pen that follows one branch of a conic at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "RecordingCanvas.h"
#include "RenderFixture.h"
#include "geometry/Conic.h"

namespace qv {
namespace {

using test::TRecordingCanvas;
using test::TRenderFixture;

TEST(OutputModes, PrinterWidthThickensLinesOnFileOutputOnly) {
    TRenderFixture f(10, 10);
    f.program.settings.Drawing.PrinterWidth = 3;
    f.Line("s", {-3, 2, 0}, {3, 2, 0}, TLineKind::Segment);
    // The segment crosses column 50 at row 70.
    auto thickness = [&] {
        int painted = 0;
        for (int y = 60; y <= 80; ++y) painted += f.canvas->Pixel(50, y) != 0xFFFFFF;
        return painted;
    };
    f.Draw();
    EXPECT_EQ(thickness(), 1);
    f.drawer->SetOutputMode(true);
    f.Draw();
    EXPECT_EQ(thickness(), 3);
}

// The strokes of the conic [coef] in the plan swept at 20 px/cm with the continuous pen.
std::vector<std::vector<TPixel>> ConicStrokes(const TConicCoef& coef, bool vector) {
    TRenderFixture f(10, 20);
    TQVConicSection& k = Make<TQVConicSection>(f.Var("k"));
    k.coef = coef;
    k.plane = {0, 0, 1, -1};
    TRecordingCanvas canvas(f.canvas->Width(), f.canvas->Height());
    f.drawer->SetCanvas(canvas);
    f.drawer->SetOutputMode(true);
    f.drawer->SetVectorMode(vector);
    f.Draw();
    return canvas.strokes;
}

// The longest step between neighbouring points of one stroke, and the number of points.
std::pair<double, std::size_t> LongestStep(const std::vector<std::vector<TPixel>>& strokes) {
    double longest = 0;
    std::size_t points = 0;
    for (const auto& stroke : strokes) {
        points += stroke.size();
        for (std::size_t i = 1; i < stroke.size(); ++i)
            longest = std::max(longest, std::hypot(stroke[i].x - stroke[i - 1].x, stroke[i].y - stroke[i - 1].y));
    }
    return {longest, points};
}

TEST(OutputModes, VectorModeFollowsOneBranchOfAConicAtATime) {
    // A circle of radius 2 cm: long strokes along the curve, never across it.
    const auto strokes = ConicStrokes(EllipseFromFoci({0, 2, 0}, {0, 2, 0}, 0, 1, 2), true);
    const auto [longest, points] = LongestStep(strokes);
    EXPECT_LE(longest, 3.0);
    EXPECT_GT(points, 200u);
    EXPECT_LT(strokes.size(), 40u);
    // A hyperbola x^2 - (y - 2)^2 = 1: no stroke bridges the gap between its branches.
    const TConicCoef hyperbola{1, 0, 0, -1, 2, -5};
    const auto [step, count] = LongestStep(ConicStrokes(hyperbola, true));
    EXPECT_LE(step, 3.0);
    EXPECT_GT(count, 100u);
}

TEST(OutputModes, RasterOutputPlotsPixelsWithoutThePen) {
    EXPECT_TRUE(ConicStrokes(EllipseFromFoci({0, 2, 0}, {0, 2, 0}, 0, 1, 2), false).empty());
}

}  // namespace
}  // namespace qv
