// Finding a free place for a label, a caption or a floating picture on the preview map.
#pragma once

#include "core/Real.h"
#include "render/Preview.h"
#include "render/Projection.h"

namespace qv {

// The top-left corner of a [width] x [height] box that starts at ([x], [y]), moved to the
// nearest free place of [preview] within [maxDistCm] centimetres and kept inside [area].
// The first search avoids lines, points and labels within about a centimetre; the second
// crosses lines but avoids points and labels up to the maximum distance; failing both, the
// box stays where it started. The search walks at most a ring per preview cell of the map.
TPixel PlaceLabel(const TPreview& preview, const TPixelRect& area, int x, int y, int width, int height,
                  Real maxDistCm, Real pixelsPerCmX);

// The box clamped into [area]: the left edge first, then the right; the bottom first, then
// the top.
TPixel ClampIntoArea(const TPixelRect& area, int x, int y, int width, int height);

}  // namespace qv
