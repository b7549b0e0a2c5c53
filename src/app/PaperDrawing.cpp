// The drawing of the paper through the render layer.
#include "app/PaperDrawing.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPrinter>

#include "core/Settings.h"
#include "render/BaseObjects.h"
#include "render/FillPatterns.h"
#include "render/MongeDrawer.h"
#include "render/PictureLoader.h"
#include "render/Preview.h"
#include "render/RasterCanvas.h"
#include "render/RasterExport.h"
#include "script/Object.h"
#include "script/Runtime.h"

namespace qv::app {

TPaperDrawing::TPaperDrawing(TRuntime& runtime, const TFillPatterns* patterns)
    : m_runtime(runtime), m_canvas(std::make_unique<TRasterCanvas>(1, 1)),
      m_drawer(std::make_unique<TMongeDrawer>(runtime, *m_canvas, patterns)) {}

TPaperDrawing::~TPaperDrawing() = default;

QSize TPaperDrawing::SheetSize(int pixelsPerCm) const {
    const TSheetState& sheet = m_runtime.sheet;
    return {static_cast<int>(std::lround(static_cast<double>(sheet.paperW) * pixelsPerCm)),
            static_cast<int>(std::lround(static_cast<double>(sheet.paperH) * pixelsPerCm))};
}

int TPaperDrawing::FitResolution(int pixelsPerCm) const {
    int resolution = std::max(pixelsPerCm, 1);
    while (resolution > 1) {
        const QSize size = SheetSize(resolution);
        if (static_cast<long long>(size.width()) * size.height() <= MaxPaperPixels) break;
        --resolution;
    }
    return resolution;
}

void TPaperDrawing::ForceFullRedraw() { m_runtime.run.redrawFrom = 0; }

void TPaperDrawing::Redraw(int pixelsPerCm) {
    const QSize size = SheetSize(pixelsPerCm);
    if (!m_drawn || size.width() != m_canvas->Width() || size.height() != m_canvas->Height() ||
        pixelsPerCm != m_pixelsPerCm) {
        auto canvas = std::make_unique<TRasterCanvas>(size.width(), size.height());
        if (canvas->IsNull()) return;  // the old picture stays; the size was refused
        m_drawer->SetCanvas(*canvas);
        m_canvas = std::move(canvas);
        m_drawer->SetResolution(pixelsPerCm, pixelsPerCm);
        m_pixelsPerCm = pixelsPerCm;
        ForceFullRedraw();
    }
    m_drawer->Redraw();
    m_drawn = true;
}

QImage TPaperDrawing::Image() const { return m_drawn ? m_canvas->Image() : QImage(); }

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
        for (int x = 0; x < drawn.width(); ++x) to[x] = (from[x] & 0xFFFFFFu) == 0xFFFFFFu ? 0u : (from[x] | 0xFF000000u);
    }
    return overlay;
}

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

std::string TPaperDrawing::DrawToFile(const std::string& path, double pixelsPerCm) {
    std::string failure = DrawToRasterFile(*m_drawer, path, pixelsPerCm);
    // The pass on the file left its own label map behind.
    ForceFullRedraw();
    return failure;
}

std::string TPaperDrawing::Print(QPrinter& printer, const TPrinterSettings& calibration,
                                 std::vector<std::string>& log) {
    (void)calibration;
    (void)log;
    // The sheet as a picture at the printer's resolution (at most 300 dpi: an A4 page then
    // stays below 40 MB), laid on the physical page.
    const double dpi = std::min(printer.resolution(), 300);
    const Real pixelsPerCm = dpi / 2.54;
    TCanvas& screen = m_drawer->Canvas();
    const Real savedX = m_drawer->PixelsPerCmX(), savedY = m_drawer->PixelsPerCmY();
    m_drawer->SetResolution(pixelsPerCm, pixelsPerCm);
    TRasterCanvas canvas(m_drawer->SheetWidthPx(), m_drawer->SheetHeightPx());
    if (!canvas.IsNull()) {
        m_drawer->SetCanvas(canvas);
        m_drawer->SetOutputMode(true);
        ForceFullRedraw();
        m_drawer->Redraw();
        m_drawer->SetOutputMode(false);
    }
    m_drawer->SetCanvas(screen);
    m_drawer->SetResolution(savedX, savedY);
    ForceFullRedraw();
    if (canvas.IsNull()) return "a picture of the sheet cannot be made";

    QPainter painter;
    if (!painter.begin(&printer)) return "the printer cannot be started";
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double scale = printer.resolution() / 2.54;
    const QRectF target(paper.left() - page.left(), paper.top() - page.top(),
                        static_cast<double>(m_runtime.sheet.paperW) * scale,
                        static_cast<double>(m_runtime.sheet.paperH) * scale);
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0) printer.newPage();
        painter.drawImage(target, canvas.Image());
    }
    return painter.end() ? std::string() : std::string("the printer failed");
}

void MakeBaseObjects(TRuntime& runtime) { InitPlanes(runtime); }

std::unique_ptr<TFillPatterns> LoadPatterns(const std::string& dataFolder) {
    return std::make_unique<TFillPatterns>(LoadFillPatterns(dataFolder + "Fill"));
}

std::shared_ptr<const TPicture> LoadPicture(const std::string& path) { return LoadPictureFile(path); }

}  // namespace qv::app
