// A canvas on any Qt paint device: pixels become unit squares, pen lines run through pixel
// centres, the continuous pen becomes polylines and labels stay text.
#include "render/PainterCanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <tuple>

#include "render/MetafilePicture.h"
#include "render/PictureLoader.h"
#include "render/RasterCanvas.h"

namespace qv {
namespace {

QColor ColourOf(TColourValue colour) { return QColor::fromRgb(ToArgb(colour)); }

// The centre of pixel ([x], [y]).
QPointF Centre(int x, int y) { return {x + 0.5, y + 0.5}; }

// Any strict order of fonts, to draw the texts of one font together.
bool FontOrder(const TFontSpec& a, const TFontSpec& b) {
    return std::tie(a.family, a.cellHeight, a.bold, a.italic, a.underline) <
           std::tie(b.family, b.cellHeight, b.bold, b.italic, b.underline);
}

}  // namespace

TPainterCanvas::TPainterCanvas(QPaintDevice& device, int width, int height, double scale)
    : m_fonts(&device), m_width(std::max(width, 1)), m_height(std::max(height, 1)) {
    if (!m_painter.begin(&device)) return;
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter.scale(scale, scale);
    m_painter.setClipRect(QRectF(0, 0, m_width, m_height));
}

TPainterCanvas::~TPainterCanvas() {
    if (m_painter.isActive()) m_painter.end();
}

bool TPainterCanvas::Finish() {
    if (!m_painter.isActive()) return false;
    Flush();
    return m_painter.end();
}

void TPainterCanvas::Flush() {
    FlushPath();
    FlushRun();
    FlushText();
}

void TPainterCanvas::FlushText() {
    if (m_texts.Empty()) return;
    // A vector file starts a new style group at every change of font or colour, and ink of
    // one colour looks the same whatever order it is laid in: so each stretch of halos of
    // one colour is drawn in one call, and each stretch of texts of one colour is drawn font
    // by font. Every halo still comes first, so that none covers the ink of a label.
    const auto& halos = m_texts.Halos();
    std::vector<QRectF> boxes;
    for (size_t first = 0; first < halos.size();) {
        boxes.clear();
        size_t last = first;
        for (; last < halos.size() && halos[last].colour == halos[first].colour; ++last) boxes.push_back(halos[last].box);
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(ColourOf(halos[first].colour));
        m_painter.drawRects(boxes.data(), static_cast<int>(boxes.size()));
        first = last;
    }
    m_painter.setBrush(Qt::NoBrush);
    const auto& runs = m_texts.Runs();
    std::vector<size_t> order(runs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (size_t first = 0; first < runs.size();) {
        size_t last = first;
        while (last < runs.size() && runs[last].colour == runs[first].colour) ++last;
        std::stable_sort(order.begin() + first, order.begin() + last, [&](size_t a, size_t b) {
            return FontOrder(runs[a].font, runs[b].font);
        });
        first = last;
    }
    const TFontSpec* font = nullptr;
    for (const size_t i : order) {
        const TTextBatch::TRun& run = runs[i];
        const TTextExtent extent = m_fonts.Measure(run.text, run.font);
        if (!font || !(*font == run.font)) m_painter.setFont(m_fonts.Font(run.font));
        font = &run.font;
        m_painter.setPen(ColourOf(run.colour));
        m_painter.drawText(QPointF(run.x, run.y + extent.ascent), QString::fromStdString(run.text));
    }
    m_texts.Clear();
}

void TPainterCanvas::SetPen(TColourValue colour, int width) {
    // Thin lines keep their ends as a pixel line does; thick ones get round ends.
    const int w = std::max(width, 1);
    m_painter.setPen(QPen(ColourOf(colour), w, Qt::SolidLine, w <= 1 ? Qt::SquareCap : Qt::RoundCap, Qt::RoundJoin));
    m_painter.setBrush(Qt::NoBrush);
}

void TPainterCanvas::FlushPath() {
    if (m_lines.isEmpty()) return;
    SetPen(m_linesColour, m_linesWidth);
    m_painter.drawPath(m_lines);
    m_lines.clear();
    m_end.reset();
}

void TPainterCanvas::AddLine(QPointF from, QPointF to, TColourValue colour, int width) {
    FlushRun();
    FlushText();
    if (!m_lines.isEmpty() && (colour != m_linesColour || width != m_linesWidth)) FlushPath();
    m_linesColour = colour, m_linesWidth = width;
    // A line of zero length stays in the path: its caps make it a dot.
    if (!m_end || *m_end != from) m_lines.moveTo(from);
    m_lines.lineTo(to);
    m_end = to;
}

void TPainterCanvas::FlushRun() {
    if (!m_run.active) return;
    m_run.active = false;
    m_painter.fillRect(QRectF(m_run.left, m_run.y, m_run.right - m_run.left + 1, 1), ColourOf(m_run.colour));
}

void TPainterCanvas::Clear(TColourValue colour) {
    Flush();
    m_painter.fillRect(QRectF(0, 0, m_width, m_height), ColourOf(colour));
}

void TPainterCanvas::SetPixel(int x, int y, TColourValue colour) {
    FlushPath();
    FlushText();
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    if (m_run.Extend(x, y, colour)) return;
    FlushRun();
    m_run.Start(x, y, colour);
}

void TPainterCanvas::FillRect(int left, int top, int right, int bottom, TColourValue colour) {
    Flush();
    if (left >= right || top >= bottom) return;
    m_painter.fillRect(QRectF(left, top, right - left, bottom - top), ColourOf(colour));
}

void TPainterCanvas::Line(int x1, int y1, int x2, int y2, TColourValue colour, int width) {
    AddLine(Centre(x1, y1), Centre(x2, y2), colour, width);
    m_penX = x2, m_penY = y2;
}

void TPainterCanvas::Ellipse(int left, int top, int right, int bottom, TColourValue pen,
                             std::optional<TColourValue> fill) {
    Flush();
    m_painter.setPen(QPen(ColourOf(pen), 1));
    m_painter.setBrush(fill ? QBrush(ColourOf(*fill)) : QBrush(Qt::NoBrush));
    m_painter.drawEllipse(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
    m_painter.setBrush(Qt::NoBrush);
}

void TPainterCanvas::DrawPicture(const TPicture& picture, int left, int top, int right, int bottom) {
    Flush();
    if (right <= left || bottom <= top) return;
    if (const auto* raster = dynamic_cast<const TRasterPicture*>(&picture); raster && !raster->Image().isNull()) {
        m_painter.drawImage(QRectF(left, top, right - left, bottom - top), raster->Image());
    } else if (const auto* meta = dynamic_cast<const TMetafilePicture*>(&picture)) {
        m_painter.save();
        PaintMetafile(*meta, m_painter, left, top, right, bottom);
        m_painter.restore();
    }
}

TTextExtent TPainterCanvas::MeasureText(const std::string& text, const TFontSpec& font) {
    return m_fonts.Measure(text, font);
}

void TPainterCanvas::DrawText(int x, int y, const std::string& text, const TFontSpec& font, TColourValue colour,
                              std::optional<TColourValue> background) {
    Flush();
    if (text.empty()) return;
    const TTextExtent extent = m_fonts.Measure(text, font);
    if (background) m_painter.fillRect(QRectF(x, y, extent.width, extent.height), ColourOf(*background));
    m_painter.setFont(m_fonts.Font(font));
    m_painter.setPen(ColourOf(colour));
    m_painter.drawText(QPointF(x, y + extent.ascent), QString::fromStdString(text));
}

void TPainterCanvas::DrawHaloText(int x, int y, const std::string& text, const TFontSpec& font, TColourValue colour,
                                  TColourValue halo, int contour) {
    FlushPath();
    FlushRun();
    if (text.empty()) return;
    m_texts.Add(x, y, text, font, m_fonts.Measure(text, font), colour, halo, contour);
}

bool TPainterCanvas::HasGlyph(const std::string& text, const TFontSpec& font) { return m_fonts.HasGlyph(text, font); }

void TPainterCanvas::MoveTo(int x, int y) { m_penX = x, m_penY = y; }

void TPainterCanvas::LineTo(int x, int y, TColourValue colour, int width) {
    AddLine(Centre(m_penX, m_penY), Centre(x, y), colour, width);
    m_penX = x, m_penY = y;
}

}  // namespace qv
