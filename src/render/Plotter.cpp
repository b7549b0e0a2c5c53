// The raster plotter: Plot, PlotLine, point symbols and the clipping test.
#include "render/Plotter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Numeric.h"
#include "render/Canvas.h"
#include "render/Preview.h"
#include "render/SpanFill.h"

namespace qv {
namespace {

// Lines reaching this far beyond any sheet are not walked pixel by pixel: the drawer clips
// before it plots, so only a fault could ask for one.
constexpr int WalkLimit = 1 << 20;

// The continuous pen of vector output joins plotted pixels at most this far apart on
// either axis; the sweep in the other direction covers the steeper parts.
constexpr int MaxPenStep = 2;

// A point symbol is never larger than this many pixels across.
constexpr Real MaxSymbol = 10000;

}  // namespace

bool PassesClip(const TDrawStyle& style, int x, int y) {
    bool passes = true;
    for (const TClipEdge& edge : style.clipEdges) {
        const long long ex = static_cast<long long>(edge.by) - edge.ay;
        const long long ey = static_cast<long long>(edge.ax) - edge.bx;
        const long long h = ex * x + ey * y - (ex * edge.ax + ey * edge.ay);
        if (h < 0) {
            passes = false;
            break;
        }
    }
    return style.clipInside ? passes : !passes;
}

TColourValue TPlotter::EffectiveColour(TColourValue value) const {
    if (selection) value = selectionColour;
    if (colourOverride) value = overrideColour;
    return value;
}

void TPlotter::SetPen(const TDrawStyle& style, int widthFactor) {
    colour = EffectiveColour(style.colour);
    width = style.width;
    if (width > 0 && widthFactor > 1) width = width > 65535 / widthFactor ? 65535 : width * widthFactor;
    pattern = &PatternOf(patterns, style.penStyle);
    clearPen = style.penStyle == TPenStyle::Clear;
    if (solidThin) {
        pattern = &patterns[0];
        width = 1;
    }
    clipStyle = nullptr;
    clipActive = false;
}

void TPlotter::SetClip(const TDrawStyle* style) {
    clipStyle = style;
    clipActive = style && !style->clipEdges.empty();
}

void TPlotter::Plot(int x, int y, long long index) {
    const TLinePattern& current = pattern ? *pattern : patterns[0];
    if ((clipActive && clipStyle && !PassesClip(*clipStyle, x, y)) || !current.Drawn(index)) {
        penDown = false;
        return;
    }
    if (recording) {
        if (boundary) boundary->Record(x, y);
        return;
    }
    if (clearPen || width <= 0 || !canvas) return;
    if (preview && !fastDescriptions && !(m_walkingLine && !current.solid))
        preview->Mark(x, y, TPreviewColour::Black);
    if (vectorMode) {
        // The pen joins neighbouring pixels only: a sweep that jumps (a steep part of a
        // conic, the gap between two branches, the other side of an ellipse) lifts it, so
        // that no line is drawn across what the curve does not cover.
        if (penDown && (std::abs(x - penX) > MaxPenStep || std::abs(y - penY) > MaxPenStep)) penDown = false;
        if (!penDown) {
            canvas->MoveTo(x, y);
            penDown = true;
        }
        canvas->LineTo(x, y, colour, width);
        penX = x, penY = y;
    } else if (width == 1 || solidThin) {
        canvas->SetPixel(x, y, colour);
    } else {
        const int half = width / 2;
        canvas->FillRect(x - half, y - half, x + half, y + half, colour);
    }
}

void TPlotter::PlotLine(int x1, int y1, int x2, int y2) {
    const TLinePattern& current = pattern ? *pattern : patterns[0];
    if (width <= 0 || !canvas ||
        std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)}) >= WalkLimit) {
        penDown = false;
        return;
    }
    if (current.solid && !clipActive && !recording) {
        if (!clearPen) {
            if (preview && !fastDescriptions) preview->MarkLine(x1, y1, x2, y2, TPreviewColour::Black);
            canvas->Line(x1, y1, x2, y2, colour, solidThin ? 1 : width);
        }
        penDown = false;
        return;
    }

    // Bresenham with both ends. The pattern index follows the absolute position: along the
    // line (x scaled by length / |dx|) where the line is flat, the row where it is steep.
    const long long dx = static_cast<long long>(x1) - x2, dy = static_cast<long long>(y1) - y2;
    const bool flat = std::llabs(dx) > std::llabs(dy);
    const Real r = dx != 0 ? std::sqrt(static_cast<Real>(dx * dx + dy * dy)) / static_cast<Real>(std::llabs(dx)) : 0;
    auto indexOf = [&](int x, int y, bool first) -> long long {
        if (flat || (first && dx != 0)) return static_cast<long long>(std::trunc(static_cast<Real>(x) * r));
        return y;
    };

    m_walkingLine = true;
    const int ax = std::abs(x2 - x1), ay = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = ax + ay;
    int x = x1, y = y1;
    bool first = true;
    while (true) {
        Plot(x, y, indexOf(x, y, first));
        first = false;
        if (x == x2 && y == y2) break;
        const int e2 = 2 * err;
        if (e2 >= ay) {
            err += ay;
            x += sx;
        }
        if (e2 <= ax) {
            err += ax;
            y += sy;
        }
    }
    m_walkingLine = false;
    penDown = false;
}

void TPlotter::DrawPointSymbol(TPointType type, int x, int y, Real size) {
    if (!(size >= 0) || !canvas) return;
    const int e = static_cast<int>(std::min(RoundHalfEven(size * pixelsPerCmX), MaxSymbol));
    const int f = static_cast<int>(std::min(RoundHalfEven(size * pixelsPerCmY), MaxSymbol));
    if (type == TPointType::Cross) {
        canvas->Line(x - e, y, x + e + 1, y, colour, 1);
        canvas->Line(x, y - f, x, y + f + 1, colour, 1);
        return;
    }
    const int ce = std::max(e, 2), cf = std::max(f, 2);
    std::optional<TColourValue> fill;
    // The white circle is white on every surface: the paper is white on the screen too.
    if (type == TPointType::WhiteCircle) fill = 0xFFFFFF;
    else if (type == TPointType::FilledCircle) fill = colour;
    canvas->Ellipse(x - ce, y - cf, x + ce + 1, y + cf + 1, colour, fill);
}

}  // namespace qv
