// The sheet a task draws on: paper, borders and view mode, set by script commands and read
// by the drawer.
#pragma once

#include <array>
#include <string>

#include "core/Real.h"

namespace qv {

struct TPaperSettings;

// The signs of one view's two drawing coordinates: +1 or -1 each.
struct TViewSigns {
    int h = 1;  // horizontal (the model's x)
    int v = 1;  // vertical (y in the plan, z in the elevation)

    friend bool operator==(const TViewSigns&, const TViewSigns&) = default;
};

// The signs of the plan and the elevation in the Monge projection: the plan's y grows
// downwards on the sheet, the elevation's z upwards.
inline constexpr TViewSigns DefaultPlanSigns{1, 1};
inline constexpr TViewSigns DefaultElevationSigns{1, -1};

// Measures in centimetres. Each runtime starts from the settings; script commands change
// only this copy.
struct TSheetState {
    Real paperW = 21;
    Real paperH = 29.7L;
    Real borderTop = 1, borderBottom = 1, borderLeft = 1, borderRight = 1;
    Real innerMargin = 1;               // between the border line and the drawing area
    int borderLineWidth = 1;            // pixels; 0 draws no border line
    int borderLineType = 0;             // a line-type number, for the border and the grid
    int viewMode = 0;                   // 0 the Monge projection (both views), 1 the paper
                                        // alone, 2 cotated (the plan only)
    std::array<TViewSigns, 2> signs{DefaultPlanSigns, DefaultElevationSigns};  // view 1, view 2
    std::array<Real, 3> axisScale{1, 1, 1};  // drawing scale of x, y and z
    std::array<Real, 2> originShiftCm{0, 0}; // horizontal and vertical shift of the origin, cm
    std::array<std::string, 5> titles;

    // A 21 x 29.7 sheet with the borders, inner margin and border width of [paper].
    static TSheetState FromSettings(const TPaperSettings& paper);
};

}  // namespace qv
