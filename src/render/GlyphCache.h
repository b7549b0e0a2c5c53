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

// A run of pixels on one row of a mask, from [left] up to [right] (not included): wholly
// covered when [solid], else each partly covered.
struct TSpan {
    int y = 0, left = 0, right = 0;
    bool solid = false;
};

// 8-bit coverage, the box of its pixels that are not empty, and those pixels as spans row
// by row (a mask is drawn many thousand times: solid spans are filled, empty ones skipped).
struct TMask {
    QImage image;  // Format_Alpha8
    QRect box;
    std::vector<TSpan> spans;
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
    std::string m_key;
    std::size_t m_bytes = 0;
};

}  // namespace qv
