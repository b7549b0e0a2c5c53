// Printing the sheet on a QPrinter.
#include "render/PrintSheet.h"

#include <QPageLayout>
#include <QPrinter>
#include <QString>

#include <cstdio>

#include "render/MongeDrawer.h"
#include "render/OutputPass.h"
#include "render/PainterCanvas.h"
#include "script/Runtime.h"

namespace qv {
namespace {

std::string Figure(const char* label, Real value) {
    char line[64];
    std::snprintf(line, sizeof line, "%s%.5f", label, static_cast<double>(value));
    return line;
}

void LogBorders(std::vector<std::string>& log, const TSheetState& sheet) {
    log.push_back(Figure("BorderTop    ", sheet.borderTop));
    log.push_back(Figure("BorderBottom ", sheet.borderBottom));
    log.push_back(Figure("BorderLeft   ", sheet.borderLeft));
    log.push_back(Figure("BorderRight  ", sheet.borderRight));
}

// The sheet's paper and borders, put back when printing ends however it ends.
class TSheetGuard {
public:
    explicit TSheetGuard(TSheetState& sheet) : m_sheet(sheet), m_saved(sheet) {}
    ~TSheetGuard() {
        m_sheet.paperW = m_saved.paperW, m_sheet.paperH = m_saved.paperH;
        m_sheet.borderTop = m_saved.borderTop, m_sheet.borderBottom = m_saved.borderBottom;
        m_sheet.borderLeft = m_saved.borderLeft, m_sheet.borderRight = m_saved.borderRight;
    }
    TSheetGuard(const TSheetGuard&) = delete;
    TSheetGuard& operator=(const TSheetGuard&) = delete;

private:
    TSheetState& m_sheet;
    TSheetState m_saved;
};

}  // namespace

TPrintReport PrintSheet(TMongeDrawer& drawer, QPrinter& printer, const std::string& title) {
    TPrintReport report;
    TRuntime& runtime = drawer.Runtime();
    TSheetState& sheet = runtime.sheet;
    const TPrinterSettings& calibration = runtime.Settings().Printer;
    TOutputPass pass(drawer);
    TSheetGuard sheetGuard(sheet);

    // The printable area in device pixels and in millimetres, the whole page, and the offset
    // of the printable area from the paper's corner, from the page layout without rounding.
    const QPageLayout layout = printer.pageLayout();
    const Real dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
    const QRectF printableMm = layout.paintRect(QPageLayout::Millimeter);
    const QRectF pageMm = layout.fullRect(QPageLayout::Millimeter);
    if (!(dpiX > 0) || !(dpiY > 0) || printableMm.isEmpty()) {
        report.failure = "the printer reports no printable page";
        return report;
    }
    auto pixelsX = [&](Real mm) { return mm / 25.4L * dpiX; };
    auto pixelsY = [&](Real mm) { return mm / 25.4L * dpiY; };
    const Real horzRes = pixelsX(printableMm.width()), vertRes = pixelsY(printableMm.height());
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    const Real corX = landscape ? calibration.LCorX : calibration.PCorX;
    const Real corY = landscape ? calibration.LCorY : calibration.PCorY;
    const Real corPosX = landscape ? calibration.LCorPosX : calibration.PCorPosX;
    const Real corPosY = landscape ? calibration.LCorPosY : calibration.PCorPosY;

    // Device pixels per centimetre of the printable area, corrected.
    const Real widthCm = (printableMm.width() + corX) / 10, heightCm = (printableMm.height() + corY) / 10;
    if (!(widthCm > 0) || !(heightCm > 0)) {
        report.failure = "the printer calibration leaves no printable area";
        return report;
    }
    const Real ppcmX = horzRes / widthCm, ppcmY = vertRes / heightCm;
    const Real paperW = pixelsX(pageMm.width()) / (dpiX / 2.54L), paperH = pixelsY(pageMm.height()) / (dpiY / 2.54L);

    // The canvas starts at the printable area: the borders move by its offset, so that the
    // sheet lands where it would lie if the whole page were printable.
    const Real offX = pixelsX(printableMm.left()) / ppcmX + corPosX / 10;
    const Real offY = pixelsY(printableMm.top()) / ppcmY + corPosY / 10;
    LogBorders(report.logLines, sheet);
    sheet.borderTop -= offY, sheet.borderLeft -= offX;
    sheet.borderBottom += offY, sheet.borderRight += offX;
    sheet.paperW = paperW, sheet.paperH = paperH;
    report.logLines.push_back(Figure("PixPerCmX  ", ppcmX));
    report.logLines.push_back(Figure("PixPerCmY  ", ppcmY));
    report.logLines.push_back(Figure("PixPerCmX2 ", dpiX / 2.54L));
    report.logLines.push_back(Figure("PixPerCmY2 ", dpiY / 2.54L));
    report.logLines.push_back(Figure("PaperSizeX ", paperW));
    report.logLines.push_back(Figure("PaperSizeY ", paperH));
    report.logLines.push_back(Figure("PaperSizX2 ", widthCm));
    report.logLines.push_back(Figure("PaperSizY2 ", heightCm));
    LogBorders(report.logLines, sheet);

    drawer.SetResolution(ppcmX, ppcmY);
    printer.setDocName(QString::fromStdString(title));
    // A printer that makes the copies itself is sent the sheet once.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    TPainterCanvas canvas(printer, drawer.SheetWidthPx(), drawer.SheetHeightPx(), 1.0);
    if (!canvas.IsActive()) {
        report.failure = "the printer cannot be started";
        return report;
    }
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0) {
            canvas.Commit();
            if (!printer.newPage()) {
                report.failure = "the printer refuses a new page";
                break;
            }
        }
        pass.Draw(canvas, false);
    }
    if (!canvas.Finish() && report.failure.empty()) report.failure = "the print job cannot be completed";
    if (report.failure.empty() && printer.printerState() == QPrinter::Error) report.failure = "the printer reports an error";
    return report;
}

}  // namespace qv
