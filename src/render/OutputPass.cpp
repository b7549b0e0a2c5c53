// The state a printer page or a file export borrows from the drawer for one pass.
#include "render/OutputPass.h"

#include "core/Settings.h"
#include "render/MongeDrawer.h"
#include "script/ProgramData.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// The settings belong to the program and are lent to the runtime read-only; an output pass
// alone swaps the two label sizes for its duration and always puts them back.
TDescriptionSettings& Descriptions(TMongeDrawer& drawer) {
    return const_cast<TDescriptionSettings&>(drawer.Runtime().Settings().Description);
}

}  // namespace

TOutputPass::TOutputPass(TMongeDrawer& drawer)
    : m_drawer(drawer),
      m_canvas(drawer.Canvas()),
      m_pixelsPerCmX(drawer.PixelsPerCmX()),
      m_pixelsPerCmY(drawer.PixelsPerCmY()),
      m_outputMode(drawer.OutputMode()),
      m_vectorMode(drawer.VectorMode()) {
    TDescriptionSettings& fonts = Descriptions(drawer);
    m_fontSize = fonts.FontSize;
    m_fontGreekSize = fonts.FontGreekSize;
    fonts.FontSize = fonts.PrinterFontSize;
    fonts.FontGreekSize = fonts.PrinterFontGreekSize;
}

TOutputPass::~TOutputPass() {
    TDescriptionSettings& fonts = Descriptions(m_drawer);
    fonts.FontSize = m_fontSize;
    fonts.FontGreekSize = m_fontGreekSize;
    m_drawer.SetOutputMode(m_outputMode);
    m_drawer.SetVectorMode(m_vectorMode);
    m_drawer.SetCanvas(m_canvas);
    m_drawer.SetResolution(m_pixelsPerCmX, m_pixelsPerCmY);
}

void TOutputPass::Draw(TCanvas& canvas, bool vector) {
    m_drawer.SetCanvas(canvas);
    m_drawer.SetOutputMode(true);
    m_drawer.SetVectorMode(vector);
    m_drawer.Runtime().run.redrawFrom = 0;
    m_drawer.Redraw();
    m_drawer.SetOutputMode(m_outputMode);
    m_drawer.SetVectorMode(m_vectorMode);
}

}  // namespace qv
