// The span fill: bounded by recorded boundary pixels, never leaking out of a closed one,
// seeds on the boundary or off the sheet, and patterned spans.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "render/SpanFill.h"

namespace qv {
namespace {

using test::Ascii;

// Records every '#' of [rows] as a boundary pixel.
TBoundaryTable BoundaryFrom(const std::vector<std::string>& rows) {
    TBoundaryTable table;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(y)].size()); ++x)
            if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#') table.Record(x, y);
    table.Sort();
    return table;
}

// Seed (4,3) lies inside the rectangle. Rows 3 and 4 come out painted over columns 2 to 7: the
// left wall at column 2 is painted, and the right wall at column 8 is not. The top and bottom
// walls in rows 2 and 5 stay white.
TEST(SpanFill, SpanTakesItsLeftBoundaryAndStopsBeforeTheRightOne) {
    TRasterCanvas canvas(12, 8);
    const TBoundaryTable boundary = BoundaryFrom({
        "............",
        "............",
        "..#######...",
        "..#.....#...",
        "..#.....#...",
        "..#######...",
    });
    // The arguments are the canvas, the boundary, the sheet width 12 and height 8, the seed x 4
    // and y 3, the colour black, and no pattern.
    SpanFill(canvas, boundary, 12, 8, 4, 3, 0x000000, nullptr);
    EXPECT_EQ(Ascii(canvas, 0, 0, 11, 7),
              "............\n"
              "............\n"
              "............\n"
              "..######....\n"
              "..######....\n"
              "............\n"
              "............\n"
              "............\n");
}

// The inner wall at column 6, rows 4 and 5, stands just above the seed. The fill must still climb
// into both arms, and the wall pixel itself is painted as the left end of the right arm's span.
TEST(SpanFill, BoundaryRightAboveTheSeedStillReachesBothArms) {
    TRasterCanvas canvas(14, 9);
    const TBoundaryTable boundary = BoundaryFrom({
        "..............",
        "..............",
        "..............",
        "..#########...",
        "..#...#...#...",
        "..#...#...#...",
        "..#.......#...",
        "..#########...",
    });
    // Seed (6,6) sits in the open row under the inner wall.
    SpanFill(canvas, boundary, 14, 9, 6, 6, 0x000000, nullptr);
    EXPECT_EQ(Ascii(canvas, 0, 2, 13, 8),
              "..............\n"
              "..............\n"
              "..########....\n"
              "..########....\n"
              "..########....\n"
              "..............\n"
              "..............\n");
}

// The boundary is a circle of radius 12 about (20,20), built from 3600 samples rounded to pixels,
// so it has no gaps.
TEST(SpanFill, StaysInsideAClosedCircle) {
    const int size = 40, cx = 20, cy = 20;
    const double r = 12;
    TBoundaryTable boundary;
    for (int step = 0; step < 3600; ++step) {
        const double t = step * 2 * 3.14159265358979 / 3600;
        boundary.Record(static_cast<int>(std::lround(cx + r * std::cos(t))), static_cast<int>(std::lround(cy + r * std::sin(t))));
    }
    boundary.Sort();
    TRasterCanvas canvas(size, size);
    SpanFill(canvas, boundary, size, size, cx, cy, 0x0000FF, nullptr);
    int filled = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            const bool painted = canvas.Pixel(x, y) != 0xFFFFFF;
            if (painted) ++filled;
            // A ring from r − 1.5 to r + 0.8 is left unchecked, because rounding places the
            // boundary pixels somewhere in it.
            if (d > r + 0.8) {
                EXPECT_FALSE(painted) << x << "," << y;
            }
            if (d < r - 1.5) {
                EXPECT_TRUE(painted) << x << "," << y;
            }
        }
    // The disc holds about π·12² ≈ 452 pixels, so fewer than 400 painted would mean most of the
    // inside was missed.
    EXPECT_GT(filled, 400);
}

// The only boundary pixels are (2,2) and (3,2).
TEST(SpanFill, SeedOnTheBoundaryOrOffTheSheetFillsNothing) {
    const TBoundaryTable boundary = BoundaryFrom({"......", "......", "..##..", "......"});
    struct Case {
        int x, y;
    };
    // The cases are a seed on a boundary pixel, columns −1 and 6 just outside 0 … 5, row 0, and
    // coordinates far beyond the sheet.
    for (const Case c : {Case{2, 2}, Case{-1, 3}, Case{6, 3}, Case{3, 0}, Case{100000, 3}, Case{3, 60000}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Each case gets a fresh canvas, so no case sees paint left by another.
        TRasterCanvas canvas(6, 6);
        SpanFill(canvas, boundary, 6, 6, c.x, c.y, 0x000000, nullptr);
        EXPECT_EQ(Ascii(canvas, 0, 0, 5, 5), std::string("......\n") + "......\n" + "......\n" + "......\n" +
                                                 "......\n" + "......\n");
    }
}

// An empty table means the only limits are the sheet's edges. The seed is (3,4).
TEST(SpanFill, WithoutBoundaryEveryReachableRowAcrossTheSheet) {
    TRasterCanvas canvas(6, 6);
    SpanFill(canvas, TBoundaryTable{}, 6, 6, 3, 4, 0x000000, nullptr);
    // Rows 0 and 1 are never filled, and a span stops before its right end W - 1.
    EXPECT_EQ(Ascii(canvas, 0, 0, 5, 5), "......\n......\n#####.\n#####.\n#####.\n#####.\n");
}

// The 2 × 2 checker is indexed from pixel (0,0), not from the seed. In row 2 the even columns are
// painted and in row 3 the odd ones.
TEST(SpanFill, PatternTilesFromTheSheetCorner) {
    TRasterCanvas canvas(8, 6);
    TMonoBitmap checker{2, 2, {1, 0, 0, 1}};
    const TBoundaryTable boundary = BoundaryFrom({"........", "........", "#......#", "#......#", "########"});
    // Seed (3,3) lies between the walls at columns 0 and 7.
    SpanFill(canvas, boundary, 8, 6, 3, 3, 0x000000, &checker);
    // Columns left … right, both included, where the tile is black.
    EXPECT_EQ(Ascii(canvas, 0, 2, 7, 3), "#.#.#.#.\n.#.#.#.#\n");
}

}  // namespace
}  // namespace qv
