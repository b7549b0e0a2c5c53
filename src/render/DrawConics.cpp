// Curves: conic sections swept by pixel columns and rows, circles through their projected
// conics, ellipses in true shape and in general planes.
#include <algorithm>
#include <cmath>

#include "core/Numeric.h"
#include "geometry/Conic.h"
#include "geometry/Plane.h"
#include "geometry/Vector.h"
#include "render/Canvas.h"
#include "render/MongeDrawer.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// Pixel rows and columns beyond this are off every sheet.
constexpr Real PixelLimit = 1e9L;

std::optional<int> RoundPixel(Real value) {
    if (!(std::fabs(value) < PixelLimit)) return std::nullopt;
    return static_cast<int>(RoundHalfEven(value));
}

// The roots t of a*t^2 + 2*b*t + c = 0 as the sweep takes them: the "+" root first; a
// single root when a ~ 0 (none when b ~ 0 too); a negative discriminant by its absolute
// value, so that the conic-value test keeps only the near-tangent columns.
int SweepRoots(Real a, Real b, Real c, Real roots[2]) {
    if (Eq(a, 0)) {
        if (Eq(b, 0)) return 0;
        roots[0] = -c / (2 * b);
        return 1;
    }
    const Real s = std::sqrt(std::fabs(b * b - a * c));
    roots[0] = (-b + s) / a;
    roots[1] = (-b - s) / a;
    return 2;
}

void SetAnchor(TDrawObject& owner, int view, const std::optional<TPixel>& anchor) {
    if (anchor) {
        owner.anchor[view - 1] = {static_cast<Real>(anchor->x), static_cast<Real>(anchor->y)};
    } else {
        owner.anchor[view - 1] = {};
        owner.Slot(view).flag = false;
    }
}

bool ParallelToView(const TPlaneCoef& plane, int view) {
    return view == 1 ? IsHorizontal(plane) : IsFrontal(plane);
}

}  // namespace

std::optional<TPixel> TMongeDrawer::SweepWithStyle(const TConicCoef& q, const TDrawStyle& baseStyle, int view) {
    const TViewSigns signs = m_projection.sheet.signs[view - 1];
    const TViewRegion region = m_projection.ViewRegion(baseStyle.region, view, signs.h, signs.v);
    const TPixelRect& rect = region.rect;
    const TDrawStyle style = PrepareStyle(baseStyle, view);
    SetupStyle(style);

    const TSheetState& sheet = m_projection.sheet;
    const Real hScale = m_projection.HScale(), vScale = m_projection.VScale(view);
    auto columnOf = [&](Real u) {
        return RoundPixel(signs.h * (u * hScale + (sheet.paperW / 2) * signs.h) * m_plotter.pixelsPerCmX -
                          m_projection.shiftPxX);
    };
    auto rowOf = [&](Real v) {
        return RoundPixel(signs.v * (v * vScale + (sheet.paperH / 2) * signs.v) * m_plotter.pixelsPerCmY -
                          m_projection.shiftPxY);
    };

    std::optional<TPixel> anchor;
    auto plot = [&](int px, int py, long long index) {
        if (!rect.Contains(px, py)) return;
        if (m_plotter.clipActive && !PassesClip(style, px, py)) return;
        m_plotter.Plot(px, py, index);
        if (!anchor || px > anchor->x) anchor = TPixel{px, py};
    };
    // Vector output follows one branch at a time: the "+" roots first, then the "-" ones.
    const int branches = m_plotter.vectorMode ? 2 : 1;
    for (int branch = 0; branch < branches; ++branch) {
        auto wanted = [&](int root) { return branches == 1 || root == branch; };
        m_plotter.penDown = false;
        for (int px = rect.left; px <= rect.right; ++px) {
            const Real u = m_projection.ColumnToU(px, signs.h);
            Real roots[2];
            const int n = SweepRoots(q.a22, q.a12 * u + q.a23, q.a11 * u * u + 2 * q.a13 * u + q.a33, roots);
            for (int r = 0; r < n; ++r) {
                if (!wanted(r) || !Eq(ConicValue(q, u, roots[r]), 0)) continue;
                if (auto py = rowOf(roots[r])) plot(px, *py, px);
            }
        }
        m_plotter.penDown = false;
        for (int py = rect.top; py <= rect.bottom; ++py) {
            const Real v = m_projection.RowToV(py, view, signs.v);
            Real roots[2];
            const int n = SweepRoots(q.a11, q.a12 * v + q.a13, q.a22 * v * v + 2 * q.a23 * v + q.a33, roots);
            for (int r = 0; r < n; ++r) {
                if (!wanted(r) || !Eq(ConicValue(q, roots[r], v), 0)) continue;
                if (auto px = columnOf(roots[r])) plot(*px, py, py);
            }
        }
    }
    m_plotter.SetClip(nullptr);
    m_plotter.penDown = false;
    return anchor;
}

void TMongeDrawer::SweepConic(TDrawObject& owner, const TConicCoef& coef, int view) {
    std::optional<TPixel> anchor;
    for (int index = 1; index <= owner.Slot(view).styleCount; ++index) {
        const TDrawStyle* style = GetStyle(m_runtime.defaultStyles, owner, view, index);
        if (!style || style->hidden) continue;
        if (auto drawn = SweepWithStyle(coef, *style, view)) anchor = drawn;
    }
    SetAnchor(owner, view, anchor);
}

void TMongeDrawer::DrawConic(TQVConicSection& conic, int view) {
    // A conic is given in the coordinates of its plane, so it shows only where that plane
    // lies parallel to the view.
    if (!ParallelToView(conic.plane, view)) {
        conic.Slot(view).flag = false;   // nothing to describe in this view
        return;
    }
    conic.drawn = 1;
    SweepConic(conic, conic.coef, view);
}

void TMongeDrawer::DrawCircle(TCircle& circle, int view) {
    circle.drawn = 1;
    const TVec3 normal = PlaneNormal(circle.plane);
    const Real length = VecLength(normal);
    if (length == 0 || !std::isfinite(length)) return;
    // A circle parallel to a plane of projection is described only where it shows in true
    // shape.
    const TPlaneCoef direction{normal.x, normal.y, normal.z, 0};
    if (view == 1 && PlanesIdentical(direction, HorizontalPlane)) circle.Slot(2).flag = false;
    if (view == 2 && PlanesIdentical(direction, FrontalPlane)) circle.Slot(1).flag = false;

    // The projection drops z in the plan and y in the elevation.
    const int dropped = view == 1 ? 2 : 1;
    TVec3 centre = circle.centre;
    SetCoord(centre, dropped, 0);
    const Real r = circle.radius;
    if (ParallelToView(circle.plane, view)) {
        SweepConic(circle, EllipseFromFoci(centre, centre, 0, view, r), view);
        return;
    }
    // The major axis (length r) lies along the trace of the circle's plane; the minor one
    // shrinks by the cosine of the tilt.
    TVec3 axis;
    SetCoord(axis, dropped, 1);
    const TVec3 trace = Normalize(Cross(normal, axis)).v;
    const Real cosine = std::fabs(Coord(normal, dropped)) / length;
    if (Eq(r * cosine, 0)) {
        // Seen edge-on the circle is the segment of its diameter along the trace.
        std::optional<TPixel> anchor;
        for (int index = 1; index <= circle.Slot(view).styleCount; ++index) {
            const TDrawStyle* style = GetStyle(m_runtime.defaultStyles, circle, view, index);
            if (!style || style->hidden) continue;
            bool asPoint = false;
            std::array<TPixel, 2> ends;
            if (DrawLineWithStyle(*style, VecSub(centre, VecScale(trace, r)), VecAdd(centre, VecScale(trace, r)), 0,
                                  view, asPoint, &ends))
                anchor = ends[0].x >= ends[1].x ? ends[0] : ends[1];
        }
        SetAnchor(circle, view, anchor);
        return;
    }
    const Real focal = r * std::sqrt(std::max<Real>(0, 1 - cosine * cosine));
    const TVec3 f1 = VecAdd(centre, VecScale(trace, focal)), f2 = VecSub(centre, VecScale(trace, focal));
    SweepConic(circle, EllipseFromFoci(f1, f2, 0, view, r), view);
}

std::optional<TPixel> TMongeDrawer::EllipseTrueShape(const TEllipse& ellipse, const TDrawStyle& baseStyle, int view) {
    const TViewSigns signs = m_projection.sheet.signs[view - 1];
    const TViewRegion region = m_projection.ViewRegion(baseStyle.region, view, signs.h, signs.v);
    const TVec3 m = VecScale(VecAdd(ellipse.f1, ellipse.f2), 0.5L);
    auto centre = m_projection.Project(m, view, signs.h, signs.v);
    if (!centre) return std::nullopt;
    const Real a = std::fabs(ellipse.a);
    const Real c = VecLength(VecSub(ellipse.f1, m));
    const Real b = std::sqrt(std::fabs(a * a - c * c));
    Real du = ellipse.f1.x - ellipse.f2.x, dv = Coord(ellipse.f1, view) - Coord(ellipse.f2, view);
    const Real focalLength = std::hypot(du, dv);
    if (Eq(focalLength, 0)) du = 1, dv = 0;
    else du /= focalLength, dv /= focalLength;

    // The ellipse on the screen: centre + cos(phi) E1 + sin(phi) E2, with the axes turned
    // into pixels by the view's signs and scales.
    const Real sx = signs.h * m_projection.HScale() * m_plotter.pixelsPerCmX;
    const Real sy = signs.v * m_projection.VScale(view) * m_plotter.pixelsPerCmY;
    const Real e1x = du * sx * a, e1y = dv * sy * a;
    const Real e2x = -dv * sx * b, e2y = du * sy * b;
    const Real lengthA = std::hypot(e1x, e1y), lengthB = std::hypot(e2x, e2y);
    if (!(lengthA >= 0.5L) || !(lengthB >= 0.5L)) {
        // Thinner than a pixel: the longer axis as a segment through the centre.
        const bool alongFocal = lengthA >= lengthB;
        const Real half = alongFocal ? a : b;
        TVec3 offset{(alongFocal ? du : -dv) * half, 0, 0};
        SetCoord(offset, view, (alongFocal ? dv : du) * half);
        bool asPoint = false;
        std::array<TPixel, 2> ends;
        if (!DrawLineWithStyle(baseStyle, VecSub(m, offset), VecAdd(m, offset), 0, view, asPoint, &ends))
            return std::nullopt;
        return ends[0].x >= ends[1].x ? ends[0] : ends[1];
    }
    if (lengthA > PixelLimit || lengthB > PixelLimit) return std::nullopt;

    // x^T Q x = 1 with Q the inverse of E E^T.
    const Real p = e1x * e1x + e2x * e2x, qq = e1x * e1y + e2x * e2y, r = e1y * e1y + e2y * e2y;
    const Real det0 = p * r - qq * qq;
    if (!(det0 > 0)) return std::nullopt;
    const Real q11 = r / det0, q12 = -qq / det0, q22 = p / det0;
    const Real det = q11 * q22 - q12 * q12;
    const Real rowExtent = std::sqrt(q11 / det), columnExtent = std::sqrt(q22 / det);

    const TDrawStyle style = PrepareStyle(baseStyle, view);
    SetupStyle(style);
    const TPixelRect& rect = region.rect;
    const int cx = centre->x, cy = centre->y;
    std::optional<TPixel> anchor;
    auto plot = [&](int x, int y, long long index) {
        if (!rect.Contains(x, y)) return;
        m_plotter.Plot(x, y, index);
        if (!m_plotter.clipActive || PassesClip(style, x, y))
            if (!anchor || x > anchor->x) anchor = TPixel{x, y};
    };
    // Rows solved for the two columns, then columns for the two rows, so that the steep
    // and the flat parts both come out without gaps.
    const long long kMax = static_cast<long long>(std::floor(rowExtent));
    const long long kFrom = std::max<long long>(-kMax, static_cast<long long>(rect.top) - cy);
    const long long kTo = std::min<long long>(kMax, static_cast<long long>(rect.bottom) - cy);
    for (long long k = kFrom; k <= kTo; ++k) {
        const Real s = std::sqrt(std::max<Real>(0, q12 * q12 * k * k - q11 * (q22 * k * k - 1)));
        for (Real root : {(-q12 * k + s) / q11, (-q12 * k - s) / q11})
            if (auto dx = RoundPixel(cx + root)) plot(*dx, static_cast<int>(cy + k), std::llabs(k));
    }
    const long long jMax = static_cast<long long>(std::floor(columnExtent));
    const long long jFrom = std::max<long long>(-jMax, static_cast<long long>(rect.left) - cx);
    const long long jTo = std::min<long long>(jMax, static_cast<long long>(rect.right) - cx);
    for (long long j = jFrom; j <= jTo; ++j) {
        const Real s = std::sqrt(std::max<Real>(0, q12 * q12 * j * j - q22 * (q11 * j * j - 1)));
        for (Real root : {(-q12 * j + s) / q22, (-q12 * j - s) / q22})
            if (auto dy = RoundPixel(cy + root)) plot(static_cast<int>(cx + j), *dy, std::llabs(j));
    }
    m_plotter.SetClip(nullptr);
    if (!anchor) return std::nullopt;
    // Described at the right-hand end of the curve's width, level with the centre.
    return TPixel{cx + static_cast<int>(RoundHalfEven(columnExtent)), cy};
}

std::optional<TPixel> TMongeDrawer::EllipseByGrid(const TEllipse& ellipse, const TDrawStyle& baseStyle, int view) {
    const TViewSigns signs = m_projection.sheet.signs[view - 1];
    const TViewRegion region = m_projection.ViewRegion(baseStyle.region, view, signs.h, signs.v);
    const TDrawStyle style = PrepareStyle(baseStyle, view);
    SetupStyle(style);
    m_plotter.SetClip(nullptr);

    const Real ppcmX = m_plotter.pixelsPerCmX, ppcmY = m_plotter.pixelsPerCmY;
    const Real tolerance = (1 / ppcmX + 1 / ppcmY) / 2 * m_plotter.width;
    if (!(tolerance > 0)) return std::nullopt;
    const Real a = std::fabs(ellipse.a);
    const TVec3 m = VecScale(VecAdd(ellipse.f1, ellipse.f2), 0.5L);
    const TPlaneCoef& plane = ellipse.plane;
    // The bounding square of side 2a, cut to the clip box: what lies outside is never drawn.
    const Real uLo = std::max(m.x - a, region.box.uMin), uHi = std::min(m.x + a, region.box.uMax);
    const Real vLo = std::max(Coord(m, view) - a, region.box.vMin), vHi = std::min(Coord(m, view) + a, region.box.vMax);
    if (!(uLo <= uHi) || !(vLo <= vHi)) return std::nullopt;
    const Real stepU = 1 / (ppcmX * m_projection.HScale()), stepV = 1 / (ppcmY * m_projection.VScale(view));
    if (!(stepU > 0) || !(stepV > 0)) return std::nullopt;
    const long long columns = static_cast<long long>((uHi - uLo) / stepU), rows = static_cast<long long>((vHi - vLo) / stepV);

    std::optional<TPixel> anchor;
    for (long long i = 0; i <= columns; ++i) {
        const Real u = uLo + static_cast<Real>(i) * stepU;
        for (long long j = 0; j <= rows; ++j) {
            const Real v = vLo + static_cast<Real>(j) * stepV;
            // The third coordinate from the plane's equation.
            TVec3 q{u, 0, 0};
            if (view == 1) q.y = v, q.z = -(plane.a * u + plane.b * v + plane.d) / plane.c;
            else q.z = v, q.y = -(plane.a * u + plane.c * v + plane.d) / plane.b;
            const Real sum = VecLength(VecSub(q, ellipse.f1)) + VecLength(VecSub(q, ellipse.f2));
            if (!(std::fabs(sum - 2 * a) <= tolerance)) continue;
            auto pixel = m_projection.ProjectUV(u, v, m_projection.HScale(), m_projection.VScale(view), signs.h, signs.v);
            if (!pixel || !region.rect.Contains(pixel->x, pixel->y)) continue;
            if (!style.clipEdges.empty() && !PassesClip(style, pixel->x, pixel->y)) continue;
            if (m_plotter.recording) m_boundary.Record(pixel->x, pixel->y);
            else if (!m_plotter.clearPen) m_plotter.canvas->SetPixel(pixel->x, pixel->y, m_plotter.colour);
            if (!anchor || pixel->x > anchor->x) anchor = pixel;
        }
    }
    return anchor;
}

void TMongeDrawer::DrawEllipse(TEllipse& ellipse, int view) {
    ellipse.drawn = 1;
    const TVec3 normal = PlaneNormal(ellipse.plane);
    const TPlaneCoef direction{normal.x, normal.y, normal.z, 0};
    if (view == 1 && PlanesIdentical(direction, HorizontalPlane)) ellipse.Slot(2).flag = false;
    if (view == 2 && PlanesIdentical(direction, FrontalPlane)) ellipse.Slot(1).flag = false;

    const bool trueShape = ParallelToView(ellipse.plane, view);
    // A plane perpendicular to the view shows the ellipse as a segment, which is not drawn.
    const bool edgeOn = view == 1 ? Eq(ellipse.plane.c, 0) : Eq(ellipse.plane.b, 0);
    std::optional<TPixel> anchor;
    for (int index = 1; index <= ellipse.Slot(view).styleCount; ++index) {
        const TDrawStyle* style = GetStyle(m_runtime.defaultStyles, ellipse, view, index);
        if (!style || style->hidden) continue;
        std::optional<TPixel> drawn;
        if (trueShape) drawn = EllipseTrueShape(ellipse, *style, view);
        else if (!edgeOn) drawn = EllipseByGrid(ellipse, *style, view);
        if (drawn) anchor = drawn;
    }
    SetAnchor(ellipse, view, anchor);
}

}  // namespace qv
