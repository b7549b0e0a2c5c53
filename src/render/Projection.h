// The projection of model points into the pixels of a view, and the clip box of a style's
// region.
#pragma once

#include <array>
#include <optional>

#include "core/Real.h"
#include "script/SheetState.h"
#include "script/Styles.h"

namespace qv {

// A pixel of the sheet.
struct TPixel {
    int x = 0, y = 0;

    friend bool operator==(const TPixel&, const TPixel&) = default;
};

// A pixel rectangle, bounds included.
struct TPixelRect {
    int left = 0, top = 0, right = -1, bottom = -1;

    bool Contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};

// A box in a view's two model coordinates (u horizontal, v vertical), bounds included.
struct TModelBox {
    Real uMin = 0, uMax = 0, vMin = 0, vMax = 0;

    bool Contains(Real u, Real v) const { return uMin <= u && u <= uMax && vMin <= v && v <= vMax; }
};

// The clip box of a style region in one view: in model coordinates and in pixels.
struct TViewRegion {
    TModelBox box;
    TPixelRect rect;
};

// What the projection reads: the sheet of the pass, its resolution and the origin shift
// in pixels.
struct TProjection {
    TSheetState sheet;
    Real pixelsPerCmX = 20, pixelsPerCmY = 20;
    Real shiftPxX = 0, shiftPxY = 0;

    // Takes [sheet] at [pixelsPerCmX] x [pixelsPerCmY]; the pixel shift follows the
    // sheet's origin shift.
    TProjection(const TSheetState& sheet, Real pixelsPerCmX, Real pixelsPerCmY);

    // The pixel of [point] in the view whose vertical coordinate is [vIndex] (1 plan,
    // 2 elevation; the horizontal one is always x) with signs [hSign], [vSign]; empty when
    // a coordinate is Undefined, not a number, or lands beyond any sheet.
    std::optional<TPixel> Project(const TVec3& point, int vIndex, int hSign, int vSign) const;

    // The same for the view coordinates ([u], [v]) with the axis scales [uScale], [vScale].
    std::optional<TPixel> ProjectUV(Real u, Real v, Real uScale, Real vScale, int hSign, int vSign) const;

    // The model coordinate u of pixel column [px] in a view with horizontal sign [hSign].
    Real ColumnToU(Real px, int hSign) const;

    // The model coordinate v of pixel row [py] in view [view] (1 or 2) with sign [vSign].
    Real RowToV(Real py, int view, int vSign) const;

    // The clip box of [region] in view [view] (1 or 2) with signs [hSign], [vSign]:
    // the drawing area, or its half where the view's vertical coordinate is >= 0
    // (NonNegative) or <= 0 (NonPositive).
    TViewRegion ViewRegion(TRegion region, int view, int hSign, int vSign) const;

    // The drawing area of the whole sheet (used by placement and by the fill frame).
    TViewRegion SheetRegion() const;

    // The sheet's size in pixels: round(paper · resolution).
    int SheetWidthPx() const;
    int SheetHeightPx() const;

    // The scale of the view's vertical coordinate: y in view 1, z in view 2.
    Real VScale(int view) const { return sheet.axisScale[view == 2 ? 2 : 1]; }
    Real HScale() const { return sheet.axisScale[0]; }
};

// Paper centimetres ([u], [v]) from the sheet's top-left corner as a pixel at
// [pixelsPerCmX] x [pixelsPerCmY].
TPixel PaperPixel(Real u, Real v, Real pixelsPerCmX, Real pixelsPerCmY);

}  // namespace qv
