// The markup of labels and captions: indices, groups, Greek letters and styles, measured and
// drawn character by character on a canvas.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Real.h"
#include "render/Canvas.h"

namespace qv {

// The fonts a text is laid out with.
struct TLayoutFonts {
    std::string normal = "Arial";     // family of ordinary characters
    std::string greek = "Symbol";     // family of characters after "@"
    Real size = 0.5L;                 // cell height of the normal font in cm of paper
    Real greekSize = 0.5L;            // the same for the Greek font
    Real indexScale = 0.7L;           // an index's size relative to its parent
    Real indexUpper = 20;             // raise of an upper index, per cent of the parent's height
    Real indexLower = 50;             // drop of a lower index, per cent
};

// How a laid-out text is drawn: in [colour] over a halo of [contour] pixels in [paper], or
// when [fast], once over an opaque box of [paper].
struct TLayoutInk {
    TColourValue colour = 0x000000;
    TColourValue paper = 0xFFFFFF;
    int contour = 1;
    bool fast = false;
};

// The extent of a laid-out text relative to its start point: [top] is the offset of the
// highest character cell (0 or negative), [height] runs from there to the lowest cell's
// bottom, [width] from the start to the farthest character's end.
struct TTextBox {
    int width = 0;
    int height = 0;
    int top = 0;
};

// One character of a laid-out text: what to draw, in which font, where relative to the
// start point, and the size of its cell.
struct TPlacedGlyph {
    std::string text;
    TFontSpec font;
    int x = 0, y = 0;
    int width = 0, height = 0;
};

// A laid-out text: its extent and its characters in drawing order.
struct TTextLayout {
    TTextBox box;
    std::vector<TPlacedGlyph> glyphs;
};

// The cell height in pixels of a font [cm] centimetres tall at [pixelsPerCm] (1 … 4096).
int FontHeight(Real cm, Real pixelsPerCm);

// The character the Greek font shows for [c]: the Greek letter of the classic symbol-font
// layout for a Latin letter (a -> α, q -> θ, …), [c] itself for anything else.
char32_t GreekLetter(char32_t c);

// Lays out [text] with [fonts] at [pixelsPerCm] on [canvas], keeping its characters.
TTextLayout LayoutGlyphs(TCanvas& canvas, std::string_view text, const TLayoutFonts& fonts, Real pixelsPerCm);

// Draws [layout] with [ink] with its start point at ([x], [y]); characters wholly off the
// canvas are passed over.
void DrawGlyphs(TCanvas& canvas, const TTextLayout& layout, const TLayoutInk& ink, int x, int y);

// Lays out [text] with [fonts] at [pixelsPerCm] on [canvas]; when [ink] is given, also
// draws it with its start point at ([x], [y]).
TTextBox LayoutText(TCanvas& canvas, std::string_view text, const TLayoutFonts& fonts, Real pixelsPerCm,
                    const TLayoutInk* ink = nullptr, int x = 0, int y = 0);

}  // namespace qv
