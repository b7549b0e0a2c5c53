// The projection of model points into the pixels of a view, and region clip boxes.
#include "render/Projection.h"

#include <algorithm>
#include <cmath>

#include "core/Numeric.h"
#include "geometry/Vector.h"

namespace qv {
namespace {

// Pixels beyond this are off every sheet; such points are not drawn.
constexpr Real PixelLimit = 1e9L;

// The negated comparison also rejects NaN and infinities. Values in range round half to even, so
// 12.5 becomes 12 and 13.5 becomes 14.
std::optional<int> PixelOf(Real value) {
    if (!(std::fabs(value) < PixelLimit)) return std::nullopt;
    return static_cast<int>(RoundHalfEven(value));
}

}  // namespace

// The pixel shift is computed once here from the copied sheet, so later changes to originShiftCm
// in sheet do not move it.
TProjection::TProjection(const TSheetState& sheetState, Real ppcmX, Real ppcmY)
    : sheet(sheetState),
      pixelsPerCmX(ppcmX),
      pixelsPerCmY(ppcmY),
      shiftPxX(sheetState.originShiftCm[0] * ppcmX),
      shiftPxY(sheetState.originShiftCm[1] * ppcmY) {}

std::optional<TPixel> TProjection::ProjectUV(Real u, Real v, Real uScale, Real vScale, int hSign,
                                             int vSign) const {
    // Written as negated "<" tests so that NaN coordinates are rejected along with those not below
    // Undefined.
    if (!(u < Undefined) || !(v < Undefined)) return std::nullopt;
    // This reduces to (hSign·u·uScale + paperW/2)·ppcm − shift, so u = 0 lands on the paper's
    // centre and hSign = −1 mirrors about it. Example: paperW 21, 20 px/cm, shift 0, u = 2, uScale
    // 1, hSign −1 gives (−2 + 10.5)·20 = 170.
    auto px = PixelOf(hSign * (u * uScale + (sheet.paperW / 2) * hSign) * pixelsPerCmX - shiftPxX);
    auto py = PixelOf(vSign * (v * vScale + (sheet.paperH / 2) * vSign) * pixelsPerCmY - shiftPxY);
    if (!px || !py) return std::nullopt;
    return TPixel{*px, *py};
}

std::optional<TPixel> TProjection::Project(const TVec3& point, int vIndex, int hSign, int vSign) const {
    // A vIndex of 2 takes the z scale and any other value takes the y scale, matching VScale.
    return ProjectUV(point.x, Coord(point, vIndex), HScale(), sheet.axisScale[vIndex == 2 ? 2 : 1], hSign, vSign);
}

// This is the inverse of ProjectUV's horizontal formula and needs hSign to be ±1. Tracing the
// example back: 170 / (−20) = −8.5, plus 10.5 gives 2, divided by scale 1 gives u = 2.
Real TProjection::ColumnToU(Real px, int hSign) const {
    return ((px + shiftPxX) / (hSign * pixelsPerCmX) - hSign * sheet.paperW / 2) / HScale();
}

// The same inversion for rows, dividing by the vertical scale of [view].
Real TProjection::RowToV(Real py, int view, int vSign) const {
    return ((py + shiftPxY) / (vSign * pixelsPerCmY) - vSign * sheet.paperH / 2) / VScale(view);
}

TViewRegion TProjection::ViewRegion(TRegion region, int view, int hSign, int vSign) const {
    const TSheetState& s = sheet;
    const Real d = s.innerMargin;
    // The borders move with the origin shift, so the box stays where the frame is.
    const Real left = s.borderLeft + s.originShiftCm[0], right = s.borderRight - s.originShiftCm[0];
    const Real top = s.borderTop + s.originShiftCm[1], bottom = s.borderBottom - s.originShiftCm[1];
    const Real u1 = -s.paperW / 2 + d + left, u2 = s.paperW / 2 - d - right;
    Real v1, v2;
    // In view 1, v grows from the top border down to the bottom one. In view 2 the top border sits
    // at +paperH/2, so the halves swap ends. In either view a half region replaces one end with
    // the axis at v = 0.
    if (view == 1) {
        v1 = region == TRegion::NonNegative ? 0 : -s.paperH / 2 + d + top;
        v2 = region == TRegion::NonPositive ? 0 : s.paperH / 2 - d - bottom;
    } else {
        v1 = region == TRegion::NonPositive ? 0 : s.paperH / 2 - d - top;
        v2 = region == TRegion::NonNegative ? 0 : -s.paperH / 2 + d + bottom;
    }
    TViewRegion out;
    const Real vScale = VScale(view);
    // The sheet centimetres are divided by the axis scales to get model coordinates, and min/max
    // keep uMin ≤ uMax and vMin ≤ vMax even when a scale or the view flips the order.
    out.box = {std::min(u1, u2) / HScale(), std::max(u1, u2) / HScale(), std::min(v1, v2) / vScale,
               std::max(v1, v2) / vScale};
    // The corners are sheet positions, so they are projected without the axis scales.
    auto c1 = ProjectUV(u1, v1, 1, 1, hSign, vSign);
    auto c2 = ProjectUV(u2, v2, 1, 1, hSign, vSign);
    // If either corner lies off every sheet, rect keeps its default (right −1 < left 0), which
    // contains no pixel.
    if (c1 && c2)
        out.rect = {std::min(c1->x, c2->x), std::min(c1->y, c2->y), std::max(c1->x, c2->x), std::max(c1->y, c2->y)};
    return out;
}

// Unlike ViewRegion, this box is in sheet centimetres: it is not divided by the axis scales, and
// it is projected with both signs +1 whatever the view.
TViewRegion TProjection::SheetRegion() const {
    const TSheetState& s = sheet;
    const Real d = s.innerMargin;
    const Real u1 = -s.paperW / 2 + d + s.borderLeft + s.originShiftCm[0];
    const Real u2 = s.paperW / 2 - d - s.borderRight + s.originShiftCm[0];
    const Real v1 = -s.paperH / 2 + d + s.borderTop + s.originShiftCm[1];
    const Real v2 = s.paperH / 2 - d - s.borderBottom + s.originShiftCm[1];
    TViewRegion out;
    out.box = {std::min(u1, u2), std::max(u1, u2), std::min(v1, v2), std::max(v1, v2)};
    auto c1 = ProjectUV(u1, v1, 1, 1, 1, 1);
    auto c2 = ProjectUV(u2, v2, 1, 1, 1, 1);
    if (c1 && c2)
        out.rect = {std::min(c1->x, c2->x), std::min(c1->y, c2->y), std::max(c1->x, c2->x), std::max(c1->y, c2->y)};
    return out;
}

// A size too large to project gives 0 instead of failing.
int TProjection::SheetWidthPx() const {
    return PixelOf(sheet.paperW * pixelsPerCmX).value_or(0);
}

int TProjection::SheetHeightPx() const {
    return PixelOf(sheet.paperH * pixelsPerCmY).value_or(0);
}

// No half-paper offset and no origin shift are applied here. Values out of range become pixel 0.
TPixel PaperPixel(Real u, Real v, Real pixelsPerCmX, Real pixelsPerCmY) {
    return {PixelOf(u * pixelsPerCmX).value_or(0), PixelOf(v * pixelsPerCmY).value_or(0)};
}

}  // namespace qv
