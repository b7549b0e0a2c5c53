// The host of qvc: no window and no user; error boxes go to standard error and runs may be
// bounded in time.
#include "CliHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "render/FillPatterns.h"
#include "render/MongeDrawer.h"
#include "render/PictureLoader.h"
#include "render/RasterCanvas.h"
#include "render/FileExport.h"
#include "script/Runtime.h"

namespace qv::cli {

namespace {

// The offscreen sheet stays below this many pixels, as the window's paper does.
constexpr Real MaxSheetPixels = 64.0L * 1024 * 1024;

}  // namespace

TCliHost::TCliHost(double timeoutSeconds, const std::string& dataFolder)
    : m_fillPatterns(LoadFillPatterns(dataFolder + "Fill")) {
    if (timeoutSeconds > 0 && std::isfinite(timeoutSeconds)) {
        m_bounded = true;
        m_timeout = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(timeoutSeconds));
    }
}

TCliHost::~TCliHost() = default;

void TCliHost::RunStarting() {
    // Every run, the ones of --then included, gets the whole time.
    m_timedOut = false;
    m_calls = 0;
    if (m_bounded) m_deadline = std::chrono::steady_clock::now() + m_timeout;
}

void TCliHost::ProcessEvents() {
    // The clock is read every 256 statements only: a tight loop runs millions of them.
    if (!m_bounded || (++m_calls & 255u) != 0) return;
    TRunState& run = m_runtime->run;
    if (run.error || std::chrono::steady_clock::now() < m_deadline) return;
    // End the run as the end command does: it unwinds and reports only that it was ended.
    m_timedOut = true;
    run.error = true;
    run.suppressMessages = true;
    run.paused = false;
    run.stepMode = false;
}

TMongeDrawer& TCliHost::Drawer() {
    if (!m_drawer) {
        m_canvas = std::make_unique<TRasterCanvas>(1, 1);
        m_drawer = std::make_unique<TMongeDrawer>(*m_runtime, *m_canvas, &m_fillPatterns);
    }
    return *m_drawer;
}

void TCliHost::Redraw() {
    TMongeDrawer& drawer = Drawer();
    const TSheetState& sheet = m_runtime->sheet;
    Real ppcm = m_runtime->Settings().Paper.PixelsPerCm;
    // A huge sheet is drawn at a coarser resolution; what this pass leaves behind (the
    // marker and the objects' drawing state) does not depend on it.
    const Real area = sheet.paperW * sheet.paperH;
    if (area > 0 && area * ppcm * ppcm > MaxSheetPixels) ppcm = std::max<Real>(1, std::floor(std::sqrt(MaxSheetPixels / area)));
    drawer.SetResolution(ppcm, ppcm);
    const int width = drawer.SheetWidthPx(), height = drawer.SheetHeightPx();
    if (m_canvas->Width() != width || m_canvas->Height() != height) {
        m_canvas = std::make_unique<TRasterCanvas>(width, height);
        drawer.SetCanvas(*m_canvas);
        m_runtime->run.redrawFrom = 0;   // a new paper starts clean
    }
    drawer.Redraw();
}

std::shared_ptr<const TPicture> TCliHost::LoadPicture(const std::string& path) { return LoadPictureFile(path); }

Real TCliHost::MeasureCaption(const TQVLabel& caption) {
    TMongeDrawer& drawer = Drawer();
    const Real ppcm = m_runtime->Settings().Paper.PixelsPerCm;
    drawer.SetResolution(ppcm, ppcm);
    return drawer.CaptionWidth(caption);
}

std::string TCliHost::DrawToFile(const std::string& path, int pixelsPerCm) {
    return qv::DrawToFile(Drawer(), path, pixelsPerCm);
}

const std::vector<TDrawnLabel>& TCliHost::Labels() { return Drawer().Labels(); }

TBoxAnswer TCliHost::ErrorBox(const std::string& text, bool offerCancel) {
    (void)offerCancel;
    // One line per box, as the error list keeps its reports.
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "qvc: warning: %s\n", line.c_str());
    return TBoxAnswer::Ok;
}

}  // namespace qv::cli
