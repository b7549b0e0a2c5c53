// The fill patterns beside the program: Fill/Monitor_n.bmp for the screen and
// Fill/Printer_n.bmp for printer and file output.
#pragma once

#include <string>

#include <QImage>

#include "render/SpanFill.h"

namespace qv {

// At most this many patterns of each kind are loaded.
inline constexpr int MaxFillPatterns = 99;

// The two-colour pattern of [image]: its dark pixels (grey below one half) are painted.
TMonoBitmap MonoFromImage(const QImage& image);

// Loads Monitor_1.bmp, Monitor_2.bmp … and Printer_1.bmp … from [folder] (the Fill folder),
// each list stopping at its first missing or unreadable file.
TFillPatterns LoadFillPatterns(const std::string& folder);

}  // namespace qv
