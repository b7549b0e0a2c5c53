// The drawing surface of the drawer: pixels, pen lines, ellipses, rectangles, pictures and text.
#pragma once

#include <optional>
#include <string>

#include "script/Styles.h"

namespace qv {

class TPicture;

// A font as the drawer asks for it: a family by name and the height of its character cell
// (ascent + descent) in pixels of the canvas.
struct TFontSpec {
    std::string family;
    int cellHeight = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const TFontSpec&, const TFontSpec&) = default;
};

// The extent of a text drawn with its top-left corner at the origin.
struct TTextExtent {
    int width = 0;
    int height = 0;   // the font's cell height
    int ascent = 0;   // from the top to the base line
};

// A surface the drawer paints on. Coordinates are pixels, x to the right and y downwards;
// what falls outside the surface is dropped. Colours are 0x00BBGGRR. Implemented by the Qt
// raster canvas here and by the vector and metafile canvases of the output devices.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    // Size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Fills the whole surface with [colour].
    virtual void Clear(TColourValue colour) = 0;

    // Sets pixel ([x], [y]) to [colour].
    virtual void SetPixel(int x, int y, TColourValue colour) = 0;

    // Fills the pixels [left] … [right] - 1 by [top] … [bottom] - 1 with [colour].
    virtual void FillRect(int left, int top, int right, int bottom, TColourValue colour) = 0;

    // A solid pen line of [width] pixels (at least 1) in [colour] from ([x1], [y1]) to
    // ([x2], [y2]); a one-pixel line leaves out its end pixel.
    virtual void Line(int x1, int y1, int x2, int y2, TColourValue colour, int width) = 0;

    // The outline of the ellipse inscribed in the pixels [left] … [right] - 1 by [top] …
    // [bottom] - 1 with a one-pixel pen of [pen], filled with [fill] when given.
    virtual void Ellipse(int left, int top, int right, int bottom, TColourValue pen,
                         std::optional<TColourValue> fill) = 0;

    // [picture] stretched into the box [left] … [right] by [top] … [bottom] (edges
    // excluded at the right and bottom). Pictures the canvas cannot play are skipped.
    virtual void DrawPicture(const TPicture& picture, int left, int top, int right, int bottom) = 0;

    // The extent of one line of [text] (UTF-8) in [font].
    virtual TTextExtent MeasureText(const std::string& text, const TFontSpec& font) = 0;

    // Whether [font] has a glyph of its own for every character of [text] (UTF-8); a surface
    // that cannot tell says yes.
    virtual bool HasGlyph(const std::string& text, const TFontSpec& font) {
        (void)text, (void)font;
        return true;
    }

    // One line of [text] in [font] and [colour] with its cell's top-left corner at ([x],
    // [y]); over a box of [background] when given, else transparently.
    virtual void DrawText(int x, int y, const std::string& text, const TFontSpec& font,
                          TColourValue colour, std::optional<TColourValue> background) = 0;

    // One line of [text] in [font] and [colour] over a halo [contour] pixels wide in [halo],
    // with its cell's top-left corner at ([x], [y]): by default the text is drawn in the halo
    // colour at every offset within the contour, then once in [colour].
    virtual void DrawHaloText(int x, int y, const std::string& text, const TFontSpec& font, TColourValue colour,
                              TColourValue halo, int contour) {
        for (int a = -contour; a <= contour; ++a)
            for (int b = -contour; b <= contour; ++b)
                if (a != 0 || b != 0) DrawText(x + a, y + b, text, font, halo, std::nullopt);
        DrawText(x, y, text, font, colour, std::nullopt);
    }

    // The continuous pen of vector output: moves the pen to ([x], [y]) without drawing.
    virtual void MoveTo(int x, int y) = 0;

    // The continuous pen of vector output: a line from the pen to ([x], [y]) in [colour]
    // and [width], leaving the pen there.
    virtual void LineTo(int x, int y, TColourValue colour, int width) = 0;
};

}  // namespace qv
