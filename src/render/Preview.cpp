// The preview image: a coarse occupancy map of the sheet.
#include "render/Preview.h"

#include <algorithm>
#include <cstdlib>

#include "core/Numeric.h"

namespace qv {

// The cell side d is the pixels per centimetre divided by the cells per centimetre, rounded half
// to even, with a precision below 1 taken as 1. For example, 20 px/cm at precision 4 gives d = 5,
// and a 4203 x 5940 pixel sheet then gets round(840.6) = 841 columns and 1188 rows.
void TPreview::Reset(int sheetWidth, int sheetHeight, Real pixelsPerCm, int precision) {
    const Real d = RoundHalfEven(pixelsPerCm / std::max(precision, 1));
    // A d below 1, a huge d or a NaN (every comparison fails) falls back to 1, so the divisions by
    // m_d below never divide by zero.
    m_d = d >= 1 && d < 1e6L ? static_cast<int>(d) : 1;
    // Negative sheet sizes count as 0, which gives an empty map where every Cell reads white and
    // every mark is dropped.
    m_columns = static_cast<int>(RoundHalfEven(static_cast<Real>(std::max(sheetWidth, 0)) / m_d));
    m_rows = static_cast<int>(RoundHalfEven(static_cast<Real>(std::max(sheetHeight, 0)) / m_d));
    m_cells.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), TPreviewColour::White);
}

// Cells are stored row by row, m_columns per row.
TPreviewColour TPreview::Cell(int cx, int cy) const {
    if (cx < 0 || cy < 0 || cx >= m_columns || cy >= m_rows) return TPreviewColour::White;
    return m_cells[static_cast<std::size_t>(cy) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(cx)];
}

void TPreview::SetCell(int cx, int cy, TPreviewColour colour) {
    if (cx < 0 || cy < 0 || cx >= m_columns || cy >= m_rows) return;
    m_cells[static_cast<std::size_t>(cy) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(cx)] = colour;
}

// Integer division truncates toward zero, so pixels -1 … -(d-1) still fall into cell 0 and are
// marked there.
void TPreview::Mark(int x, int y, TPreviewColour colour) { SetCell(x / m_d, y / m_d, colour); }

// Bresenham runs in cell coordinates, not pixels, so a long line costs only as many steps as the
// cells it crosses.
void TPreview::MarkLine(int x1, int y1, int x2, int y2, TPreviewColour colour) {
    int cx = x1 / m_d, cy = y1 / m_d;
    const int ex = x2 / m_d, ey = y2 / m_d;
    // Cells far outside the map are not walked: the map is small, a line end need not be.
    const int limit = 4 * (m_columns + m_rows) + 16;
    // For a 100 x 150 cell map the limit is 1016 cells. If either end lies beyond it, the whole
    // line is skipped rather than clipped, and no cell is marked.
    if (std::max({std::abs(cx), std::abs(cy), std::abs(ex), std::abs(ey)}) > limit) return;
    const int dx = std::abs(ex - cx), dy = -std::abs(ey - cy);
    const int sx = cx < ex ? 1 : -1, sy = cy < ey ? 1 : -1;
    int err = dx + dy;
    while (true) {
        SetCell(cx, cy, colour);
        if (cx == ex && cy == ey) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += sx;
        }
        if (e2 <= dx) {
            err += dx;
            cy += sy;
        }
    }
}

void TPreview::MarkRect(int x1, int y1, int x2, int y2, TPreviewColour colour) {
    // The corners are clamped into the map. A rectangle wholly outside leaves left > right or top
    // > bottom, and the loops mark nothing.
    const int left = std::max(std::min(x1, x2) / m_d, 0), right = std::min(std::max(x1, x2) / m_d, m_columns - 1);
    const int top = std::max(std::min(y1, y2) / m_d, 0), bottom = std::min(std::max(y1, y2) / m_d, m_rows - 1);
    for (int cy = top; cy <= bottom; ++cy)
        for (int cx = left; cx <= right; ++cx) SetCell(cx, cy, colour);
}

}  // namespace qv
