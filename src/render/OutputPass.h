// The state a printer page or a file export borrows from the drawer for one pass.
#pragma once

#include "core/Real.h"

namespace qv {

class TCanvas;
class TMongeDrawer;

// Saves the drawer's canvas, resolution, output and vector modes and the description font
// sizes, and switches the fonts to the printer sizes; everything is put back when the
// object goes, also when the pass fails half-way.
class TOutputPass {
public:
    explicit TOutputPass(TMongeDrawer& drawer);
    ~TOutputPass();
    TOutputPass(const TOutputPass&) = delete;
    TOutputPass& operator=(const TOutputPass&) = delete;

    // Draws the whole sheet on [canvas] at the resolution set, in output mode and, when
    // [vector] is set, with the continuous pen: a full redraw.
    void Draw(TCanvas& canvas, bool vector);

private:
    TMongeDrawer& m_drawer;
    TCanvas& m_canvas;
    Real m_pixelsPerCmX, m_pixelsPerCmY;
    bool m_outputMode, m_vectorMode, m_printerFonts;
};

}  // namespace qv
