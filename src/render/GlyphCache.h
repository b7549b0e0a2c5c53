// Glyphs rendered once as coverage masks, so that the many small labels of a sheet are
// measured and drawn without shaping the same character again and again.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <QFont>
#include <QImage>
#include <QRect>

#include "render/Canvas.h"

namespace qv {

// 8-bit coverage and the box of its pixels that are not empty.
struct TMask {
    QImage image;  // Format_Alpha8
    QRect box;
};

// One short text in one font: its extent and its ink, on a mask that reaches [pad] pixels
// beyond its cell on every side.
struct TGlyph {
    TTextExtent extent;
    int pad = 0;
    TMask ink;
    std::unordered_map<int, TMask> halos;  // the ink widened by a contour, by its width
};

class TGlyphCache {
public:
    // Texts and cells up to these sizes are cached; anything larger is drawn directly.
    static constexpr std::size_t MaxText = 8;
    static constexpr int MaxCell = 256;

    // Whether [text] in a cell of [cellHeight] pixels is worth caching.
    static bool Takes(const std::string& text, int cellHeight) {
        return !text.empty() && text.size() <= MaxText && cellHeight <= MaxCell;
    }

    // The glyph of [text] in [font], rendered with [qfont] on first use.
    TGlyph& Get(const std::string& text, const TFontSpec& font, const QFont& qfont);

    // The ink of [glyph] widened by [contour] pixels (0 … 10) in every direction.
    const TMask& Halo(TGlyph& glyph, int contour);

private:
    std::unordered_map<std::string, TGlyph> m_glyphs;
    std::size_t m_bytes = 0;
};

}  // namespace qv
