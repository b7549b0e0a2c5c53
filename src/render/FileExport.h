// Drawing the sheet into a picture file: BMP, PNG, enhanced and Windows metafiles, SVG and
// PDF, chosen by the file name.
#pragma once

#include <string>

#include "core/Real.h"

namespace qv {

class TMongeDrawer;

enum class TFileFormat { Bmp, Emf, Wmf, Png, Svg, Pdf };

// The format a file name asks for: ".emf", ".wmf", ".png", ".svg" and ".pdf" in any letter
// case name their formats; every other name is written as BMP.
TFileFormat FileFormatOf(const std::string& path);

// Export resolutions outside this range are refused.
inline constexpr Real MinExportResolution = 1;
inline constexpr Real MaxExportResolution = 1000;

// Draws the whole sheet with [drawer] at [pixelsPerCm] (1 … 1000) into [path] in the format
// its name asks for: a full pass in output mode, in vector mode too for the metafiles, SVG
// and PDF, with the printer font sizes. The picture is round(resolution · paper) pixels.
// The drawer's canvas, resolution, modes and the font sizes are restored whatever happens,
// and the redraw-from marker is left as the pass leaves it. [path] is replaced only once
// the new file is complete. Returns "" or the reason of the failure.
std::string DrawToFile(TMongeDrawer& drawer, const std::string& path, Real pixelsPerCm);

}  // namespace qv
