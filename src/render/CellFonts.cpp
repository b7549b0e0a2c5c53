// Qt fonts sized by their character cell.
#include "render/CellFonts.h"

#include <QFontMetrics>
#include <QList>
#include <QString>

#include <algorithm>

namespace qv {

// The first guess is 4/5 of the cell; the size climbs one pixel at a time until the cell is
// reached, then steps down while it overshoots, each loop capped at 64 steps. For cell 20 the
// start is 16: if 16 gives 19 and 17 gives 21, the climb stops at 17 and the descent returns to
// 16, which falls short of the cell.
void SizeToCell(QFont& font, int cell, const QPaintDevice* device) {
    auto cellOf = [&](int pixelSize) {
        font.setPixelSize(pixelSize);
        QFontMetrics metrics = device ? QFontMetrics(font, device) : QFontMetrics(font);
        return metrics.ascent() + metrics.descent();
    };
    int size = std::max(1, cell * 4 / 5);
    int got = cellOf(size);
    for (int step = 0; step < 64 && got < cell; ++step) got = cellOf(++size);
    for (int step = 0; step < 64 && got > cell && size > 1; ++step) got = cellOf(--size);
    font.setPixelSize(size);
}

const QFont& TCellFonts::Font(const TFontSpec& wanted) {
    // Bits 0, 1 and 2 give each of the eight style combinations its own cache key.
    const int style = (wanted.bold ? 1 : 0) | (wanted.italic ? 2 : 0) | (wanted.underline ? 4 : 0);
    // The clamp comes before the key is made, so cell heights 0 and -5 share the entry for cell 1.
    const int cell = std::clamp(wanted.cellHeight, 1, 4096);
    auto key = std::make_tuple(wanted.family, cell, style);
    // The returned reference stays valid because std::map nodes never move on later insertions.
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;

    QFont font(QString::fromStdString(wanted.family));
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    // Outlines are kept exact: vector surfaces scale them, and hinting would change widths.
    font.setHintingPreference(QFont::PreferNoHinting);
    SizeToCell(font, cell, m_device);
    return m_fonts.emplace(key, font).first->second;
}

TTextExtent TCellFonts::Measure(const std::string& text, const TFontSpec& wanted) {
    // The NUL separators keep text "ab" in family "c" apart from text "a" in family "bc". The key
    // uses the unclamped cellHeight.
    std::string key = text;
    key += '\0';
    key += wanted.family;
    key += '\0';
    key += std::to_string(wanted.cellHeight) + (wanted.bold ? "b" : "") + (wanted.italic ? "i" : "") + (wanted.underline ? "u" : "");
    if (auto it = m_extents.find(key); it != m_extents.end()) return it->second;
    const QFont& font = Font(wanted);
    QFontMetrics metrics = m_device ? QFontMetrics(font, m_device) : QFontMetrics(font);
    const TTextExtent extent{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.ascent() + metrics.descent(),
                             metrics.ascent()};
    // The whole cache is dropped at 100000 entries, which bounds memory without per-entry
    // eviction.
    if (m_extents.size() >= 100000) m_extents.clear();
    m_extents.emplace(std::move(key), extent);
    return extent;
}

bool TCellFonts::HasGlyph(const std::string& text, const TFontSpec& wanted) {
    const QFontMetrics metrics(Font(wanted));
    // Code points are checked as UCS-4, so a character outside the Basic Multilingual Plane is
    // tested whole; an empty text answers true.
    for (const char32_t c : QString::fromStdString(text).toUcs4())
        if (!metrics.inFontUcs4(c)) return false;
    return true;
}

}  // namespace qv
