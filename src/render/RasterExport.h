// Drawing the sheet into a raster picture file (BMP or PNG) at a chosen resolution.
#pragma once

#include <string>

#include "core/Real.h"

namespace qv {

class TMongeDrawer;

// The raster formats a file name asks for: PNG for ".png" (any letter case), BMP for any
// other name. Metafiles, SVG and PDF belong to the vector output devices.
enum class TRasterFormat { Bmp, Png };
TRasterFormat RasterFormatOf(const std::string& path);

// Draws the whole sheet with [drawer] at [pixelsPerCm] (1 … 1000) in output mode on a
// fresh canvas of round(paper · resolution) pixels and writes it to [path]; the drawer's
// canvas, resolution and output mode are restored afterwards, and the redraw-from marker
// is left as the pass leaves it. The file is replaced only once the picture is complete.
// Returns "" or the reason of the failure.
std::string DrawToRasterFile(TMongeDrawer& drawer, const std::string& path, Real pixelsPerCm);

}  // namespace qv
