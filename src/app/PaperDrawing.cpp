// The drawing of the paper through the render layer.
#include "app/PaperDrawing.h"

#include <algorithm>
#include <cmath>

#include "app/ExportDialog.h"
#include "render/BaseObjects.h"
#include "render/FileExport.h"
#include "render/FillPatterns.h"
#include "render/MongeDrawer.h"
#include "render/PictureLoader.h"
#include "render/Preview.h"
#include "render/PrintSheet.h"
#include "render/RasterCanvas.h"
#include "script/Object.h"
#include "script/Runtime.h"

namespace qv::app {

// The 1x1 canvas only gives the drawer a target; the first Redraw replaces it, because m_drawn is
// still false.
TPaperDrawing::TPaperDrawing(TRuntime& runtime, const TFillPatterns* patterns)
    : m_runtime(runtime), m_canvas(std::make_unique<TRasterCanvas>(1, 1)),
      m_drawer(std::make_unique<TMongeDrawer>(runtime, *m_canvas, patterns)) {}

TPaperDrawing::~TPaperDrawing() = default;

// Paper centimetres times pixels per centimetre, rounded. Example: a paper width of 21 at 10 px/cm
// gives 210 pixels.
QSize TPaperDrawing::SheetSize(int pixelsPerCm) const {
    const TSheetState& sheet = m_runtime.sheet;
    return {static_cast<int>(std::lround(static_cast<double>(sheet.paperW) * pixelsPerCm)),
            static_cast<int>(std::lround(static_cast<double>(sheet.paperH) * pixelsPerCm))};
}

// Lowers the resolution one step at a time until width times height fits MaxPaperPixels, computed
// in long long so the product cannot overflow int. The result never goes below 1, and zero or
// negative input starts at 1.
int TPaperDrawing::FitResolution(int pixelsPerCm) const {
    int resolution = std::max(pixelsPerCm, 1);
    while (resolution > 1) {
        const QSize size = SheetSize(resolution);
        if (static_cast<long long>(size.width()) * size.height() <= MaxPaperPixels) break;
        --resolution;
    }
    return resolution;
}

// Sets the runtime's redrawFrom to 0, so the next drawer pass starts from the beginning.
void TPaperDrawing::ForceFullRedraw() { m_runtime.run.redrawFrom = 0; }

// A new canvas is made on the first pass, or when the pixel size or resolution changes. If the
// canvas is refused, the function returns before drawing and m_drawn keeps its old value.
void TPaperDrawing::Redraw(int pixelsPerCm) {
    const QSize size = SheetSize(pixelsPerCm);
    if (!m_drawn || size.width() != m_canvas->Width() || size.height() != m_canvas->Height() ||
        pixelsPerCm != m_pixelsPerCm) {
        auto canvas = std::make_unique<TRasterCanvas>(size.width(), size.height());
        if (canvas->IsNull()) return;  // the old picture stays; the size was refused
        // The drawer moves to the new canvas before the move assignment destroys the old one.
        m_drawer->SetCanvas(*canvas);
        m_canvas = std::move(canvas);
        m_drawer->SetResolution(pixelsPerCm, pixelsPerCm);
        m_pixelsPerCm = pixelsPerCm;
        ForceFullRedraw();
    }
    m_drawer->Redraw();
    m_drawn = true;
}

// Before the first successful Redraw this returns a null image.
QImage TPaperDrawing::Image() const { return m_drawn ? m_canvas->Image() : QImage(); }

// Draws the given objects in the selection colour on a scratch canvas of the current size; images
// and labels are skipped. Selection mode is then switched off and the drawer returns to the main
// canvas. Returns an empty image if nothing has been drawn yet or the scratch canvas is refused.
QImage TPaperDrawing::Selection(const std::vector<TDrawObject*>& objects, TColourValue colour) {
    if (!m_drawn) return {};
    TRasterCanvas scratch(m_canvas->Width(), m_canvas->Height());
    if (scratch.IsNull()) return {};
    m_drawer->SetCanvas(scratch);
    m_drawer->SetSelection(true, colour);
    for (TDrawObject* object : objects) {
        const TObjectKind kind = object->Kind();
        if (kind == TObjectKind::Image || kind == TObjectKind::Label) continue;
        m_drawer->DrawObject(*object);
    }
    m_drawer->SetSelection(false, colour);
    m_drawer->SetCanvas(*m_canvas);

    // What the selection painted stays; the white paper around it becomes transparent.
    const QImage& drawn = scratch.Image();
    QImage overlay(drawn.size(), QImage::Format_ARGB32);
    for (int y = 0; y < drawn.height(); ++y) {
        auto* from = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(overlay.scanLine(y));
        // Alpha is ignored in the test. Example: 0xFFFFFFFF becomes 0 (transparent), and
        // 0x00FF0000 becomes 0xFFFF0000 (opaque red).
        for (int x = 0; x < drawn.width(); ++x) to[x] = (from[x] & 0xFFFFFFu) == 0xFFFFFFu ? 0u : (from[x] | 0xFF000000u);
    }
    return overlay;
}

// If no pass has set a resolution yet, because m_pixelsPerCm is not positive, the measuring
// resolution stays in place.
double TPaperDrawing::CaptionWidth(const TQVLabel& caption, int pixelsPerCm) {
    // Measured at the zoom the next pass draws with; the pass's own resolution is put back.
    m_drawer->SetResolution(pixelsPerCm, pixelsPerCm);
    const double width = static_cast<double>(m_drawer->CaptionWidth(caption));
    if (m_pixelsPerCm > 0) m_drawer->SetResolution(m_pixelsPerCm, m_pixelsPerCm);
    return width;
}

// Maps each of the four preview colours to an RGB pixel; a preview with no columns or rows gives a
// null image.
QImage TPaperDrawing::PreviewImage() const {
    const TPreview& preview = m_drawer->Preview();
    if (preview.Columns() <= 0 || preview.Rows() <= 0) return {};
    QImage image(preview.Columns(), preview.Rows(), QImage::Format_RGB32);
    for (int y = 0; y < preview.Rows(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < preview.Columns(); ++x) {
            switch (preview.Cell(x, y)) {
                case TPreviewColour::White: row[x] = qRgb(255, 255, 255); break;
                case TPreviewColour::Black: row[x] = qRgb(0, 0, 0); break;
                case TPreviewColour::Red: row[x] = qRgb(255, 0, 0); break;
                case TPreviewColour::Fuchsia: row[x] = qRgb(255, 0, 255); break;
            }
        }
    }
    return image;
}

void TPaperDrawing::SetFastDescriptions(bool on) { m_drawer->SetFastDescriptions(on); }

// The export dialog offers what the export accepts.
static_assert(MinExportResolution == static_cast<double>(qv::MinExportResolution) &&
              MaxExportResolution == static_cast<double>(qv::MaxExportResolution));

// Returns the export's failure text unchanged.
std::string TPaperDrawing::DrawToFile(const std::string& path, double pixelsPerCm) {
    std::string failure = qv::DrawToFile(*m_drawer, path, pixelsPerCm);
    // The pass on the file left its own label map behind.
    ForceFullRedraw();
    return failure;
}

// The report's log lines are appended to the caller's log; its failure text is returned.
std::string TPaperDrawing::Print(QPrinter& printer, const std::string& title, std::vector<std::string>& log) {
    TPrintReport report = PrintSheet(*m_drawer, printer, title);
    log.insert(log.end(), report.logLines.begin(), report.logLines.end());
    // The printer's pass left its own label map behind.
    ForceFullRedraw();
    return report.failure;
}

void MakeBaseObjects(TRuntime& runtime) { InitPlanes(runtime); }

std::unique_ptr<TFillPatterns> LoadPatterns(const std::string& dataFolder) {
    // The data folder and "Fill" are joined without a separator, so dataFolder is expected to end
    // with one.
    return std::make_unique<TFillPatterns>(LoadFillPatterns(dataFolder + "Fill"));
}

std::shared_ptr<const TPicture> LoadPicture(const std::string& path) { return LoadPictureFile(path); }

}  // namespace qv::app
