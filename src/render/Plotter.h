// The raster plotter: patterned, clipped, possibly thick pixels and lines, point symbols,
// fill-boundary recording and the colour rules. Every drawing routine goes through it.
#pragma once

#include "core/Real.h"
#include "render/Patterns.h"
#include "script/Styles.h"

namespace qv {

class TBoundaryTable;
class TCanvas;
class TPreview;

// Whether pixel ([x], [y]) lies on the kept side of [style]'s clip edges (their pixel ends
// already set for the view being drawn): on the inner side of every edge, or, with
// clipInside false, outside that area. A style without edges keeps every pixel.
bool PassesClip(const TDrawStyle& style, int x, int y);

// The plotter state of one drawing pass: where it draws, with what, and the switches that
// fills, selection and output set. Owned by the drawer; set by each routine before it plots.
struct TPlotter {
    TCanvas* canvas = nullptr;
    TPreview* preview = nullptr;          // null: no occupancy map is kept
    TBoundaryTable* boundary = nullptr;   // where recording puts its pixels
    Real pixelsPerCmX = 20, pixelsPerCmY = 20;
    TPatternSet patterns = BuildPatterns(20);

    // The pen of the routine that is drawing.
    TColourValue colour = 0;
    int width = 1;
    const TLinePattern* pattern = nullptr;   // null: solid
    bool clearPen = false;                   // the clear pen style: no line pixels
    bool penDown = false;                    // vector mode: the pen touches the paper
    int penX = 0, penY = 0;                  // vector mode: where the pen last plotted
    const TDrawStyle* clipStyle = nullptr;   // the style whose clip edges apply
    bool clipActive = false;

    // Switches.
    bool recording = false;        // pixels go to the boundary table, nothing is painted
    bool solidThin = false;        // a "vypln" boundary: solid and one pixel wide
    bool colourOverride = false;   // every colour becomes overrideColour (while filling)
    TColourValue overrideColour = 0;
    bool selection = false;        // every colour becomes selectionColour
    TColourValue selectionColour = 0;
    bool vectorMode = false;       // a continuous pen (metafile output)
    bool outputMode = false;       // printer or file output
    bool fastDescriptions = false; // pixels leave no trace in the preview

    // The colour drawn for a style colour [colour] under the selection and override rules.
    TColourValue EffectiveColour(TColourValue colour) const;

    // Takes colour, width (times [widthFactor]), pattern and clear flag from [style]; a
    // solid-thin boundary makes the pattern solid and the width 1. Clipping is switched off.
    void SetPen(const TDrawStyle& style, int widthFactor);

    // Clips with [style]'s edges from now on when it has any.
    void SetClip(const TDrawStyle* style);

    // One pixel of a patterned line at ([x], [y]) with pattern index [index]: skipped (pen
    // lifted) when clipped or in a gap, recorded while recording, else painted: one pixel,
    // or a square of width w covering -(w div 2) … (w div 2) - 1 on each axis.
    void Plot(int x, int y, long long index);

    // A line from ([x1], [y1]) to ([x2], [y2]): one canvas pen line (end pixel excluded)
    // when it is solid, unclipped and not recorded, else Bresenham through Plot with both
    // ends and the pattern tied to the absolute pixel position. Lifts the pen afterwards.
    void PlotLine(int x1, int y1, int x2, int y2);

    // Point symbol [type] of half-size [size] cm at ([x], [y]) with a one-pixel solid pen in
    // the current colour; nothing for a negative size.
    void DrawPointSymbol(TPointType type, int x, int y, Real size);

private:
    bool m_walkingLine = false;   // PlotLine is plotting pixel by pixel
};

}  // namespace qv
