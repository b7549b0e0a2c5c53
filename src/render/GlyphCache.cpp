// Coverage masks of short texts, kept for the life of a canvas.
#include "render/GlyphCache.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace qv {
namespace {

// The cache starts afresh beyond this many bytes of masks,
constexpr std::size_t MaxBytes = 32u * 1024 * 1024;
// or beyond this many fonts, so that finding a font stays a short walk.
constexpr std::size_t MaxFonts = 64;

// Whether [a] and [b] are one font; the cheap fields first.
bool SameFont(const TFontSpec& a, const TFontSpec& b) {
    // The integer and flag fields are compared before the family string, so most mismatches cost
    // no string comparison.
    return a.cellHeight == b.cellHeight && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.family == b.family;
}

// [image] as a mask: the box and the spans of its pixels that carry coverage.
TMask MaskOf(QImage image) {
    TMask mask;
    // The box starts inverted; if no pixel has coverage, right stays -1 and the mask gets an empty
    // QRect.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width();) {
            if (!row[x]) {
                ++x;
                continue;
            }
            // Each span holds pixels that are either all full (255) or all partial. A row
            // 0,128,255,255,40 gives a partial span [1,2), a solid span [2,4) and a partial span
            // [4,5).
            const bool solid = row[x] == 255;
            const int start = x;
            while (x < image.width() && row[x] && (row[x] == 255) == solid) ++x;
            mask.spans.push_back({y, start, x, solid});
            left = std::min(left, start), right = std::max(right, x - 1);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    // QRect(QPoint, QPoint) takes inclusive corners, so right holds x - 1.
    mask.box = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    mask.image = std::move(image);
    return mask;
}

}  // namespace

TGlyphCache::TGlyphs& TGlyphCache::Glyphs(const TFontSpec& font) {
    // Consecutive lookups in the same font cost one comparison.
    if (m_last && SameFont(m_last->font, font)) return *m_last;
    for (const std::unique_ptr<TGlyphs>& glyphs : m_fonts)
        if (SameFont(glyphs->font, font)) return *(m_last = glyphs.get());
    // Once the font limit is reached, every font and all its glyphs are dropped together with the
    // byte count, before the new font is added.
    if (m_fonts.size() >= MaxFonts) {
        m_fonts.clear();
        m_bytes = 0;
    }
    m_fonts.push_back(std::make_unique<TGlyphs>());
    m_fonts.back()->font = font;
    return *(m_last = m_fonts.back().get());
}

TGlyph& TGlyphCache::Add(TGlyphs& glyphs, const std::string& text, const QFont& qfont) {
    // The check runs before adding, so the last glyph may push the total past MaxBytes. Font
    // entries stay, but their ascii pointers must be cleared along with the map they point into.
    if (m_bytes > MaxBytes) {
        for (const std::unique_ptr<TGlyphs>& font : m_fonts) {
            font->byText.clear();
            font->ascii.fill(nullptr);
        }
        m_bytes = 0;
    }
    TGlyph glyph;
    const QString string = QString::fromStdString(text);
    const QFontMetrics metrics(qfont);
    glyph.extent = {metrics.horizontalAdvance(string), metrics.ascent() + metrics.descent(), metrics.ascent()};
    // Room for overhanging strokes and for the widest halo.
    glyph.pad = std::max(2, glyph.extent.height / 2) + MaxContour;
    // A text with zero advance still gets an image at least one pixel wide.
    QImage ink(std::max(glyph.extent.width, 1) + 2 * glyph.pad, glyph.extent.height + 2 * glyph.pad,
                 QImage::Format_Alpha8);
    ink.fill(0);
    {
        // The painter lives in its own block so that painting ends before the image is moved into
        // the mask.
        QPainter painter(&ink);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(qfont);
        painter.setPen(QColor(0, 0, 0, 255));
        painter.drawText(glyph.pad, glyph.pad + glyph.extent.ascent, string);
    }
    glyph.ink = MaskOf(std::move(ink));
    m_bytes += static_cast<std::size_t>(glyph.ink.image.sizeInBytes()) + glyph.ink.spans.size() * sizeof(TSpan);
    TGlyph& added = glyphs.byText.emplace(text, std::move(glyph)).first->second;
    // Element references in an unordered_map survive rehashing, so this pointer stays valid until
    // the map is cleared.
    if (text.size() == 1 && static_cast<unsigned char>(text[0]) < 128) glyphs.ascii[static_cast<unsigned char>(text[0])] = &added;
    return added;
}

std::unique_ptr<std::uint8_t[]> TGlyphCache::MakeMixTable(int s) {
    auto table = std::make_unique<std::uint8_t[]>(256 * 256);
    for (int a = 0; a < 256; ++a)
        for (int d = 0; d < 256; ++d)
            table[static_cast<std::size_t>(a * 256 + d)] = static_cast<std::uint8_t>(d + ((s - d) * a + 127) / 255);
    return table;
}

const TMask& TGlyphCache::Halo(TGlyph& glyph, int contour) {
    // Clamping keeps the index inside halos, which has MaxContour + 1 entries.
    contour = std::clamp(contour, 0, MaxContour);
    std::optional<TMask>& kept = glyph.halos[static_cast<std::size_t>(contour)];
    if (kept) return *kept;
    const QImage& ink = glyph.ink.image;
    const int w = ink.width(), h = ink.height();
    // The largest coverage within the contour: first along rows, then along columns.
    QImage rows(w, h, QImage::Format_Alpha8), halo(w, h, QImage::Format_Alpha8);
    // A maximum over a square window equals a row maximum followed by a column maximum. Each pixel
    // then costs 2(2c+1) reads instead of (2c+1)².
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
    kept = MaskOf(std::move(halo));
    // Halos count toward the same budget that Add checks.
    m_bytes += static_cast<std::size_t>(kept->image.sizeInBytes()) + kept->spans.size() * sizeof(TSpan);
    return *kept;
}

}  // namespace qv
