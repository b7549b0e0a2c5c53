// Objects placed on the sheet rather than drawn as lines: pictures, captions and fills.
#include <algorithm>

#include "core/Numeric.h"
#include "render/Canvas.h"
#include "render/LabelPlacement.h"
#include "render/MongeDrawer.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// Groups inside a fill's boundary are followed this deep at most (a group may hold itself).
constexpr int MaxBoundaryDepth = 32;

// Flattens [list] into the drawable objects it holds, in list order; groups with items are opened
// recursively, each level one deeper. A group met at depth 32 is not opened, so a group holding
// itself ends after that many levels. An object listed twice is collected twice, and anything that
// is neither drawable nor a group with items is dropped.
void CollectDrawables(const TQVS& list, std::vector<TDrawObject*>& out, int depth) {
    for (TQVObject* object : list) {
        if (TDrawObject* drawable = object->AsDrawable()) {
            out.push_back(drawable);
        } else if (auto* group = ObjectCast<TQVQVS>(object); group && group->Items() && depth < MaxBoundaryDepth) {
            CollectDrawables(*group->Items(), out, depth + 1);
        }
    }
}

}  // namespace

// PlaceLabel is given the preview, the sheet region's rectangle, the larger paper side and the
// horizontal resolution; callers take the returned pixel as the rectangle's new top-left corner,
// keeping its size.
TPixel TMongeDrawer::PlaceRect(int x, int y, int width, int height) const {
    const TSheetState& sheet = m_projection.sheet;
    return PlaceLabel(m_preview, m_projection.SheetRegion().rect, x, y, width, height,
                      std::max(sheet.paperW, sheet.paperH), m_plotter.pixelsPerCmX);
}

// Both corners are projected in the plan with the plan's signs. If either cannot be projected,
// nothing is drawn and drawn stays unset.
void TMongeDrawer::DrawPicture(TQVImage& image) {
    const TViewSigns signs = m_projection.sheet.signs[0];
    auto a = m_projection.Project(image.a, 1, signs.h, signs.v);
    auto b = m_projection.Project(image.b, 1, signs.h, signs.v);
    if (!a || !b) return;
    image.drawn = 1;
    // The two corners may come in any order; for example a = (50, 80) and b = (20, 30) give left
    // 20, top 30, width 30 and height 50.
    int left = std::min(a->x, b->x), top = std::min(a->y, b->y);
    const int width = std::abs(a->x - b->x), height = std::abs(a->y - b->y);
    if (image.flag) {
        const TPixel placed = PlaceRect(left, top, width, height);
        left = placed.x, top = placed.y;
    }
    // While the plotter records a fill boundary, the picture is not painted, but the preview still
    // gets its rectangle.
    if (image.picture && !m_plotter.recording)
        m_plotter.canvas->DrawPicture(*image.picture, left, top, left + width, top + height);
    m_preview.MarkRect(left, top, left + width, top + height, TPreviewColour::Black);
    // The anchor is the bottom-left corner of the placed box.
    image.anchor[0] = {static_cast<Real>(left), static_cast<Real>(top + height)};
}

TLayoutFonts TMongeDrawer::CaptionFonts(const TQVLabel& label) const {
    TLayoutFonts fonts = DescriptionFonts();
    // A caption without fonts of its own is written in the description fonts.
    if (!label.fontName.empty()) fonts.normal = label.fontName;
    if (!label.greekFontName.empty()) fonts.greek = label.greekFontName;
    fonts.size = label.size;
    // A greek size of zero or less falls back to the normal size.
    fonts.greekSize = label.greekSize > 0 ? label.greekSize : label.size;
    return fonts;
}

// The layout is measured with the vertical resolution, but its pixel width is turned into
// centimetres with the horizontal one; 240 pixels at 40 pixels per cm give 6 cm.
Real TMongeDrawer::CaptionWidth(const TQVLabel& caption) const {
    const TTextBox box = LayoutText(*m_plotter.canvas, caption.text, CaptionFonts(caption), m_plotter.pixelsPerCmY);
    return static_cast<Real>(box.width) / m_plotter.pixelsPerCmX;
}

void TMongeDrawer::DrawCaption(TQVLabel& label) {
    const TViewSigns signs = m_projection.sheet.signs[0];
    auto pixel = m_projection.Project(label.position, 1, signs.h, signs.v);
    if (!pixel) return;
    label.drawn = 1;
    const TLayoutFonts fonts = CaptionFonts(label);
    TCanvas& canvas = *m_plotter.canvas;
    const TTextLayout layout = LayoutGlyphs(canvas, label.text, fonts, m_plotter.pixelsPerCmY);
    const TTextBox& box = layout.box;
    // The text's left edge and its top sit at the anchor.
    TPixel at = *pixel;
    if (label.flag) at = PlaceRect(at.x, at.y, box.width, box.height);
    m_preview.MarkRect(at.x, at.y, at.x + box.width, at.y + box.height, TPreviewColour::Black);
    const TLayoutInk ink = Ink();
    // Passing at.y - box.top moves the glyph origin so that the box's top edge falls on at.y.
    if (!m_plotter.recording) DrawGlyphs(canvas, layout, ink, at.x, at.y - box.top);
    label.anchor[0] = {static_cast<Real>(at.x), static_cast<Real>(at.y)};
}

void TMongeDrawer::DrawFill(TFillArea& fill) {
    const int width = m_projection.SheetWidthPx(), height = m_projection.SheetHeightPx();
    // A view other than 1 or 2 means the fill may be seeded in both views.
    const int onlyView = fill.view == 1 || fill.view == 2 ? fill.view : 0;
    TQVS* boundary = fill.Boundary();
    // Pixels left from an earlier fill would act as walls, so the boundary store is emptied before
    // anything is recorded.
    m_boundary.Clear();
    if (boundary && !boundary->Empty()) {
        // The boundary is drawn without painting: its pixels are recorded, every line solid
        // and thin for "vypln", so that a dashed boundary still closes.
        m_plotter.recording = true;
        m_suppressDescriptions = true;
        m_plotter.colourOverride = true;
        m_plotter.overrideColour = fill.colour;
        m_plotter.solidThin = fill.flag != 0;
        // These settings hold only while the boundary is drawn and are reset below, so the fill
        // and later drawing paint normally.
        m_onlyView = onlyView;
        std::vector<TDrawObject*> objects;
        CollectDrawables(*boundary, objects, 0);
        for (TDrawObject* object : objects) {
            DrawObject(*object);
            // Boundary objects count towards m_objectsDrawn like any other drawing.
            ++m_objectsDrawn;
        }
        // The frame of the drawing area closes every boundary.
        TDrawStyle frame;
        frame.width = 1;
        m_plotter.SetPen(frame, 1);
        const TPixelRect r = m_projection.SheetRegion().rect;
        m_plotter.PlotLine(r.left, r.top, r.right, r.top);
        m_plotter.PlotLine(r.right, r.top, r.right, r.bottom);
        m_plotter.PlotLine(r.right, r.bottom, r.left, r.bottom);
        m_plotter.PlotLine(r.left, r.bottom, r.left, r.top);
        m_plotter.recording = false;
        m_suppressDescriptions = false;
        m_plotter.colourOverride = false;
        m_plotter.solidThin = false;
        m_onlyView = 0;
    }
    // Sorting happens once, after every boundary pixel including the frame is in, and before any
    // fill reads the store.
    m_boundary.Sort();

    const TMonoBitmap* pattern = nullptr;
    if (m_fillPatterns) {
        // Patterns come from the printer table in output mode, otherwise from the screen table.
        // fill.number counts from 1, so a number of 0, or 3 with two patterns, leaves pattern
        // null.
        const auto& table = m_plotter.outputMode ? m_fillPatterns->printer : m_fillPatterns->screen;
        if (fill.number >= 1 && static_cast<std::size_t>(fill.number) <= table.size())
            pattern = &table[static_cast<std::size_t>(fill.number) - 1];
    }
    const TColourValue colour = m_plotter.EffectiveColour(fill.colour);
    for (int view = 1; view <= 2; ++view) {
        if (onlyView != 0 && onlyView != view) continue;
        // The elevation is filled only when viewMode is 0.
        if (view == 2 && m_projection.sheet.viewMode != 0) continue;
        const TViewSigns signs = m_projection.sheet.signs[view - 1];
        // A seed that cannot be projected in a view gives no fill there.
        if (auto seed = m_projection.Project(fill.seed, view, signs.h, signs.v))
            SpanFill(*m_plotter.canvas, m_boundary, width, height, seed->x, seed->y, colour, pattern);
    }
    m_boundary.Clear();
}

}  // namespace qv
