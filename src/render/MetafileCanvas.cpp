// The metafile canvases' common part: drawing calls turned into pens, brushes, fonts and
// shapes, with repeated selections left out and neighbouring pixels joined into runs.
#include "render/MetafileCanvas.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

#include "render/PictureLoader.h"

namespace qv {
namespace {

// Pictures are stored no larger than the box they fill (pixels of the sheet), and never
// larger than this many pixels.
constexpr long long MaxStoredPicturePixels = 16LL * 1024 * 1024;

// Rounds each coordinate half away from zero and clamps it to ±1e9 so that a point stretched far
// off the sheet still fits in an int. For example, (2.5, -1e12) becomes (3, -1000000000).
QPoint Rounded(const QPointF& p) {
    auto clamp = [](double v) { return static_cast<int>(std::clamp(std::lround(v), -1000000000L, 1000000000L)); };
    return {clamp(p.x()), clamp(p.y())};
}

// A pen width or cell height in whole pixels: it is clamped to 0..4096, rounded, then raised to at
// least 1. For example, 0.3 gives 1, 2.5 gives 3 and 9000 gives 4096.
int WidthOf(double width) { return std::max(1, static_cast<int>(std::lround(std::clamp(width, 0.0, 4096.0)))); }

}  // namespace

// The backend fills [failure] itself. Enhanced picks the EMF writer and every other kind the WMF
// writer.
std::unique_ptr<TMetafileCanvas> TMetafileCanvas::Open(TMetafileKind kind, const std::string& path, int width,
                                                       int height, double paperW, double paperH,
                                                       std::string& failure) {
    return kind == TMetafileKind::Enhanced ? OpenEmfCanvas(path, width, height, paperW, paperH, failure)
                                           : OpenWmfCanvas(path, width, height, paperW, paperH, failure);
}

// Sizes below 1 become 1, so FillRect's clipping always has a sheet to clip to. The 1x1 image is
// only a paint device for font metrics. It is declared before m_fonts, so it exists when m_fonts
// takes its address.
TMetafileCanvas::TMetafileCanvas(int width, int height)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_measureDevice(1, 1, QImage::Format_RGB32),
      m_fonts(&m_measureDevice) {}

TMetafileCanvas::~TMetafileCanvas() = default;

// A second call writes nothing and returns the same result. Flush must run before m_finished is
// set: the pending path, run and halos go out through FillRect, which draws nothing once finished.
// Fail keeps only the first reason, so an earlier failure hides the one from WriteEnd.
std::string TMetafileCanvas::Finish() {
    if (m_finished) return m_failure;
    Flush();
    m_finished = true;
    const std::string end = WriteEnd();
    if (!end.empty()) Fail(end);
    return m_failure;
}

// A pen record is written only when it differs from the last one written. m_pen starts empty, so
// the first call always writes one.
void TMetafileCanvas::UsePen(const TPen& pen) {
    if (m_pen && *m_pen == pen) return;
    WritePen(pen);
    m_pen = pen;
}

// Brushes follow the same rule as UsePen: a record only on change, and always on the first call.
void TMetafileCanvas::UseBrush(const TBrush& brush) {
    if (m_brush && *m_brush == brush) return;
    WriteBrush(brush);
    m_brush = brush;
}

// Pending work is written in this order: the continuous pen, then the pixel run, then the halo
// labels.
void TMetafileCanvas::Flush() {
    FlushPath();
    FlushRun();
    FlushText();
}

// std::exchange empties the batch before anything is drawn. Each FillRect below calls FlushText
// again, and the emptied batch stops that call from replaying the same labels. Halo boxes have
// inclusive right and bottom edges, so +1 turns them into FillRect's exclusive ones.
void TMetafileCanvas::FlushText() {
    if (m_texts.Empty()) return;
    const TTextBatch batch = std::exchange(m_texts, {});
    // Every halo first, so that no halo covers the ink of a label drawn before it.
    for (const TTextBatch::THalo& halo : batch.Halos())
        FillRect(halo.box.left(), halo.box.top(), halo.box.right() + 1, halo.box.bottom() + 1, halo.colour);
    for (const TTextBatch::TRun& run : batch.Runs()) Text(run.x, run.y, run.text, run.font, run.colour);
}

// The path is taken out before drawing because FillRect calls FlushPath. A path of one point, from
// a LineTo back to its start, becomes a w x w square around it. For example, w = 3 at (10,10)
// fills x and y from 9 to 11.
void TMetafileCanvas::FlushPath() {
    if (m_path.isEmpty()) return;
    const QPolygon path = std::exchange(m_path, {});
    if (path.size() == 1) {
        const int w = std::max(m_pathWidth, 1);
        FillRect(path[0].x() - w / 2, path[0].y() - w / 2, path[0].x() - w / 2 + w, path[0].y() - w / 2 + w,
                 m_pathColour);
        return;
    }
    UsePen({false, m_pathColour, std::max(m_pathWidth, 1)});
    // No brush: some players fill a polyline that comes back to its start.
    UseBrush({});
    WritePolyline(path);
}

// active is cleared first because FillRect would otherwise flush this same run again. The run
// spans left..right inclusive on the single row y.
void TMetafileCanvas::FlushRun() {
    if (!m_run.active) return;
    m_run.active = false;
    FillRect(m_run.left, m_run.y, m_run.right + 1, m_run.y + 1, m_run.colour);
}

void TMetafileCanvas::Clear(TColourValue colour) {
    Flush();
    FillRect(0, 0, m_width, m_height, colour);
}

// The path and texts are flushed so that they stay under or over the pixels in drawing order. The
// run itself is kept open. Pixels off the sheet, or after Finish, are ignored without ending the
// run. A pixel that does not extend the run writes it and starts a new one.
void TMetafileCanvas::SetPixel(int x, int y, TColourValue colour) {
    FlushPath();
    FlushText();
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_finished) return;
    if (m_run.Extend(x, y, colour)) return;
    FlushRun();
    m_run.Start(x, y, colour);
}

// [right] and [bottom] are exclusive, and the box is clipped to the sheet. For example, (-5, 0, 3,
// 2) becomes 0..3 x 0..2 and is written as the inclusive rectangle (0,0)-(2,1). A box that is
// empty after clipping writes nothing.
void TMetafileCanvas::FillRect(int left, int top, int right, int bottom, TColourValue colour) {
    FlushPath();
    if (m_run.active) FlushRun();
    FlushText();
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, m_width), bottom = std::min(bottom, m_height);
    if (left >= right || top >= bottom || m_finished || Failed()) return;
    // The outline in the fill colour covers the last column and row exactly, whatever the
    // player's rule for a rectangle's right and bottom edges.
    UsePen({false, colour, 1});
    UseBrush({false, colour});
    WriteRectangle(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

// Everything pending is flushed first, so earlier drawing comes before this line in the file. The
// line is a two-point polyline with no brush.
void TMetafileCanvas::Line(int x1, int y1, int x2, int y2, TColourValue colour, int width) {
    Flush();
    if (m_finished || Failed()) return;
    UsePen({false, colour, std::max(width, 1)});
    UseBrush({});
    QPolygon line;
    line << QPoint(x1, y1) << QPoint(x2, y2);
    WritePolyline(line);
}

// [right] and [bottom] are exclusive, as in FillRect. The pen is 1 pixel wide, and there is a null
// brush when no fill is given.
void TMetafileCanvas::Ellipse(int left, int top, int right, int bottom, TColourValue pen,
                              std::optional<TColourValue> fill) {
    Flush();
    if (m_finished || Failed()) return;
    UsePen({false, pen, 1});
    UseBrush(fill ? TBrush{false, *fill} : TBrush{});
    WriteEllipse(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

// Metafile pictures are played back as shapes through this canvas's own Shape methods, so they
// stay vector records. Raster pictures become one stretched image. Any other picture type, or a
// null image, draws nothing.
void TMetafileCanvas::DrawPicture(const TPicture& picture, int left, int top, int right, int bottom) {
    Flush();
    if (m_finished || Failed() || right <= left || bottom <= top) return;
    if (const auto* meta = dynamic_cast<const TMetafilePicture*>(&picture)) {
        PlayMetafile(*meta, *this, left, top, right, bottom);
        return;
    }
    const auto* raster = dynamic_cast<const TRasterPicture*>(&picture);
    if (!raster || raster->Image().isNull()) return;
    QImage image = raster->Image();
    // A picture shown smaller than it is keeps only the pixels that show.
    QSize stored = image.size().boundedTo(QSize(right - left, bottom - top));
    while (static_cast<long long>(stored.width()) * stored.height() > MaxStoredPicturePixels)
        stored = QSize(std::max(1, stored.width() / 2), std::max(1, stored.height() / 2));
    if (stored != image.size())
        image = image.scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    WriteImage(image.convertToFormat(QImage::Format_RGB32), QRect(left, top, right - left, bottom - top));
}

// The same TCellFonts serves Text, so measured widths match what is written.
TTextExtent TMetafileCanvas::MeasureText(const std::string& text, const TFontSpec& font) {
    return m_fonts.Measure(text, font);
}

// The file names the family Qt actually resolved, not the requested one. The font and text colour
// records are written only when they change, as with pens.
void TMetafileCanvas::Text(int x, int y, const std::string& text, const TFontSpec& wanted, TColourValue colour) {
    const QFont& font = m_fonts.Font(wanted);
    const TFileFont fileFont{QFontInfo(font).family().toStdString(), std::clamp(wanted.cellHeight, 1, 4096), wanted.bold,
                             wanted.italic, wanted.underline};
    if (!m_font || !(*m_font == fileFont)) {
        WriteFont(fileFont);
        m_font = fileFont;
    }
    if (!m_textColour || *m_textColour != colour) {
        WriteTextColour(colour);
        m_textColour = colour;
    }
    // The advance of every character as the layout measured it, so that a player lays the
    // text out as wide as the drawer placed it.
    const QString string = QString::fromStdString(text);
    QFontMetricsF metrics(font, &m_measureDevice);
    std::vector<int> advances;
    advances.reserve(static_cast<std::size_t>(string.size()));
    long previous = 0;
    // Each advance is the rounded width of the prefix so far minus the previous rounded prefix, so
    // rounding errors do not add up. For example, prefix widths 6.4, 12.8 and 19.2 round to 6, 13
    // and 19, giving advances 6, 7 and 6 that sum to the whole width. There is one advance per
    // UTF-16 unit.
    for (qsizetype i = 1; i <= string.size(); ++i) {
        const long end = std::lround(metrics.horizontalAdvance(string.left(i)));
        advances.push_back(static_cast<int>(end - previous));
        previous = end;
    }
    WriteText(x, y, string, advances);
}

void TMetafileCanvas::DrawText(int x, int y, const std::string& text, const TFontSpec& font, TColourValue colour,
                               std::optional<TColourValue> background) {
    Flush();
    if (text.empty() || m_finished || Failed()) return;
    // The background box is the measured extent placed at ([x], [y]).
    if (background) {
        const TTextExtent extent = m_fonts.Measure(text, font);
        FillRect(x, y, x + extent.width, y + extent.height, *background);
    }
    Text(x, y, text, font, colour);
}

// Texts are not flushed here, so labels pile up in the batch and all their halos are drawn before
// any of their texts. Only the path and the pixel run are written, keeping earlier drawing
// underneath.
void TMetafileCanvas::DrawHaloText(int x, int y, const std::string& text, const TFontSpec& font,
                                   TColourValue colour, TColourValue halo, int contour) {
    FlushPath();
    FlushRun();
    if (text.empty() || m_finished || Failed()) return;
    m_texts.Add(x, y, text, font, m_fonts.Measure(text, font), colour, halo, contour);
}

bool TMetafileCanvas::HasGlyph(const std::string& text, const TFontSpec& font) { return m_fonts.HasGlyph(text, font); }

// Ends the current path. The stored position becomes the start of the next LineTo's path.
void TMetafileCanvas::MoveTo(int x, int y) {
    FlushPath();
    m_penX = x, m_penY = y;
}

void TMetafileCanvas::LineTo(int x, int y, TColourValue colour, int width) {
    FlushRun();
    FlushText();
    if (m_finished || Failed()) return;
    // A change of colour or width writes the path so far and restarts it at its last point, so the
    // joint stays joined. For example, MoveTo(0,0), a red LineTo(5,0), then a blue LineTo(5,5)
    // writes a red (0,0)-(5,0) and keeps a blue (5,0)-(5,5).
    if (!m_path.isEmpty() && (colour != m_pathColour || width != m_pathWidth)) {
        const QPoint last = m_path.back();
        FlushPath();
        m_path << last;
    }
    if (m_path.isEmpty()) m_path << QPoint(m_penX, m_penY);
    m_pathColour = colour, m_pathWidth = width;
    // A point equal to the last one is not added twice.
    if (QPoint(x, y) != m_path.back()) m_path << QPoint(x, y);
    m_penX = x, m_penY = y;
}

// The Shape methods do not flush, because they are called from DrawPicture's playback, which has
// already flushed. Points are rounded to pixels, and fewer than two points draw nothing.
void TMetafileCanvas::ShapePolyline(const std::vector<QPointF>& points, TColourValue pen, double width) {
    if (points.size() < 2 || Failed()) return;
    UsePen({false, pen, WidthOf(width)});
    UseBrush({});
    QPolygon polygon;
    for (const QPointF& p : points) polygon << Rounded(p);
    WritePolyline(polygon);
}

void TMetafileCanvas::ShapePolygon(const std::vector<QPointF>& points, std::optional<TColourValue> pen, double width,
                                   std::optional<TColourValue> brush) {
    if (points.size() < 2 || Failed()) return;
    // With no pen colour, a null pen is selected, so only the brush fills.
    UsePen(pen ? TPen{false, *pen, WidthOf(width)} : TPen{});
    UseBrush(brush ? TBrush{false, *brush} : TBrush{});
    QPolygon polygon;
    for (const QPointF& p : points) polygon << Rounded(p);
    WritePolygon(polygon);
}

void TMetafileCanvas::ShapeEllipse(const QRectF& box, std::optional<TColourValue> pen, double width,
                                   std::optional<TColourValue> brush) {
    if (Failed()) return;
    UsePen(pen ? TPen{false, *pen, WidthOf(width)} : TPen{});
    UseBrush(brush ? TBrush{false, *brush} : TBrush{});
    // The fitted box corners are rounded. The box is passed as given, with no conversion from
    // exclusive edges.
    WriteEllipse(QRect(Rounded(box.topLeft()), Rounded(box.bottomRight())));
}

void TMetafileCanvas::ShapeText(const QPointF& topLeft, const std::string& text, const std::string& family,
                                double cellHeight, TColourValue colour) {
    if (text.empty() || Failed()) return;
    TFontSpec wanted;
    wanted.family = family;
    // Only the family and the cell height carry over; the rest of TFontSpec keeps its defaults.
    // The height goes through WidthOf, so it ends up between 1 and 4096.
    wanted.cellHeight = WidthOf(cellHeight);
    const QPoint at = Rounded(topLeft);
    Text(at.x(), at.y(), text, wanted, colour);
}

}  // namespace qv
