// The printer as the sheet sees it.
#include "app/PrinterPaper.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace qv::app {

TPrinterPaper::TPrinterPaper() = default;
TPrinterPaper::~TPrinterPaper() = default;

bool TPrinterPaper::HasPrinter() const { return !QPrinterInfo::availablePrinters().isEmpty(); }

QPrinter& TPrinterPaper::Printer() {
    // Made on first use with high resolution and then kept, so the page set by ChoosePaper stays
    // for later print commands.
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

std::optional<TPaperSize> TPrinterPaper::PageSize() {
    if (!HasPrinter()) return std::nullopt;
    // The full page in millimetres; dividing by 10 gives centimetres, e.g. 210 × 297 mm becomes 21
    // × 29.7.
    const QRectF page = Printer().pageLayout().fullRect(QPageLayout::Millimeter);
    // A page the printer cannot describe falls back to TPaperSize's 21 × 29.7.
    if (!page.isValid() || page.width() <= 0 || page.height() <= 0) return TPaperSize{};
    return TPaperSize{page.width() / 10.0, page.height() / 10.0};
}

void TPrinterPaper::ChoosePaper(int length, int width, int orientation) {
    if (!HasPrinter()) return;
    QPageSize size;
    // Sizes are in tenths of a millimetre, so 2970 × 2100 is 297 × 210 mm; a custom size passes
    // width then length, e.g. 1000 × 1500 becomes 100 × 150 mm.
    if (length == 2970 && width == 2100) size = QPageSize(QPageSize::A4);
    else if (length == 2100 && width == 1480) size = QPageSize(QPageSize::A5);
    else if (length == 4200 && width == 2970) size = QPageSize(QPageSize::A3);
    else size = QPageSize(QSizeF(width / 10.0, length / 10.0), QPageSize::Millimeter);
    QPrinter& printer = Printer();
    printer.setPageSize(size);
    // Any orientation other than 1 gives landscape.
    printer.setPageOrientation(orientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
}

}  // namespace qv::app
