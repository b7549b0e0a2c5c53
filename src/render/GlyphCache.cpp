// Coverage masks of short texts, kept for the life of a canvas.
#include "render/GlyphCache.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace qv {
namespace {

// The cache starts afresh beyond this many bytes of masks.
constexpr std::size_t MaxBytes = 32u * 1024 * 1024;
constexpr int MaxContour = 10;

// The box of the pixels of [image] that carry coverage.
QRect InkBox(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (row[x]) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

TGlyph& TGlyphCache::Get(const std::string& text, const TFontSpec& font, const QFont& qfont) {
    std::string key = font.family;
    key += '\0';
    key += std::to_string(font.cellHeight) + (font.bold ? "b" : "") + (font.italic ? "i" : "") + (font.underline ? "u" : "");
    key += '\0';
    key += text;
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) return it->second;
    if (m_bytes > MaxBytes) {
        m_glyphs.clear();
        m_bytes = 0;
    }

    TGlyph glyph;
    const QString string = QString::fromStdString(text);
    const QFontMetrics metrics(qfont);
    glyph.extent = {metrics.horizontalAdvance(string), metrics.ascent() + metrics.descent(), metrics.ascent()};
    // Room for overhanging strokes and for the widest halo.
    glyph.pad = std::max(2, glyph.extent.height / 2) + MaxContour;
    QImage& ink = glyph.ink.image;
    ink = QImage(std::max(glyph.extent.width, 1) + 2 * glyph.pad, glyph.extent.height + 2 * glyph.pad,
                 QImage::Format_Alpha8);
    ink.fill(0);
    {
        QPainter painter(&ink);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(qfont);
        painter.setPen(QColor(0, 0, 0, 255));
        painter.drawText(glyph.pad, glyph.pad + glyph.extent.ascent, string);
    }
    glyph.ink.box = InkBox(ink);
    m_bytes += static_cast<std::size_t>(ink.sizeInBytes());
    return m_glyphs.emplace(std::move(key), std::move(glyph)).first->second;
}

const TMask& TGlyphCache::Halo(TGlyph& glyph, int contour) {
    contour = std::clamp(contour, 0, MaxContour);
    auto it = glyph.halos.find(contour);
    if (it != glyph.halos.end()) return it->second;
    const QImage& ink = glyph.ink.image;
    const int w = ink.width(), h = ink.height();
    // The largest coverage within the contour: first along rows, then along columns.
    QImage rows(w, h, QImage::Format_Alpha8), halo(w, h, QImage::Format_Alpha8);
    for (int y = 0; y < h; ++y) {
        const uchar* in = ink.constScanLine(y);
        uchar* out = rows.scanLine(y);
        for (int x = 0; x < w; ++x) {
            uchar m = 0;
            for (int a = std::max(0, x - contour); a <= std::min(w - 1, x + contour); ++a) m = std::max(m, in[a]);
            out[x] = m;
        }
    }
    for (int y = 0; y < h; ++y) {
        uchar* out = halo.scanLine(y);
        for (int x = 0; x < w; ++x) {
            uchar m = 0;
            for (int b = std::max(0, y - contour); b <= std::min(h - 1, y + contour); ++b) m = std::max(m, rows.constScanLine(b)[x]);
            out[x] = m;
        }
    }
    m_bytes += static_cast<std::size_t>(halo.sizeInBytes());
    const QRect box = InkBox(halo);
    return glyph.halos.emplace(contour, TMask{std::move(halo), box}).first->second;
}

}  // namespace qv
