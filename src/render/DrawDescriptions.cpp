// Labels of objects: queued by pixel while the objects are drawn, then placed on the
// preview map and drawn after the third walk.
#include <algorithm>
#include <cmath>

#include "core/Numeric.h"
#include "geometry/Vector.h"
#include "render/LabelPlacement.h"
#include "render/MongeDrawer.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"

namespace qv {
namespace {

constexpr TColourValue Paper = 0xFFFFFF;

bool AnchorDrawn(const TAnchor& anchor) { return anchor.x != 0 || anchor.y != 0; }

}  // namespace

TLayoutFonts TMongeDrawer::DescriptionFonts() const {
    const TDescriptionSettings& d = m_runtime.Settings().Description;
    TLayoutFonts fonts;
    fonts.normal = d.FontName;
    fonts.greek = d.FontGreekName;
    fonts.size = m_printerFonts ? d.PrinterFontSize : d.FontSize;
    fonts.greekSize = m_printerFonts ? d.PrinterFontGreekSize : d.FontGreekSize;
    // FontIndexSize is how much smaller an index is than its parent (0.30: 70 per cent).
    fonts.indexScale = std::clamp<Real>(1 - d.FontIndexSize, 0.05L, 1);
    fonts.indexUpper = d.IndexUpper;
    fonts.indexLower = d.IndexLower;
    return fonts;
}

TLayoutInk TMongeDrawer::Ink() const {
    TLayoutInk ink;
    ink.colour = m_plotter.EffectiveColour(0);
    ink.paper = Paper;
    ink.contour = m_runtime.Settings().Description.FontContour;
    ink.fast = m_plotter.fastDescriptions;
    return ink;
}

void TMongeDrawer::QueueDescriptions(TDrawObject& object) {
    const int viewMode = m_projection.sheet.viewMode;
    const TObjectKind kind = object.Kind();
    // One label for two views that fall on one pixel (a point on the axis, the axis itself).
    bool describe[2] = {true, true};
    if (viewMode != 0) {
        describe[1] = false;
        object.Slot(2).flag = false;
    } else if (PointsEqual({object.anchor[0].x, object.anchor[0].y, 0}, {object.anchor[1].x, object.anchor[1].y, 0})) {
        describe[1] = false;
    }
    const int views = describe[1] ? 2 : 1;

    const bool isPlane = kind == TObjectKind::Plane, isPoint = kind == TObjectKind::Point;
    std::string height;
    if (viewMode == 2 && isPoint) {
        const TNumbersSettings& numbers = m_runtime.Settings().Numbers;
        height = FormatNumber(numbers.FmtOIL, numbers.FmtOIF, static_cast<const TPoint&>(object).position.z);
    }
    for (int view = 1; view <= 2; ++view) {
        // A view that drew nothing has no anchor and no label.
        if (!describe[view - 1] || !AnchorDrawn(object.anchor[static_cast<std::size_t>(view - 1)])) continue;
        const TDrawStyle* style = GetStyle(m_runtime.defaultStyles, object, view, 1);
        if (!style || style->hidden) continue;
        const bool flagged = style->descriptionMode == TDescribeMode::WhenFlagged && object.Slot(view).flag;
        if (!flagged && style->descriptionMode != TDescribeMode::Always) continue;

        const TAnchor& anchor = object.anchor[static_cast<std::size_t>(view - 1)];
        const bool asPoint = isPoint || object.drawnAsPoint[static_cast<std::size_t>(view - 1)];
        const TLabelParts parts =
            LabelParts(m_currentName, m_currentIndex, m_currentCount, view, views, viewMode, isPlane, isPoint, height);
        TDescription description;
        description.object = &object;
        description.x = anchor.x;
        description.y = anchor.y;
        description.text = LabelText(style->descriptionText, parts, isPlane, view);
        description.isView2 = view == 2;
        m_descriptions->Add(TDescriptionTable::Key(anchor.x, anchor.y, asPoint), std::move(description));
    }
}

void TMongeDrawer::DrawDescriptions() {
    if (!m_descriptions) return;
    const std::unique_ptr<TDescriptionTable> table = std::move(m_descriptions);
    TCanvas& canvas = *m_plotter.canvas;
    const TLayoutFonts fonts = DescriptionFonts();
    const TLayoutInk ink = Ink();
    const TPixelRect area = m_projection.SheetRegion().rect;
    const Real maxDist = m_runtime.Settings().Description.MaxDist;
    const Real ppcmX = m_plotter.pixelsPerCmX, ppcmY = m_plotter.pixelsPerCmY;

    for (const std::vector<TDescription>* entry : table->Entries()) {
        // Labels of objects drawn at one pixel merge into one: "A=B".
        const TDescription* first = nullptr;
        const TDescription* last = nullptr;
        std::string text;
        for (const TDescription& description : *entry) {
            if (!description.object->drawn) continue;
            if (first) text += "=";
            else first = &description;
            text += description.text;
            last = &description;
        }
        if (!first) continue;

        const TTextLayout layout = LayoutGlyphs(canvas, text, fonts, ppcmY);
        const TTextBox& box = layout.box;
        const auto whole = [](Real v) { return static_cast<int>(std::clamp<Real>(std::trunc(v), -1e9L, 1e9L)); };
        // Centred under the anchor with the top of the highest character on it; elevation
        // labels are raised by two thirds of their height.
        int x = whole(first->x) - box.width / 2;
        int top = whole(first->y);
        if (last->isView2) top -= 2 * box.height / 3;
        if (!ink.fast) {
            const TPixel placed = PlaceLabel(m_preview, area, x, top, box.width, box.height, maxDist, ppcmX);
            x = placed.x, top = placed.y;
        }
        m_preview.MarkRect(x, top, x + box.width, top + box.height, TPreviewColour::Fuchsia);
        if (!m_plotter.recording) DrawGlyphs(canvas, layout, ink, x, top - box.top);
        m_labels.push_back({text, x, top, box.width, box.height});
    }
}

}  // namespace qv
