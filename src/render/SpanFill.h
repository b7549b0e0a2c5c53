// Fills bounded by recorded boundary pixels: the boundary table, the fill patterns and the
// span fill.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Real.h"
#include "script/Styles.h"

namespace qv {

class TCanvas;

// Rows 1 … MaxFillRow can hold boundary pixels and filled spans.
inline constexpr int MaxFillRow = 49999;

// The columns recorded for each pixel row while a fill's boundary is drawn. A column may be
// recorded more than once.
class TBoundaryTable {
public:
    // Forgets every recorded column.
    void Clear();

    // Records column [x] in row [y]; rows outside 1 … MaxFillRow are ignored.
    void Record(int x, int y);

    // The columns of row [y] in ascending order, each once; empty for rows outside the range.
    // Valid after Sort().
    const std::vector<int>& Row(int y) const;

    // Sorts every row and drops repeated columns (recording order does not matter to a fill).
    void Sort();

    // Whether any column was recorded.
    bool Empty() const { return m_count == 0; }

private:
    std::vector<std::vector<int>> m_rows;
    std::vector<int> m_used;   // rows that hold columns
    long long m_count = 0;
};

// A two-colour fill pattern: the pixels marked true are painted in the fill colour.
struct TMonoBitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> black;   // row by row

    bool IsBlack(int x, int y) const {
        return black[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] != 0;
    }
};

// The fill patterns beside the program: one list for the screen, one for printer and file
// output; pattern n is element n - 1.
struct TFillPatterns {
    std::vector<TMonoBitmap> screen, printer;
};

// Fills the area around seed ([sx], [sy]) on [canvas], bounded by the columns of
// [boundary] (sorted) and by the sheet of [sheetWidth] x [sheetHeight] pixels. Each span
// is painted in [colour], through [pattern] when given (its black pixels, tiled from the
// sheet's corner), else solid. A seed outside the sheet or on a boundary pixel fills nothing.
void SpanFill(TCanvas& canvas, const TBoundaryTable& boundary, int sheetWidth, int sheetHeight, int sx,
              int sy, TColourValue colour, const TMonoBitmap* pattern);

}  // namespace qv
