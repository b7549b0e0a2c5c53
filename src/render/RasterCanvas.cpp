// The Qt raster canvas: direct pixel access for pixels, spans and thin lines; QPainter for
// the rest.
#include "render/RasterCanvas.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "render/CellFonts.h"
#include "render/MetafilePicture.h"
#include "render/PictureLoader.h"

namespace qv {
namespace {

// No canvas beyond a gigabyte of pixels: a typing error in a resolution must not exhaust
// the machine's memory.
constexpr qint64 MaxPixels = 256LL * 1024 * 1024;

// Thin lines with ends this far out are left to QPainter, which clips before it walks.
constexpr int WalkLimit = 1 << 20;

}  // namespace

// Sizes are clamped to 1 … 65535 per side. Past MaxPixels (for example 20000 x 20000 = 4·10^8
// pixels) no image is made, m_bits stays null, and every pixel routine then does nothing.
TRasterCanvas::TRasterCanvas(int width, int height) {
    width = std::clamp(width, 1, 65535);
    height = std::clamp(height, 1, 65535);
    if (static_cast<qint64>(width) * height > MaxPixels) return;
    m_image = QImage(width, height, QImage::Format_RGB32);
    // A failed allocation also leaves the image null and m_bits unset.
    if (m_image.isNull()) return;
    m_bits = m_image.bits();
    m_stride = m_image.bytesPerLine();
    Clear(0xFFFFFF);
}

// Ending the painter first finishes its drawing before the image it paints on goes away.
TRasterCanvas::~TRasterCanvas() { EndPainter(); }

// Ending the painter flushes its drawing, so the caller sees every pixel. The next painter call
// makes a new one.
const QImage& TRasterCanvas::Image() {
    EndPainter();
    return m_image;
}

QPainter& TRasterCanvas::Painter() {
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_image);
        // Without antialiasing, painter lines keep exactly the pen colour, as the direct pixel
        // writes do. Only text is smoothed.
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_painter->setRenderHint(QPainter::TextAntialiasing, true);
        // The painter must not have moved the pixels the scan-line access writes to.
        m_bits = m_image.bits();
    }
    return *m_painter;
}

void TRasterCanvas::EndPainter() {
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}

// Out of range or without an image this reads 0. Each row is 32-bit pixels, m_stride bytes apart.
TColourValue TRasterCanvas::Pixel(int x, int y) const {
    if (!m_bits || x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
    auto row = reinterpret_cast<const std::uint32_t*>(m_bits + m_stride * y);
    return FromArgb(row[x]);
}

void TRasterCanvas::Clear(TColourValue colour) {
    if (m_image.isNull()) return;
    FillRect(0, 0, Width(), Height(), colour);
}

void TRasterCanvas::SetPixel(int x, int y, TColourValue colour) {
    if (!m_bits || x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    reinterpret_cast<std::uint32_t*>(m_bits + m_stride * y)[x] = ToArgb(colour);
}

// Right and bottom are exclusive and clipped to the image. FillRect(−5, 10, 3, 12) fills columns 0
// … 2 of rows 10 and 11.
void TRasterCanvas::FillRect(int left, int top, int right, int bottom, TColourValue colour) {
    if (!m_bits) return;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, Width());
    bottom = std::min(bottom, Height());
    if (left >= right || top >= bottom) return;
    const std::uint32_t argb = ToArgb(colour);
    for (int y = top; y < bottom; ++y) {
        auto row = reinterpret_cast<std::uint32_t*>(m_bits + m_stride * y);
        std::fill(row + left, row + right, argb);
    }
}

// Every step of the line is walked even off the canvas, with only in-bounds pixels written, which
// is why Line sends far ends to QPainter. Equal ends draw nothing.
void TRasterCanvas::ThinLine(int x1, int y1, int x2, int y2, std::uint32_t argb) {
    // Bresenham from the first end; the last pixel is left out, as a pen line leaves it.
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const int w = Width(), h = Height();
    int err = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        if (x >= 0 && y >= 0 && x < w && y < h)
            reinterpret_cast<std::uint32_t*>(m_bits + m_stride * y)[x] = argb;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Thin lines with ends inside WalkLimit are written directly. Wider or far-reaching lines go to
// QPainter, with a flat cap at width ≤ 1 and round caps otherwise. A width of 0 or less draws as
// 1.
void TRasterCanvas::Line(int x1, int y1, int x2, int y2, TColourValue colour, int width) {
    if (!m_bits) return;
    const bool walkable = std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)}) < WalkLimit;
    if (width <= 1 && walkable) {
        ThinLine(x1, y1, x2, y2, ToArgb(colour));
        return;
    }
    QPainter& painter = Painter();
    QPen pen{QColor::fromRgb(ToArgb(colour)), static_cast<qreal>(std::max(width, 1)), Qt::SolidLine,
             width <= 1 ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin};
    painter.setPen(pen);
    painter.drawLine(x1, y1, x2, y2);
}

void TRasterCanvas::Ellipse(int left, int top, int right, int bottom, TColourValue pen,
                            std::optional<TColourValue> fill) {
    if (m_image.isNull()) return;
    QPainter& painter = Painter();
    painter.setPen(QPen(QColor::fromRgb(ToArgb(pen)), 1));
    painter.setBrush(fill ? QBrush(QColor::fromRgb(ToArgb(*fill))) : QBrush(Qt::NoBrush));
    // A stroked shape covers its rectangle plus the pen: the last pixel is right - 1.
    painter.drawEllipse(QRectF(left, top, right - left - 1, bottom - top - 1));
    painter.setBrush(Qt::NoBrush);
}

// Metafiles are painted by PaintMetafile into a non-empty rectangle. Raster pictures are scaled,
// smoothed, into the rectangle whose right and bottom are exclusive. Any other picture type draws
// nothing.
void TRasterCanvas::DrawPicture(const TPicture& picture, int left, int top, int right, int bottom) {
    if (m_image.isNull()) return;
    if (const auto* meta = dynamic_cast<const TMetafilePicture*>(&picture)) {
        if (right > left && bottom > top) PaintMetafile(*meta, Painter(), left, top, right, bottom);
        return;
    }
    const auto* raster = dynamic_cast<const TRasterPicture*>(&picture);
    if (!raster || raster->Image().isNull()) return;
    QRect target = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).normalized();
    if (target.isEmpty() || !target.intersects(m_image.rect())) return;
    QPainter& painter = Painter();
    // Smoothing is switched off again afterwards so that it does not carry over to later painter
    // drawing.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, raster->Image());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

const QFont& TRasterCanvas::FontFor(const TFontSpec& wanted) {
    // The cache key is the family, the clamped cell height and style bits bold 1, italic 2 and
    // underline 4, so bold italic is 3. Each distinct key builds its font only once.
    const int style = (wanted.bold ? 1 : 0) | (wanted.italic ? 2 : 0) | (wanted.underline ? 4 : 0);
    const int cell = std::clamp(wanted.cellHeight, 1, 4096);
    auto key = std::make_tuple(wanted.family, cell, style);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;

    // Fonts are sized by their cell (ascent + descent), not by the em, so that the text is
    // as tall on every canvas whatever its dots per inch.
    QFont font(QString::fromStdString(wanted.family));
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Without an image the font is sized with no paint device.
    SizeToCell(font, cell, m_image.isNull() ? nullptr : &m_image);
    return m_fonts.emplace(key, font).first->second;
}

// Text the glyph cache takes is measured from its cached glyph. Other text returns the advance
// width, ascent + descent as the height, and the ascent.
TTextExtent TRasterCanvas::MeasureText(const std::string& text, const TFontSpec& font) {
    if (TGlyphCache::Takes(text, font.cellHeight))
        return m_glyphs.Get(text, font, [&]() -> const QFont& { return FontFor(font); }).extent;
    // A canvas whose image could not be made still measures, at the default resolution.
    QFontMetrics metrics = m_image.isNull() ? QFontMetrics(FontFor(font)) : QFontMetrics(FontFor(font), &m_image);
    return {metrics.horizontalAdvance(QString::fromStdString(text)),
            metrics.ascent() + metrics.descent(), metrics.ascent()};
}

// Every code point must be in the font. Empty text passes.
bool TRasterCanvas::HasGlyph(const std::string& text, const TFontSpec& font) {
    const QFontMetrics metrics(FontFor(font));
    for (const char32_t c : QString::fromStdString(text).toUcs4())
        if (!metrics.inFontUcs4(c)) return false;
    return true;
}

// The style colour keeps red in its low byte and blue in bits 16 … 23, while canvas pixels keep
// red in bits 16 … 23. Each channel's table is indexed by coverage·256 + destination channel, so
// coverage 128 over a red of 0x40 reads entry 0x8040.
void TRasterCanvas::BlendMask(const TMask& mask, int left, int top, TColourValue colour) {
    if (!m_bits || mask.box.isEmpty()) return;
    const std::uint8_t* mixR = m_glyphs.MixTable(static_cast<int>(colour & 0xFFu));
    const std::uint8_t* mixG = m_glyphs.MixTable(static_cast<int>((colour >> 8) & 0xFFu));
    const std::uint8_t* mixB = m_glyphs.MixTable(static_cast<int>((colour >> 16) & 0xFFu));
    // The mask box, placed at (left, top), is clipped to the canvas as half-open ranges.
    const int x0 = std::max(left + mask.box.left(), 0), x1 = std::min(left + mask.box.right() + 1, Width());
    const int y0 = std::max(top + mask.box.top(), 0), y1 = std::min(top + mask.box.bottom() + 1, Height());
    const std::uint32_t argb = ToArgb(colour);
    const uchar* bits = mask.image.constBits();
    const qsizetype stride = mask.image.bytesPerLine();
    // The loop relies on spans coming in increasing y order, since the first span past the bottom
    // ends it.
    for (const TSpan& span : mask.spans) {
        const int y = top + span.y;
        if (y < y0) continue;
        if (y >= y1) break;
        const int from = std::max(left + span.left, x0), to = std::min(left + span.right, x1);
        if (from >= to) continue;
        auto row = reinterpret_cast<std::uint32_t*>(m_bits + m_stride * y);
        // Solid spans take the colour outright without reading their coverage.
        if (span.solid) {
            std::fill(row + from, row + to, argb);
            continue;
        }
        // Coverage is read at mask-local row span.y and column x − left. Alpha is forced to
        // opaque.
        const uchar* coverage = bits + stride * span.y;
        for (int x = from; x < to; ++x) {
            const std::size_t a = static_cast<std::size_t>(coverage[x - left]) << 8;
            const std::uint32_t d = row[x];
            row[x] = 0xFF000000u | (std::uint32_t{mixR[a | ((d >> 16) & 0xFFu)]} << 16) |
                     (std::uint32_t{mixG[a | ((d >> 8) & 0xFFu)]} << 8) | mixB[a | (d & 0xFFu)];
        }
    }
}

// Text the glyph cache does not take falls back to the base TCanvas drawing. Otherwise the halo
// mask is blended first and the ink over it, both shifted back by the glyph's padding. A contour
// of 0 or less draws no halo.
void TRasterCanvas::DrawHaloText(int x, int y, const std::string& text, const TFontSpec& font, TColourValue colour,
                                 TColourValue halo, int contour) {
    if (m_image.isNull() || text.empty()) return;
    if (!TGlyphCache::Takes(text, font.cellHeight)) {
        TCanvas::DrawHaloText(x, y, text, font, colour, halo, contour);
        return;
    }
    TGlyph& glyph = m_glyphs.Get(text, font, [&]() -> const QFont& { return FontFor(font); });
    if (contour > 0) BlendMask(m_glyphs.Halo(glyph, contour), x - glyph.pad, y - glyph.pad, halo);
    BlendMask(glyph.ink, x - glyph.pad, y - glyph.pad, colour);
}

// Text with a background, or text the cache does not take, goes through QPainter. The background
// box is drawn at (x, y) with the advance width and ascent + descent as its size, and the baseline
// is placed at y + ascent, so (x, y) is the top-left corner in both paths.
void TRasterCanvas::DrawText(int x, int y, const std::string& text, const TFontSpec& font,
                             TColourValue colour, std::optional<TColourValue> background) {
    if (m_image.isNull() || text.empty()) return;
    if (!background && TGlyphCache::Takes(text, font.cellHeight)) {
        const TGlyph& glyph = m_glyphs.Get(text, font, [&]() -> const QFont& { return FontFor(font); });
        BlendMask(glyph.ink, x - glyph.pad, y - glyph.pad, colour);
        return;
    }
    const QFont& qfont = FontFor(font);
    QFontMetrics metrics(qfont, &m_image);
    const QString string = QString::fromStdString(text);
    QPainter& painter = Painter();
    if (background)
        painter.fillRect(x, y, metrics.horizontalAdvance(string), metrics.ascent() + metrics.descent(),
                         QColor::fromRgb(ToArgb(*background)));
    painter.setFont(qfont);
    painter.setPen(QColor::fromRgb(ToArgb(colour)));
    painter.drawText(x, y + metrics.ascent(), string);
}

// This only records the start for the next LineTo. Nothing is drawn.
void TRasterCanvas::MoveTo(int x, int y) {
    m_penX = x;
    m_penY = y;
}

// The line goes through Line, so on the direct path its end pixel is left out. The pen moves to
// the end even when nothing was drawn.
void TRasterCanvas::LineTo(int x, int y, TColourValue colour, int width) {
    Line(m_penX, m_penY, x, y, colour, width);
    m_penX = x;
    m_penY = y;
}

}  // namespace qv
