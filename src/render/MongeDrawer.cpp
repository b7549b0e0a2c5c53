// The drawer's dispatch: one object in the views the view mode shows, by its class.
#include "render/MongeDrawer.h"

#include <algorithm>

#include "render/Canvas.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"

namespace qv {

// Wires the plotter to the canvas, the preview and the boundary table, then sets the starting
// resolution of 20 pixels per centimetre. SetResolution and BeginDrawing rebuild the projection
// from the runtime's sheet, and BeginDrawing also rebuilds the line patterns. DrawObject runs the
// plan and then the elevation, and DrawView sends each view to the routine for the object's kind.
// Labels are queued only after every view has set its anchor.
TMongeDrawer::TMongeDrawer(TRuntime& runtime, TCanvas& canvas, const TFillPatterns* fillPatterns)
    : m_runtime(runtime), m_fillPatterns(fillPatterns), m_projection(runtime.sheet, 20, 20) {
    m_plotter.canvas = &canvas;
    m_plotter.preview = &m_preview;
    m_plotter.boundary = &m_boundary;
    SetResolution(20, 20);
}

void TMongeDrawer::SetResolution(Real pixelsPerCmX, Real pixelsPerCmY) {
    // Out-of-range values go to the nearer bound: 0 becomes 0.01, 20 000 becomes 10 000, and 20
    // stays 20. A NaN fails both tests and becomes 0.01.
    auto clamp = [](Real r) { return r >= 0.01L && r <= 10000 ? r : r > 10000 ? Real(10000) : Real(0.01L); };
    m_plotter.pixelsPerCmX = clamp(pixelsPerCmX);
    m_plotter.pixelsPerCmY = clamp(pixelsPerCmY);
    // The projection is rebuilt so its pixel scale matches the clamped resolution.
    m_projection = TProjection(m_runtime.sheet, m_plotter.pixelsPerCmX, m_plotter.pixelsPerCmY);
}

int TMongeDrawer::SheetWidthPx() const {
    // A fresh projection of the runtime's current sheet, so the size reflects sheet changes since
    // the last pass without altering the stored projection.
    return TProjection(m_runtime.sheet, m_plotter.pixelsPerCmX, m_plotter.pixelsPerCmY).SheetWidthPx();
}

int TMongeDrawer::SheetHeightPx() const {
    return TProjection(m_runtime.sheet, m_plotter.pixelsPerCmX, m_plotter.pixelsPerCmY).SheetHeightPx();
}

void TMongeDrawer::BeginDrawing() {
    m_projection = TProjection(m_runtime.sheet, m_plotter.pixelsPerCmX, m_plotter.pixelsPerCmY);
    m_plotter.patterns = BuildPatterns(m_plotter.pixelsPerCmX);
    // The pointer refers to the vector just built, so it has to be taken again after every rebuild
    // of the patterns.
    m_plotter.pattern = &m_plotter.patterns[0];
    m_plotter.fastDescriptions = m_fastDescriptions;
    m_plotter.penDown = false;
}

int TMongeDrawer::WidthFactor() const {
    // On screen the factor is 1; in output mode it is the printer width setting, raised to at
    // least 1.
    return m_plotter.outputMode ? std::max(m_runtime.Settings().Drawing.PrinterWidth, 1) : 1;
}

TDrawStyle TMongeDrawer::PrepareStyle(const TDrawStyle& style, int view) const {
    TDrawStyle prepared = style;
    // The elevation takes the second pair of signs; the plan takes the first.
    const TViewSigns signs = m_projection.sheet.signs[view == 2 ? 1 : 0];
    for (TClipEdge& edge : prepared.clipEdges) {
        auto a = m_projection.Project(edge.a, view, signs.h, signs.v);
        auto b = m_projection.Project(edge.b, view, signs.h, signs.v);
        if (a && b) {
            edge.ax = a->x, edge.ay = a->y, edge.bx = b->x, edge.by = b->y;
        } else {
            // An edge with an end that cannot be drawn cuts nothing.
            edge.ax = edge.ay = edge.bx = edge.by = 0;
        }
    }
    return prepared;
}

void TMongeDrawer::SetupStyle(const TDrawStyle& style) {
    m_plotter.SetPen(style, WidthFactor());
    m_plotter.SetClip(&style);
}

void TMongeDrawer::DrawObject(TDrawObject& object) {
    object.drawnAsPoint = {false, false};
    // Lifting the pen keeps the first stroke of this object from joining the last stroke of the
    // one before.
    m_plotter.penDown = false;
    const bool pictureLike = object.Kind() == TObjectKind::Image || object.Kind() == TObjectKind::Label;
    for (int view = 1; view <= 2; ++view) {
        // View 2 is the last, so leaving the loop skips only the elevation.
        if (view == 2 && (m_projection.sheet.viewMode != 0 || pictureLike)) break;
        if (m_onlyView != 0 && m_onlyView != view) continue;
        // A view that draws nothing is left without an anchor, and so without a label.
        object.anchor[static_cast<std::size_t>(view - 1)] = {};
        DrawView(object, view);
    }
    // Nothing is labelled while a fill's boundary is recorded, nor outside a pass.
    if (m_descriptions && m_labelsShown && !m_suppressDescriptions) QueueDescriptions(object);
}

void TMongeDrawer::DrawView(TDrawObject& object, int view) {
    switch (object.Kind()) {
        // Each cast relies on Kind() naming the object's real class.
        case TObjectKind::Point: DrawPoint(static_cast<TPoint&>(object), view); break;
        case TObjectKind::Line: DrawLine(static_cast<TLine&>(object), view); break;
        case TObjectKind::Polyline: DrawPolyline(static_cast<TPolyline&>(object), view); break;
        case TObjectKind::Plane: DrawPlane(static_cast<TPlane&>(object), view); break;
        case TObjectKind::Circle: DrawCircle(static_cast<TCircle&>(object), view); break;
        case TObjectKind::Ellipse: DrawEllipse(static_cast<TEllipse&>(object), view); break;
        case TObjectKind::Conic: DrawConic(static_cast<TQVConicSection&>(object), view); break;
        case TObjectKind::Image: DrawPicture(static_cast<TQVImage&>(object)); break;
        case TObjectKind::Label: DrawCaption(static_cast<TQVLabel&>(object)); break;
        default: break;  // a style carrier has nothing to draw
    }
}

// A redraw is the complete pass.
void TMongeDrawer::Redraw() { DrawAll(); }

}  // namespace qv
