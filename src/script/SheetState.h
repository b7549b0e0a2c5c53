// The sheet a task draws on: paper, borders and view mode, set by script commands and read
// by the drawer.
#pragma once

#include <array>
#include <string>

#include "core/Real.h"

namespace qv {

struct TPaperSettings;

// Measures in centimetres. Each runtime starts from the settings; script commands change
// only this copy.
struct TSheetState {
    Real paperW = 21;
    Real paperH = 29.7L;
    Real borderTop = 1, borderBottom = 1, borderLeft = 1, borderRight = 1;
    Real innerMargin = 1;               // between the border line and the drawing area
    int borderLineWidth = 1;            // pixels; 0 draws no border line
    int borderLineType = 0;             // a line-type number, for the border and the grid
    int viewMode = 0;                   // 0 the Monge projection
    std::array<std::string, 5> titles;

    // A 21 x 29.7 sheet with the borders, inner margin and border width of [paper].
    static TSheetState FromSettings(const TPaperSettings& paper);
};

}  // namespace qv
