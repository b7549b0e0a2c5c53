// Points, lines, polylines and plane traces: clipped to the region of each style and
// drawn through the plotter.
#include <cmath>
#include <limits>

#include "core/Numeric.h"
#include "geometry/Plane.h"
#include "geometry/Vector.h"
#include "render/MongeDrawer.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// The part of the line (u, v) + t (du, dv) inside [box]: a segment keeps 0 <= t <= 1, a
// half-line t >= 0, a full line any t (Liang and Barsky's clipping by parameter).
struct TClipRange {
    Real t0, t1;
};

std::optional<TClipRange> ClipToBox(Real u, Real v, Real du, Real dv, const TModelBox& box, int kind) {
    constexpr Real Infinity = std::numeric_limits<Real>::infinity();
    Real t0 = kind == 2 ? -Infinity : 0;
    Real t1 = kind == 0 ? 1 : Infinity;
    // Keeps the t with p * t <= q.
    auto edge = [&](Real p, Real q) {
        if (p == 0) return q >= 0;
        const Real r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            if (r > t0) t0 = r;
        } else {
            if (r < t0) return false;
            if (r < t1) t1 = r;
        }
        return true;
    };
    if (!edge(-du, u - box.uMin) || !edge(du, box.uMax - u) || !edge(-dv, v - box.vMin) ||
        !edge(dv, box.vMax - v))
        return std::nullopt;
    if (!(t0 <= t1) || std::isinf(t0) || std::isinf(t1)) return std::nullopt;
    return TClipRange{t0, t1};
}

// Whether [x] can be drawn: a number below the Undefined marker.
bool Drawable(Real x) { return std::fabs(x) < Undefined; }

}  // namespace

void TMongeDrawer::DrawPoint(TPoint& point, int view) {
    const TVec3& p = point.position;
    const TViewSigns signs = m_projection.sheet.signs[view - 1];
    for (int index = 1; index <= point.Slot(view).styleCount; ++index) {
        const TDrawStyle* style = GetStyle(m_runtime.defaultStyles, point, view, index);
        if (!style || style->hidden) continue;
        const TViewRegion region = m_projection.ViewRegion(style->region, view, signs.h, signs.v);
        if (!region.box.Contains(p.x, Coord(p, view))) continue;
        auto pixel = m_projection.Project(p, view, signs.h, signs.v);
        if (!pixel) continue;
        point.drawn = 1;
        m_plotter.SetPen(*style, 1);
        m_preview.Mark(pixel->x, pixel->y, TPreviewColour::Red);
        if (!m_suppressSymbols && !m_plotter.recording)
            m_plotter.DrawPointSymbol(style->pointType, pixel->x, pixel->y, style->pointSize);
        point.anchor[view - 1] = {static_cast<Real>(pixel->x), static_cast<Real>(pixel->y)};
    }
}

std::optional<TPixel> TMongeDrawer::DrawLineWithStyle(const TDrawStyle& baseStyle, const TVec3& p1, const TVec3& p2,
                                                      int kind, int view, bool& asPoint,
                                                      std::array<TPixel, 2>* ends) {
    const Real u1 = p1.x, v1 = Coord(p1, view), u2 = p2.x, v2 = Coord(p2, view);
    if (!Drawable(u1) || !Drawable(v1) || !Drawable(u2) || !Drawable(v2)) return std::nullopt;
    const TViewSigns signs = m_projection.sheet.signs[view - 1];
    const TViewRegion region = m_projection.ViewRegion(baseStyle.region, view, signs.h, signs.v);
    const Real du = u2 - u1, dv = v2 - v1;

    TVec3 a = p1, b = p1;
    if (Eq(du, 0) && Eq(dv, 0)) {
        // Seen end-on: the line is one point of the view.
        if (!region.box.Contains(u1, v1)) return std::nullopt;
    } else {
        auto range = ClipToBox(u1, v1, du, dv, region.box, kind);
        if (!range) return std::nullopt;
        const TVec3 d = VecSub(p2, p1);
        a = VecAdd(p1, VecScale(d, range->t0));
        b = VecAdd(p1, VecScale(d, range->t1));
    }
    auto pa = m_projection.Project(a, view, signs.h, signs.v);
    auto pb = m_projection.Project(b, view, signs.h, signs.v);
    if (!pa || !pb) return std::nullopt;

    const TDrawStyle style = PrepareStyle(baseStyle, view);
    SetupStyle(style);
    if (*pa == *pb) {
        if (!m_plotter.recording) m_plotter.DrawPointSymbol(style.pointType, pa->x, pa->y, style.pointSize);
        asPoint = true;
    } else {
        m_plotter.PlotLine(pa->x, pa->y, pb->x, pb->y);
    }
    m_plotter.SetClip(nullptr);
    if (ends) *ends = {*pa, *pb};
    // The plan labels the lower end, the elevation the upper one.
    if (view == 1) return pa->y >= pb->y ? *pa : *pb;
    return pa->y <= pb->y ? *pa : *pb;
}

void TMongeDrawer::DrawLineStyles(TDrawObject& owner, const TVec3& p1, const TVec3& p2, int kind, int view,
                                  bool setAnchor) {
    for (int index = 1; index <= owner.Slot(view).styleCount; ++index) {
        const TDrawStyle* style = GetStyle(m_runtime.defaultStyles, owner, view, index);
        if (!style || style->hidden) continue;
        bool asPoint = false;
        auto anchor = DrawLineWithStyle(*style, p1, p2, kind, view, asPoint);
        if (!anchor) continue;
        if (asPoint) owner.drawnAsPoint[view - 1] = true;
        if (setAnchor) owner.anchor[view - 1] = {static_cast<Real>(anchor->x), static_cast<Real>(anchor->y)};
    }
}

void TMongeDrawer::DrawLine(TLine& line, int view) {
    // A line in a plane of projection is described only where it shows in true shape.
    if (view == 1 && LineInPlane(line.p1, line.p2, HorizontalPlane)) line.Slot(2).flag = false;
    if (view == 2 && LineInPlane(line.p1, line.p2, FrontalPlane)) line.Slot(1).flag = false;
    line.drawn = 1;
    DrawLineStyles(line, line.p1, line.p2, static_cast<int>(line.lineKind), view, true);
}

void TMongeDrawer::DrawPolyline(TPolyline& polyline, int view) {
    polyline.drawn = 1;
    for (std::size_t i = 1; i < polyline.vertices.size(); ++i)
        DrawLineStyles(polyline, polyline.vertices[i - 1], polyline.vertices[i], 0, view, i == 1);
}

void TMongeDrawer::DrawPlane(TPlane& plane, int view) {
    plane.drawn = 1;
    const TPlaneCoef& q = plane.coef;
    // The trace in pi (z = 0) for the plan, in nu (y = 0) for the elevation.
    TVec3 p1, p2;
    bool exists = true;
    if (!Eq(q.a, 0)) {
        if (view == 1) p1 = {(-q.d) / q.a, 0, 0}, p2 = {(-q.b - q.d) / q.a, 1, 0};
        else p1 = {(-q.d) / q.a, 0, 0}, p2 = {(q.c - q.d) / q.a, 0, -1};
    } else if (view == 1) {
        exists = !Eq(q.b, 0);
        if (exists) p1 = {-1, (q.a - q.d) / q.b, 0}, p2 = {1, (-q.a - q.d) / q.b, 0};
    } else {
        exists = !Eq(q.c, 0);
        if (exists) p1 = {-1, 0, (q.a - q.d) / q.c}, p2 = {1, 0, (-q.a - q.d) / q.c};
    }

    std::optional<TPixel> anchor;
    const TDrawStyle* traceStyle = GetStyle(m_runtime.defaultStyles, plane, view, 1);
    if (exists && traceStyle && !traceStyle->hidden) {
        // The trace is a line of the plane's first style, drawn once per visible style.
        const TDrawStyle first = *traceStyle;
        for (int index = 1; index <= plane.Slot(view).styleCount; ++index) {
            const TDrawStyle* style = GetStyle(m_runtime.defaultStyles, plane, view, index);
            if (!style || style->hidden) continue;
            bool asPoint = false;
            if (auto drawn = DrawLineWithStyle(first, p1, p2, 2, view, asPoint)) anchor = drawn;
        }
    }
    if (anchor) {
        plane.anchor[view - 1] = {static_cast<Real>(anchor->x), static_cast<Real>(anchor->y)};
    } else {
        plane.anchor[view - 1] = {};
        plane.Slot(view).flag = false;
    }
}

}  // namespace qv
