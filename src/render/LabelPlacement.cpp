// The spiral search for a free place on the preview map.
#include "render/LabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Numeric.h"

namespace qv {
namespace {

// The eight directions of a ring, in the order they are tried.
constexpr int Directions[8][2] = {{0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}, {-1, -1}, {-1, 0}, {-1, 1}};

// Whether the box at ([x], [y]) lies in [area] and on no cell that [blocks].
bool Fits(const TPreview& preview, const TPixelRect& area, int x, int y, int width, int height, bool avoidLines) {
    if (!area.Contains(x, y) || !area.Contains(x + width, y + height)) return false;
    const int d = preview.CellSize();
    for (int cy = y / d; cy <= (y + height) / d; ++cy)
        for (int cx = x / d; cx <= (x + width) / d; ++cx) {
            const TPreviewColour cell = preview.Cell(cx, cy);
            if (cell == TPreviewColour::Red || cell == TPreviewColour::Fuchsia) return false;
            if (avoidLines && cell == TPreviewColour::Black) return false;
        }
    return true;
}

}  // namespace

TPixel ClampIntoArea(const TPixelRect& area, int x, int y, int width, int height) {
    x = std::max(x, area.left);
    if (x + width > area.right) x = area.right - width;
    if (y + height > area.bottom) y = area.bottom - height;
    y = std::max(y, area.top);
    return {x, y};
}

TPixel PlaceLabel(const TPreview& preview, const TPixelRect& area, int x, int y, int width, int height,
                  Real maxDistCm, Real pixelsPerCmX) {
    const int d = preview.CellSize();
    // Rings beyond the map's size hold no place inside the area: a huge distance walks no
    // further than that.
    const long long mapRings = static_cast<long long>(preview.Columns()) + preview.Rows() + 1;
    const Real rings = maxDistCm > 0 ? RoundHalfEven(maxDistCm * pixelsPerCmX) / d : 0;
    const int maxRing = static_cast<int>(std::clamp<Real>(std::trunc(rings), 0, static_cast<Real>(mapRings)));
    const int nearRing = static_cast<int>(std::clamp<Real>(std::trunc(pixelsPerCmX / d), 0, static_cast<Real>(mapRings)));

    // The candidates: the start itself, then ring by ring the eight directions on the grid.
    auto search = [&](bool avoidLines, int& ringFound) -> std::optional<TPixel> {
        if (Fits(preview, area, x, y, width, height, avoidLines)) {
            ringFound = 0;
            return TPixel{x, y};
        }
        const int cx = x / d, cy = y / d;
        for (int k = 1; k <= maxRing; ++k)
            for (const auto& dir : Directions) {
                const int px = (cx + dir[0] * k) * d, py = (cy + dir[1] * k) * d;
                if (Fits(preview, area, px, py, width, height, avoidLines)) {
                    ringFound = k;
                    return TPixel{px, py};
                }
            }
        return std::nullopt;
    };

    TPixel placed{x, y};
    int ring = 0;
    auto clear = search(true, ring);
    if (clear && ring <= nearRing) {
        placed = *clear;
    } else if (auto crossing = search(false, ring)) {
        placed = *crossing;
    }
    return ClampIntoArea(area, placed.x, placed.y, width, height);
}

}  // namespace qv
