// The former raster-only export, kept for its callers: every format now goes through
// DrawToFile (render/FileExport.h), which this forwards to.
#pragma once

#include <string>

#include "render/FileExport.h"

namespace qv {

inline std::string DrawToRasterFile(TMongeDrawer& drawer, const std::string& path, Real pixelsPerCm) {
    return DrawToFile(drawer, path, pixelsPerCm);
}

}  // namespace qv
