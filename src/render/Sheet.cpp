// The sheet: clearing the paper, the millimetre grid, the border line, the five titles and
// the footer.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Numeric.h"
#include "core/Settings.h"
#include "render/Canvas.h"
#include "render/MongeDrawer.h"
#include "script/MessageIds.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// Colour values in the 0x00BBGGRR form the canvases take.
constexpr TColourValue Paper = 0xFFFFFF;
constexpr TColourValue Black = 0x000000;

// The footer names the program; message 60.
constexpr Real FooterSize = 0.25L;
// Titles keep this gap (cm) from the border line.
constexpr Real TitleGap = 0.1L;

// One line of text placed on the sheet.
struct TTitleBox {
    std::string text;
    TFontSpec font;
    int x = 0, y = 0;
    // The measured size serves both the right or centred alignment and the preview rectangle.
    TTextExtent extent;
};

int CellPixels(Real cm, Real pixelsPerCm) {
    const Real cell = RoundHalfEven(cm * pixelsPerCm);
    return cell >= 1 && cell <= 4096 ? static_cast<int>(cell) : cell > 4096 ? 4096 : 1;
}

// The titles that are not empty and, on output, the footer, each measured and placed.
std::vector<TTitleBox> TitleBoxes(TCanvas& canvas, const TProjection& projection, const TSettings& settings,
                                  const std::string& footer, bool output, Real titleDrop) {
    const TSheetState& s = projection.sheet;
    const Real ppcmX = projection.pixelsPerCmX, ppcmY = projection.pixelsPerCmY;
    const Real small = settings.Drawing.SmallTitleSize, big = settings.Drawing.BigTitleSize;
    // The right edge shared by the right-aligned titles and the footer.
    const Real right = s.paperW - s.borderRight - TitleGap;
    struct TPlace {
        Real size;
        Real x;       // left edge, or right edge when alignRight; the centre when centred
        Real top;
        int align;    // 0 left, 1 right, 2 centred
    };
    // Entries 0 … 3 are the four corners inside the border (top-left, top-right, bottom-left,
    // bottom-right); the bottom ones start one title height plus the gap above the border so their
    // cell ends at the gap. Entry 4 is the big title centred at the paper's middle, and entry 5 is
    // the footer just below the bottom border.
    const TPlace places[6] = {
        {small, s.borderLeft + TitleGap, s.borderTop + TitleGap, 0},
        {small, right, s.borderTop + TitleGap, 1},
        {small, s.borderLeft + TitleGap, s.paperH - s.borderBottom - small - TitleGap, 0},
        {small, right, s.paperH - s.borderBottom - TitleGap - small, 1},
        {big, s.paperW / 2, s.borderTop + titleDrop, 2},
        {FooterSize, right, s.paperH - s.borderBottom + TitleGap, 1},
    };
    std::vector<TTitleBox> boxes;
    for (int i = 0; i < 6; ++i) {
        // Places 0 … 4 take the sheet titles in the same order; place 5 takes the footer text.
        const std::string& text = i < 5 ? s.titles[static_cast<std::size_t>(i)] : footer;
        // The footer is placed only in output mode, never on screen.
        if (text.empty() || (i == 5 && !output)) continue;
        TTitleBox box;
        box.text = text;
        box.font.family = settings.Description.FontName;
        box.font.cellHeight = CellPixels(places[i].size, ppcmY);
        box.extent = canvas.MeasureText(text, box.font);
        const TPixel at = PaperPixel(places[i].x, places[i].top, ppcmX, ppcmY);
        // With the anchor at pixel 700 and a width of 120, a right-aligned box starts at 580; a
        // centred anchor at 400 gives 340.
        box.x = places[i].align == 0 ? at.x : places[i].align == 1 ? at.x - box.extent.width : at.x - box.extent.width / 2;
        box.y = at.y;
        boxes.push_back(std::move(box));
    }
    return boxes;
}

}  // namespace

// Takes the laid-out box's height less its top, in pixels, and divides by pixels per cm: a height
// of 30, a top of 6 and 40 px/cm give 0.6 cm.
Real TMongeDrawer::ReferenceTextDrop() {
    // A capital with both indices in the description fonts: the big title sits this far
    // below the inner margin.
    const TTextBox box = LayoutText(*m_plotter.canvas, "X^2_2", DescriptionFonts(), m_plotter.pixelsPerCmY);
    return static_cast<Real>(box.height - box.top) / m_plotter.pixelsPerCmY;
}

// Both this method and DrawTitles call TitleBoxes with the same arguments, so the rectangles
// marked in the preview here are exactly where the titles are drawn later.
void TMongeDrawer::ClearSheet(Real titleDrop) {
    TCanvas& canvas = *m_plotter.canvas;
    // The paper is white on every surface.
    canvas.Clear(Paper);
    m_preview.Reset(m_projection.SheetWidthPx(), m_projection.SheetHeightPx(), m_plotter.pixelsPerCmX,
                    m_runtime.Settings().Description.Precision);
    for (const TTitleBox& box : TitleBoxes(canvas, m_projection, m_runtime.Settings(),
                                           m_runtime.Messages().Text(TMsg::Footer), m_plotter.outputMode, titleDrop))
        m_preview.MarkRect(box.x, box.y, box.x + box.extent.width, box.y + box.extent.height, TPreviewColour::Fuchsia);
}

// Draws millimetre lines, millimetre dots, 5 mm lines and centimetre lines in that order, so each
// coarser set lies over the finer ones it crosses.
void TMongeDrawer::DrawGrid() {
    const TGridSettings& grid = m_runtime.Settings().Grid;
    const TSheetState& sheet = m_projection.sheet;
    const TPixelRect area = m_projection.SheetRegion().rect;
    const Real ppcmX = m_plotter.pixelsPerCmX, ppcmY = m_plotter.pixelsPerCmY;
    const TPenStyle penStyle = PenStyleFromLineType(sheet.borderLineType);
    // Grid pixels do not repel labels.
    m_plotter.fastDescriptions = true;

    // The model coordinates the area covers; lines stand at the multiples of 1/n inside it.
    const Real xMin = (area.left + m_projection.shiftPxX) / ppcmX - sheet.paperW / 2;
    const Real xMax = (area.right + m_projection.shiftPxX) / ppcmX - sheet.paperW / 2;
    const Real yMin = (area.top + m_projection.shiftPxY) / ppcmY - sheet.paperH / 2;
    const Real yMax = (area.bottom + m_projection.shiftPxY) / ppcmY - sheet.paperH / 2;
    // The inverse of the conversion above for the line at i/n cm: i = -105 and n = 10 on that
    // sheet give pixel 0.
    auto column = [&](long long i, int n) {
        return static_cast<int>(RoundHalfEven((static_cast<Real>(i) / n + sheet.paperW / 2) * ppcmX - m_projection.shiftPxX));
    };
    auto row = [&](long long i, int n) {
        return static_cast<int>(RoundHalfEven((static_cast<Real>(i) / n + sheet.paperH / 2) * ppcmY - m_projection.shiftPxY));
    };
    auto setPen = [&](TColour colour, int width, TPenStyle pen) {
        TDrawStyle style;
        style.colour = colour.rgb;
        style.width = width;
        style.penStyle = pen;
        m_plotter.SetPen(style, 1);
    };
    auto lines = [&](int n, TColour colour, int width) {
        setPen(colour, width, penStyle);
        // Indices run from ceil(n·min) to floor(n·max), so only multiples of 1/n cm lying inside
        // the area get a line; xMin = -10.5 with n = 10 starts at -105.
        for (auto i = static_cast<long long>(std::ceil(n * xMin)); i <= static_cast<long long>(std::floor(n * xMax)); ++i)
            m_plotter.PlotLine(column(i, n), area.top, column(i, n), area.bottom);
        for (auto i = static_cast<long long>(std::ceil(n * yMin)); i <= static_cast<long long>(std::floor(n * yMax)); ++i)
            m_plotter.PlotLine(area.left, row(i, n), area.right, row(i, n));
    };

    if (grid.L1) lines(10, grid.clL1, grid.GridWidthL1);
    if (grid.P1) {
        // The dots take the millimetre line width when those lines are drawn, else a width of 1,
        // and they are always solid.
        setPen(grid.clP1, grid.L1 ? grid.GridWidthL1 : 1, TPenStyle::Solid);
        for (auto i = static_cast<long long>(std::ceil(10 * xMin)); i <= static_cast<long long>(std::floor(10 * xMax)); ++i)
            for (auto j = static_cast<long long>(std::ceil(10 * yMin)); j <= static_cast<long long>(std::floor(10 * yMax)); ++j)
                m_plotter.Plot(column(i, 10), row(j, 10), 0);
    }
    if (grid.L5) lines(2, grid.clL5, grid.GridWidthL5);
    if (grid.L10) lines(1, grid.clL10, grid.GridWidthL10);
    // Restores the setting that was overridden for the grid.
    m_plotter.fastDescriptions = m_fastDescriptions;
}

void TMongeDrawer::DrawBorderLine() {
    const TSheetState& sheet = m_projection.sheet;
    // A zero or negative width draws no border at all.
    if (sheet.borderLineWidth <= 0) return;
    TDrawStyle style;
    style.colour = Black;
    style.width = sheet.borderLineWidth;
    style.penStyle = PenStyleFromLineType(sheet.borderLineType);
    m_plotter.SetPen(style, 1);
    const Real ppcmX = m_plotter.pixelsPerCmX, ppcmY = m_plotter.pixelsPerCmY;
    // The top-left and bottom-right corners of the inner border, in pixels.
    const TPixel a = PaperPixel(sheet.borderLeft, sheet.borderTop, ppcmX, ppcmY);
    const TPixel b = PaperPixel(sheet.paperW - sheet.borderRight, sheet.paperH - sheet.borderBottom, ppcmX, ppcmY);
    // The four sides run clockwise from the top-left corner and each one shares its ends with its
    // neighbours.
    m_plotter.PlotLine(a.x, a.y, b.x, a.y);
    m_plotter.PlotLine(b.x, a.y, b.x, b.y);
    m_plotter.PlotLine(b.x, b.y, a.x, b.y);
    m_plotter.PlotLine(a.x, b.y, a.x, a.y);
}

// Titles are drawn as measured in TitleBoxes, each with a paper-coloured background box behind its
// text.
void TMongeDrawer::DrawTitles(Real titleDrop) {
    TCanvas& canvas = *m_plotter.canvas;
    // One plain line each, over the paper colour.
    for (const TTitleBox& box : TitleBoxes(canvas, m_projection, m_runtime.Settings(),
                                           m_runtime.Messages().Text(TMsg::Footer), m_plotter.outputMode, titleDrop))
        canvas.DrawText(box.x, box.y, box.text, box.font, Black, Paper);
}

}  // namespace qv
