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

// The strokes of a circle of radius 2 cm swept at 20 px/cm with the continuous pen.
std::vector<std::vector<TPixel>> CircleStrokes(bool vector) {
    TRenderFixture f(10, 20);
    TQVConicSection& k = Make<TQVConicSection>(f.Var("k"));
    k.coef = EllipseFromFoci({0, 2, 0}, {0, 2, 0}, 0, 1, 2);
    k.plane = {0, 0, 1, -1};
    TRecordingCanvas canvas(f.canvas->Width(), f.canvas->Height());
    f.drawer->SetCanvas(canvas);
    f.drawer->SetOutputMode(true);
    f.drawer->SetVectorMode(vector);
    f.Draw();
    return canvas.strokes;
}

TEST(OutputModes, VectorModeFollowsOneBranchOfAConicAtATime) {
    const auto strokes = CircleStrokes(true);
    // One stroke for each branch of the column sweep and of the row sweep.
    ASSERT_EQ(strokes.size(), 4u);
    std::size_t points = 0;
    for (const auto& stroke : strokes) {
        points += stroke.size();
        // Neighbouring points of one stroke lie on one branch: never across the circle.
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            const TPixel a = stroke[i - 1], b = stroke[i];
            EXPECT_LE(std::hypot(a.x - b.x, a.y - b.y), 12.0) << a.x << "," << a.y << " " << b.x << "," << b.y;
        }
    }
    EXPECT_GT(points, 200u);
}

TEST(OutputModes, RasterOutputPlotsPixelsWithoutThePen) {
    EXPECT_TRUE(CircleStrokes(false).empty());
}

}  // namespace
}  // namespace qv
