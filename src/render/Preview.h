// The preview image: a coarse map of the sheet telling label placement where lines, points,
// labels and titles already lie.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Real.h"

namespace qv {

// What a cell of the map holds.
enum class TPreviewColour : std::uint8_t { White = 0, Black, Red, Fuchsia };

// A map of cells of d x d sheet pixels: sheet pixel (x, y) is cell (x div d, y div d).
class TPreview {
public:
    // Sizes the map for a sheet of [sheetWidth] x [sheetHeight] pixels at [pixelsPerCm] with
    // [precision] cells per centimetre (d = round(pixelsPerCm / precision), at least 1), and
    // clears it to white.
    void Reset(int sheetWidth, int sheetHeight, Real pixelsPerCm, int precision);

    // Sheet pixels per cell side.
    int CellSize() const { return m_d; }
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }

    // The colour of cell ([cx], [cy]); white outside the map.
    TPreviewColour Cell(int cx, int cy) const;

    // Sets the cell of sheet pixel ([x], [y]) to [colour].
    void Mark(int x, int y, TPreviewColour colour);

    // Marks the cells of a line between sheet pixels ([x1], [y1]) and ([x2], [y2]), both
    // ends included, as a line drawn in the map's own cells.
    void MarkLine(int x1, int y1, int x2, int y2, TPreviewColour colour);

    // Sets the cells from that of sheet pixel ([x1], [y1]) to that of ([x2], [y2]), both
    // included, to [colour].
    void MarkRect(int x1, int y1, int x2, int y2, TPreviewColour colour);

private:
    void SetCell(int cx, int cy, TPreviewColour colour);

    int m_d = 1;
    int m_columns = 0, m_rows = 0;
    std::vector<TPreviewColour> m_cells;
};

}  // namespace qv
