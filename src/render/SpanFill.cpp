// The span fill: a scan-line fill bounded by the recorded boundary columns of each row.
#include "render/SpanFill.h"

#include <algorithm>
#include <utility>

#include "render/Canvas.h"

namespace qv {

// Only the rows listed in m_used are emptied, so the cost follows the rows in use rather than the
// table's size; the row vectors keep their storage for the next fill.
void TBoundaryTable::Clear() {
    for (int y : m_used) m_rows[static_cast<std::size_t>(y)].clear();
    m_used.clear();
    m_count = 0;
}

void TBoundaryTable::Record(int x, int y) {
    // Row 0 and rows above MaxFillRow are dropped, so Row() returns nothing for them.
    if (y < 1 || y > MaxFillRow) return;
    const auto row = static_cast<std::size_t>(y);
    if (m_rows.size() <= row) m_rows.resize(row + 1);
    // A row enters m_used the first time it gets a column, so each row is listed once even though
    // its columns may repeat.
    if (m_rows[row].empty()) m_used.push_back(y);
    m_rows[row].push_back(x);
    ++m_count;
}

// Out-of-range rows share one static empty vector, so callers can iterate without checking.
const std::vector<int>& TBoundaryTable::Row(int y) const {
    static const std::vector<int> None;
    if (y < 1 || static_cast<std::size_t>(y) >= m_rows.size()) return None;
    return m_rows[static_cast<std::size_t>(y)];
}

// Sorting first lets std::unique drop every repeat: {5, 3, 5} becomes {3, 5}. Blocked and Step
// binary-search these rows, so this must run before a fill.
void TBoundaryTable::Sort() {
    for (int y : m_used) {
        std::vector<int>& row = m_rows[static_cast<std::size_t>(y)];
        std::sort(row.begin(), row.end());
        row.erase(std::unique(row.begin(), row.end()), row.end());
    }
}

namespace {

// Bits saying in which directions a queued entry may go on seeding.
enum : std::uint8_t { Left = 1, Right = 2, Up = 4, Down = 8 };

struct TEntry {
    int x, y;
    std::uint8_t dirs;
};

// One fill: the filled spans of each row, the work list and the row mask.
class TSpanFiller {
public:
    // Spans get one vector per row up to m_lastRow + 1, and the mask covers columns -1 … width at
    // index column + 1. Queued rows stop 1000 short of MaxFillRow.
    TSpanFiller(TCanvas& canvas, const TBoundaryTable& boundary, int width, int height, TColourValue colour,
                const TMonoBitmap* pattern)
        : m_canvas(canvas), m_boundary(boundary), m_width(width), m_colour(colour), m_pattern(pattern),
          // Rows below the sheet are never painted, so the walk stops at its last row; the
          // drawing area's frame keeps a bounded fill inside anyway.
          m_lastRow(std::min(MaxFillRow, height)),
          m_lastQueuedRow(std::min(MaxFillRow - 1000, height)),
          m_spans(static_cast<std::size_t>(std::max(m_lastRow, 0)) + 2),
          m_mask(static_cast<std::size_t>(width) + 2, 0) {}

    // The work list is used as a stack, so the fill goes depth-first without recursion.
    void Run(int sx, int sy) {
        Queue(sx, sy, Left | Right | Up | Down);
        while (!m_work.empty()) {
            const TEntry entry = m_work.back();
            m_work.pop_back();
            Step(entry);
        }
    }

private:
    bool InSpan(int x, int y) const {
        for (const auto& [left, right] : m_spans[static_cast<std::size_t>(y)])
            if (left <= x && x <= right) return true;
        return false;
    }

    bool Blocked(int x, int y) const {
        // Rows outside 1 … m_lastRow count as walls, which ends every vertical walk there.
        if (y < 1 || y > m_lastRow) return true;
        const std::vector<int>& row = m_boundary.Row(y);
        // A boundary pixel stops the fill; a column already inside a filled span of this row stops
        // it too, and this is what ends the loop.
        if (std::binary_search(row.begin(), row.end(), x)) return true;
        return InSpan(x, y);
    }

    void Queue(int x, int y, std::uint8_t dirs) {
        // Rows below 2 are never queued, which includes the first seed, so a seed in row 1 fills
        // nothing.
        if (y < 2 || y > m_lastQueuedRow) return;
        m_work.push_back({x, y, dirs});
    }

    // Column x lives at index x + 1 because index 0 stands for column -1.
    bool Masked(int x) const { return m_mask[static_cast<std::size_t>(x + 1)] != 0; }

    // Seeds in the neighbour row [ny] at the gaps its boundary leaves beside the span.
    void ExtraSeeds(const TEntry& e, int left, int right, int ny, std::uint8_t vertical) {
        const std::vector<int>& row = m_boundary.Row(ny);
        if (row.empty()) return;
        // The mask spans one column past each end of the span, held inside -1 … width.
        const int from = std::max(left - 1, -1), to = std::min(right + 1, m_width);
        std::fill(m_mask.begin() + (from + 1), m_mask.begin() + (to + 2), 0);
        for (auto it = std::lower_bound(row.begin(), row.end(), from); it != row.end() && *it <= to; ++it)
            m_mask[static_cast<std::size_t>(*it + 1)] = 1;
        // Each boundary column b with left + 2 ≤ b ≤ e.x seeds column b - 1 unless that is itself
        // a boundary pixel. For neighbour columns {4, 5, 8} and e.x = 10, column 3 and column 7
        // are seeded; 4 is skipped because it is masked.
        if (e.dirs & Left)
            for (auto it = std::lower_bound(row.begin(), row.end(), left + 2); it != row.end() && *it <= e.x; ++it)
                if (!Masked(*it - 1)) Queue(*it - 1, ny, static_cast<std::uint8_t>(Left | vertical));
        // The mirror image: each boundary column b with e.x ≤ b < right - 1 seeds b + 1 unless b +
        // 1 is masked.
        if (e.dirs & Right)
            for (auto it = std::lower_bound(row.begin(), row.end(), e.x); it != row.end() && *it < right - 1; ++it)
                if (!Masked(*it + 1)) Queue(*it + 1, ny, static_cast<std::uint8_t>(Right | vertical));
    }

    // Patterns repeat from the sheet's corner, using column modulo the pattern width and row
    // modulo its height; columns left of 0 are skipped.
    void Paint(int left, int right, int y) {
        if (m_pattern && m_pattern->width > 0 && m_pattern->height > 0) {
            const int py = y % m_pattern->height;
            for (int c = std::max(left, 0); c <= right; ++c)
                if (m_pattern->IsBlack(c % m_pattern->width, py)) m_canvas.SetPixel(c, y, m_colour);
        } else {
            m_canvas.FillRect(left, y, right, y + 1, m_colour);
        }
    }

    // The span reaches from the nearest boundary column left of e.x to the nearest right of it,
    // both included, or to column 0 or width - 1 when there is none: a row {3, 12} with e.x = 7
    // gives 3 … 12.
    void Step(const TEntry& e) {
        if (Blocked(e.x, e.y)) return;
        const std::vector<int>& row = m_boundary.Row(e.y);
        auto above = std::upper_bound(row.begin(), row.end(), e.x);
        const int left = above == row.begin() ? 0 : *(above - 1);
        const int right = above == row.end() ? m_width - 1 : *above;

        // Seeds for the gaps beside the span in both neighbour rows are queued before the span is
        // recorded, so both rows get them whichever way the entry came.
        ExtraSeeds(e, left, right, e.y - 1, Up);
        ExtraSeeds(e, left, right, e.y + 1, Down);
        Paint(left, right, e.y);
        m_spans[static_cast<std::size_t>(e.y)].emplace_back(left, right);
        // The walk goes on only in the direction it came, with both sideways bits set again; the
        // way back is already covered by the spans recorded here.
        if ((e.dirs & Up) && !Blocked(e.x, e.y - 1)) Queue(e.x, e.y - 1, Left | Right | Up);
        if ((e.dirs & Down) && !Blocked(e.x, e.y + 1)) Queue(e.x, e.y + 1, Left | Right | Down);
    }

    TCanvas& m_canvas;
    const TBoundaryTable& m_boundary;
    int m_width;
    TColourValue m_colour;
    const TMonoBitmap* m_pattern;
    int m_lastRow;
    int m_lastQueuedRow;
    std::vector<std::vector<std::pair<int, int>>> m_spans;
    std::vector<std::uint8_t> m_mask;   // columns -1 … width
    std::vector<TEntry> m_work;
};

}  // namespace

void SpanFill(TCanvas& canvas, const TBoundaryTable& boundary, int sheetWidth, int sheetHeight, int sx, int sy,
              TColourValue colour, const TMonoBitmap* pattern) {
    // A seed is checked against the width and 1 … MaxFillRow here; the height limit is applied by
    // the filler's own row checks.
    if (sheetWidth <= 0 || sheetHeight <= 0) return;
    if (sx < 0 || sx >= sheetWidth || sy < 1 || sy > MaxFillRow) return;
    TSpanFiller filler(canvas, boundary, sheetWidth, sheetHeight, colour, pattern);
    filler.Run(sx, sy);
}

}  // namespace qv
