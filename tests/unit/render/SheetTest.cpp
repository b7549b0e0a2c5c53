// The sheet: the drawing area of the default paper, the grid through the centre and its
// origin shift, the border rectangle, titles and the footer on file output.
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "core/Settings.h"
#include "render/Projection.h"

namespace qv {
namespace {

using test::Painted;
using test::TRenderFixture;

constexpr TColourValue Grey = 0x808080;

TEST(Sheet, DefaultPaperHasADrawingAreaOf17By257) {
    TSheetState sheet = TSheetState::FromSettings(TSettings().Paper);
    const TProjection projection(sheet, 20, 20);
    const TModelBox box = projection.SheetRegion().box;
    EXPECT_NEAR(static_cast<double>(box.uMax - box.uMin), 17, 1e-12);
    EXPECT_NEAR(static_cast<double>(box.vMax - box.vMin), 25.7, 1e-12);
    EXPECT_NEAR(static_cast<double>(box.uMin), -8.5, 1e-12);
    EXPECT_NEAR(static_cast<double>(box.vMin), -12.85, 1e-12);
    // The halves of the views: the plan below the ground line, the elevation above it.
    const TViewRegion plan = projection.ViewRegion(TRegion::NonNegative, 1, 1, 1);
    const TViewRegion elevation = projection.ViewRegion(TRegion::NonNegative, 2, 1, -1);
    EXPECT_EQ(plan.rect.top, 297);
    EXPECT_EQ(plan.rect.bottom, 554);
    EXPECT_EQ(elevation.rect.top, 40);
    EXPECT_EQ(elevation.rect.bottom, 297);
    EXPECT_EQ(plan.rect.left, 40);
    EXPECT_EQ(plan.rect.right, 380);
}

struct GridTest : ::testing::Test {
    // 10 x 10 cm at 4 px/cm: the area runs over pixels 4 … 36, the centre is pixel 20.
    TRenderFixture f{10, 4};
    GridTest() {
        TGridSettings& grid = f.program.settings.Grid;
        grid.On = true;
        grid.Print = false;
        grid.L10 = true;
        grid.L5 = grid.L1 = grid.P1 = false;
        grid.clL10 = {Grey};
        grid.GridWidthL10 = 1;
    }
    std::vector<int> GridColumns(int row) {
        std::vector<int> out;
        for (int x = 0; x < f.canvas->Width(); ++x)
            if (f.canvas->Pixel(x, row) == Grey) out.push_back(x);
        return out;
    }
};

TEST_F(GridTest, CentimetreLinesRunThroughTheCentre) {
    f.Draw();
    EXPECT_EQ(GridColumns(6), (std::vector<int>{4, 8, 12, 16, 20, 24, 28, 32, 36}));
    // The horizontal lines span the area only.
    EXPECT_EQ(f.canvas->Pixel(3, 20), 0xFFFFFFu);
    EXPECT_EQ(f.canvas->Pixel(5, 20), Grey);
}

TEST_F(GridTest, OriginShiftMovesTheLinesButNotTheirExtent) {
    f.rt->sheet.originShiftCm = {-0.5L, 0};   // as after posunutipss(0.5, 0)
    f.rt->sheet.borderLineWidth = 1;
    f.Draw();
    EXPECT_EQ(GridColumns(6), (std::vector<int>{6, 10, 14, 18, 22, 26, 30, 34}));
    // The border stays where it was.
    EXPECT_EQ(f.canvas->Pixel(4, 20), 0u);
    EXPECT_EQ(f.canvas->Pixel(36, 20), 0u);
}

TEST_F(GridTest, PrintOnlyGridIsDrawnOnFileOutputOnly) {
    f.program.settings.Grid.Print = true;
    f.Draw();
    EXPECT_TRUE(GridColumns(6).empty());
    f.drawer->SetOutputMode(true);
    f.Draw();
    EXPECT_EQ(GridColumns(6).size(), 9u);
}

TEST(Sheet, BorderRectangleAndNoBorderAtWidthZero) {
    TRenderFixture f(10, 4);
    f.rt->sheet.borderLineWidth = 1;
    f.Draw();
    for (int i = 4; i <= 36; ++i) {
        EXPECT_EQ(f.canvas->Pixel(i, 4), 0u) << i;
        EXPECT_EQ(f.canvas->Pixel(i, 36), 0u) << i;
        EXPECT_EQ(f.canvas->Pixel(4, i), 0u) << i;
        EXPECT_EQ(f.canvas->Pixel(36, i), 0u) << i;
    }
    EXPECT_EQ(Painted(*f.canvas).size(), 4u * 32u);

    TRenderFixture none(10, 4);
    none.rt->sheet.borderLineWidth = 0;
    none.Draw();
    EXPECT_TRUE(Painted(*none.canvas).empty());
}

TEST(Sheet, DashedBorderTypeMakesADashedBorder) {
    TRenderFixture f(10, 20);
    f.rt->sheet.borderLineWidth = 1;
    f.rt->sheet.borderLineType = 1;
    f.Draw();
    // The top edge (row 20): dashes of 9 and gaps of 5 counted from column 0, so 28 … 36
    // drawn, 37 … 41 skipped.
    EXPECT_EQ(f.canvas->Pixel(28, 20), 0u);
    EXPECT_EQ(f.canvas->Pixel(36, 20), 0u);
    EXPECT_EQ(f.canvas->Pixel(37, 20), 0xFFFFFFu);
    EXPECT_EQ(f.canvas->Pixel(41, 20), 0xFFFFFFu);
    EXPECT_EQ(f.canvas->Pixel(42, 20), 0u);
}

// The painted columns of rows [top] … [bottom].
std::pair<int, int> ColumnSpan(TRasterCanvas& canvas, int top, int bottom) {
    int left = canvas.Width(), right = -1;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Pixel(x, y) != 0xFFFFFF) left = std::min(left, x), right = std::max(right, x);
    return {left, right};
}

TEST(Sheet, BigTitleIsCentredOnTheSheetWhateverTheBorders) {
    TRenderFixture f(20, 20);
    f.program.settings.Description.FontName = "DejaVu Sans";
    f.rt->sheet.borderLeft = 6;
    f.rt->sheet.titles[4] = "MMMM";
    f.Draw();
    const auto [left, right] = ColumnSpan(*f.canvas, 0, 120);
    ASSERT_LT(left, right);
    EXPECT_NEAR((left + right) / 2.0, 200, 3);
}

TEST(Sheet, FooterOnlyOnFileOutput) {
    TRenderFixture f(10, 20);
    f.program.settings.Description.FontName = "DejaVu Sans";
    f.Draw();
    // Below the bottom border line (row 180) nothing on the screen …
    EXPECT_EQ(ColumnSpan(*f.canvas, 181, 199).second, -1);
    f.drawer->SetOutputMode(true);
    f.Draw();
    // … and the footer, ending at the right border less 1 mm, in a file.
    const auto [left, right] = ColumnSpan(*f.canvas, 181, 199);
    EXPECT_LE(right, 178);
    EXPECT_GT(right, 170);
    EXPECT_LT(left, right);
}

TEST(Sheet, TitlesInTheirCorners) {
    TRenderFixture f(10, 20);
    f.program.settings.Description.FontName = "DejaVu Sans";
    f.rt->sheet.titles[0] = "A";
    f.rt->sheet.titles[3] = "B";
    f.Draw();
    // Title 1 right of the left border and below the top one; title 4 ends at the right
    // border less 1 mm, its bottom 1 mm above the bottom border.
    const auto [left1, right1] = ColumnSpan(*f.canvas, 20, 40);
    EXPECT_GE(left1, 22);
    EXPECT_LT(right1, 100);
    const auto [left4, right4] = ColumnSpan(*f.canvas, 160, 178);
    EXPECT_LE(right4, 178);
    EXPECT_GT(left4, 100);
}

}  // namespace
}  // namespace qv
