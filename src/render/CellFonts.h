// Qt fonts sized by their character cell: the height a label asks for is ascent + descent
// in pixels of the surface, whatever the surface's dots per inch.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include <QFont>

#include "render/Canvas.h"

class QPaintDevice;

namespace qv {

// Gives [font] the pixel size whose cell (ascent + descent) on [device] (null: Qt's default
// device) is [cell] pixels, or as near as whole pixel sizes come.
void SizeToCell(QFont& font, int cell, const QPaintDevice* device);

class TCellFonts {
public:
    // Fonts are measured on [device] (not owned; null: Qt's default device).
    explicit TCellFonts(QPaintDevice* device) : m_device(device) {}

    // The font [wanted] asks for, whose ascent + descent is its cellHeight pixels (1 … 4096).
    const QFont& Font(const TFontSpec& wanted);

    // The extent of one line of [text] (UTF-8) in [wanted].
    TTextExtent Measure(const std::string& text, const TFontSpec& wanted);

    // Whether the font [wanted] asks for has a glyph of its own for every character of [text].
    bool HasGlyph(const std::string& text, const TFontSpec& wanted);

private:
    QPaintDevice* m_device;
    std::map<std::tuple<std::string, int, int>, QFont> m_fonts;
    // Measured texts: labels repeat a few glyphs many thousand times.
    std::unordered_map<std::string, TTextExtent> m_extents;
};

}  // namespace qv
