// The state a printer page or a file export borrows from the drawer for one pass.
#include "render/OutputPass.h"

#include "render/MongeDrawer.h"
#include "script/Runtime.h"

namespace qv {

TOutputPass::TOutputPass(TMongeDrawer& drawer)
    : m_drawer(drawer),
      m_canvas(drawer.Canvas()),
      m_pixelsPerCmX(drawer.PixelsPerCmX()),
      m_pixelsPerCmY(drawer.PixelsPerCmY()),
      m_outputMode(drawer.OutputMode()),
      m_vectorMode(drawer.VectorMode()),
      m_printerFonts(drawer.PrinterFonts()) {
    // The old printer-font setting is already saved in m_printerFonts above, so switching it here
    // lets the destructor put it back.
    drawer.SetPrinterFonts(true);
}

// Also restores the canvas and resolution, which Draw and callers may change during the pass;
// running this in the destructor means a failing pass still restores them.
TOutputPass::~TOutputPass() {
    m_drawer.SetPrinterFonts(m_printerFonts);
    m_drawer.SetOutputMode(m_outputMode);
    m_drawer.SetVectorMode(m_vectorMode);
    m_drawer.SetCanvas(m_canvas);
    m_drawer.SetResolution(m_pixelsPerCmX, m_pixelsPerCmY);
}

void TOutputPass::Draw(TCanvas& canvas, bool vector) {
    m_drawer.SetCanvas(canvas);
    m_drawer.SetOutputMode(true);
    m_drawer.SetVectorMode(vector);
    // Resetting redrawFrom to 0 makes the redraw cover the whole sheet.
    m_drawer.Runtime().run.redrawFrom = 0;
    m_drawer.Redraw();
    // Only the modes are restored here; the canvas stays set until the destructor.
    m_drawer.SetOutputMode(m_outputMode);
    m_drawer.SetVectorMode(m_vectorMode);
}

}  // namespace qv
