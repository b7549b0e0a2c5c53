// Glyphs rendered once as coverage masks, so that the many small labels of a sheet are
// measured and drawn without shaping the same character again and again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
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

// The widest halo a glyph keeps, in pixels.
constexpr int MaxContour = 10;

// One short text in one font: its extent and its ink, on a mask that reaches [pad] pixels
// beyond its cell on every side.
struct TGlyph {
    TTextExtent extent;
    int pad = 0;
    TMask ink;
    std::array<std::optional<TMask>, MaxContour + 1> halos;  // the ink widened by a contour, by its width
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

    // The glyph of [text] in [font], rendered on first use with the QFont [fontOf]() gives:
    // a glyph found costs no Qt font at all.
    template <class FontOf>
    TGlyph& Get(const std::string& text, const TFontSpec& font, FontOf&& fontOf) {
        TGlyphs& glyphs = Glyphs(font);
        if (TGlyph* glyph = glyphs.Find(text)) return *glyph;
        return Add(glyphs, text, fontOf());
    }

    // The ink of [glyph] widened by [contour] pixels (0 … MaxContour) in every direction.
    const TMask& Halo(TGlyph& glyph, int contour);

    // The channel d of the paper under ink [s] of coverage a (1 … 254), at [a * 256 + d]:
    // a partly covered pixel then costs three look-ups instead of three divisions.
    const std::uint8_t* MixTable(int s) {
        std::unique_ptr<std::uint8_t[]>& table = m_mix[static_cast<std::size_t>(s & 0xFF)];
        if (!table) table = MakeMixTable(s & 0xFF);
        return table.get();
    }

private:
    static std::unique_ptr<std::uint8_t[]> MakeMixTable(int s);

    // The glyphs of one font; a text of one ASCII character, the usual glyph of a label,
    // is found by its code.
    struct TGlyphs {
        TFontSpec font;
        std::unordered_map<std::string, TGlyph> byText;
        std::array<TGlyph*, 128> ascii{};

        TGlyph* Find(const std::string& text) {
            if (text.size() == 1 && static_cast<unsigned char>(text[0]) < 128) return ascii[static_cast<unsigned char>(text[0])];
            const auto it = byText.find(text);
            return it == byText.end() ? nullptr : &it->second;
        }
    };

    TGlyphs& Glyphs(const TFontSpec& font);
    TGlyph& Add(TGlyphs& glyphs, const std::string& text, const QFont& qfont);

    // A sheet uses a few fonts, looked up one after another: the last one is tried first.
    std::vector<std::unique_ptr<TGlyphs>> m_fonts;
    TGlyphs* m_last = nullptr;
    std::size_t m_bytes = 0;
    std::array<std::unique_ptr<std::uint8_t[]>, 256> m_mix;  // by ink channel, made on first use
};

}  // namespace qv
