// Printing the sheet through QPrinter's PDF output: the resolution and the border shift
// from the page layout and the calibration, the log lines, the copies, and everything put
// back afterwards.
#include <gtest/gtest.h>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RenderFixture.h"
#include "render/PrintSheet.h"
#include "support/TempDir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::TRenderFixture;

int Pages(const std::string& pdf) {
    int pages = 0;
    // Each search matches a page object followed by a newline, '>' or a space, so "/Type /Pages"
    // never counts, because an 's' follows it.
    for (std::size_t at = pdf.find("/Type /Page\n"); at != std::string::npos; at = pdf.find("/Type /Page\n", at + 1)) ++pages;
    for (std::size_t at = pdf.find("/Type /Page>"); at != std::string::npos; at = pdf.find("/Type /Page>", at + 1)) ++pages;
    for (std::size_t at = pdf.find("/Type /Page "); at != std::string::npos; at = pdf.find("/Type /Page ", at + 1)) ++pages;
    return pages;
}

// An A4 portrait printer writing a PDF at 254 dpi (100 px/cm) with a printable area
// starting 5 mm from the paper's edges.
struct PrintTest : ::testing::Test {
    TRenderFixture f{10, 2};
    fs::path file = fs::temp_directory_path() / ("qv-print-" + std::to_string(::getpid()) + ".pdf");
    QPrinter printer{QPrinter::HighResolution};
    PrintTest() {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file.string()));
        // 254 dpi over 2.54 cm per inch gives 100 px/cm, and the 5 mm margins become 50 px.
        printer.setResolution(254);
        const QPageSize a4(QSizeF(210, 297), QPageSize::Millimeter, "A4", QPageSize::ExactMatch);
        printer.setPageLayout(QPageLayout(a4, QPageLayout::Portrait, QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
        f.rt->sheet.borderLineWidth = 1;
        f.Line("s", {-3, 2, 0}, {3, 2, 0}, TLineKind::Segment);
        // The drawing is made first, so the screen state exists and can be checked after printing.
        f.Draw();
    }
    ~PrintTest() override { fs::remove(file); }
};

TEST_F(PrintTest, PageOffsetMovesTheBordersAndTheFiguresGoToTheLog) {
    const TSheetState before = f.rt->sheet;
    const TPrintReport report = PrintSheet(*f.drawer, printer, "Tisk rysu: a.qv");
    ASSERT_EQ(report.failure, "");
    // The first block is the sheet as drawn. The printable area is 210 - 10 = 200 mm by 287 mm.
    // The last block moves top and left in by the 0.5 cm margin and bottom and right out by the
    // same amount.
    const std::vector<std::string> expected = {
        "BorderTop    1.00000", "BorderBottom 1.00000", "BorderLeft   1.00000", "BorderRight  1.00000",
        "PixPerCmX  100.00000", "PixPerCmY  100.00000", "PixPerCmX2 100.00000", "PixPerCmY2 100.00000",
        "PaperSizeX 21.00000",  "PaperSizeY 29.70000",  "PaperSizX2 20.00000",  "PaperSizY2 28.70000",
        "BorderTop    0.50000", "BorderBottom 1.50000", "BorderLeft   0.50000", "BorderRight  1.50000",
    };
    EXPECT_EQ(report.logLines, expected);
    EXPECT_EQ(Pages(ReadAll(file)), 1);
    // The screen's state is back.
    EXPECT_EQ(f.rt->sheet.borderTop, before.borderTop);
    EXPECT_EQ(f.rt->sheet.borderRight, before.borderRight);
    EXPECT_EQ(f.rt->sheet.paperW, before.paperW);
    // The drawer is back at the fixture's 2 px/cm, on its own canvas, with output mode off.
    EXPECT_EQ(f.drawer->PixelsPerCmX(), 2);
    EXPECT_EQ(&f.drawer->Canvas(), f.canvas.get());
    EXPECT_FALSE(f.drawer->OutputMode());
}

TEST_F(PrintTest, CalibrationCorrectsTheResolutionAndTheOffset) {
    TPrinterSettings& calibration = f.program.settings.Printer;
    // The printable width becomes 200 + 10 = 210 mm and the height 287 - 7 = 280 mm. The 2000 and
    // 2870 pixels at 100 px/cm are then spread over 21 cm and 28 cm.
    calibration.PCorX = 10, calibration.PCorY = -7;          // mm more and less printable area
    calibration.PCorPosX = 2, calibration.PCorPosY = -3;     // mm of offset
    calibration.LCorX = calibration.LCorY = 99;              // landscape values play no part
    const TPrintReport report = PrintSheet(*f.drawer, printer, "a");
    ASSERT_EQ(report.failure, "");
    ASSERT_EQ(report.logLines.size(), 16u);
    EXPECT_EQ(report.logLines[4], "PixPerCmX  95.23810");    // 2000 px over 21 cm
    EXPECT_EQ(report.logLines[5], "PixPerCmY  102.50000");   // 2870 px over 28 cm
    EXPECT_EQ(report.logLines[10], "PaperSizX2 21.00000");
    // The 50 px here are the 5 mm margin at this printer's pixels, and 0.3 cm comes from the -3 mm
    // PCorPosY. So 50 / 102.5 = 0.48780, minus 0.3 gives 0.18780, and 1 - 0.18780 = 0.81220.
    EXPECT_EQ(report.logLines[12], "BorderTop    0.81220");  // 1 - (50 px / 102.5 - 0.3 cm)
}

TEST_F(PrintTest, EveryCopyIsAPage) {
    printer.setCopyCount(3);
    ASSERT_EQ(PrintSheet(*f.drawer, printer, "a").failure, "");
    // A printer that handles copies itself writes one page for all three. Otherwise each copy is
    // printed as its own page.
    EXPECT_EQ(Pages(ReadAll(file)), printer.supportsMultipleCopies() ? 1 : 3);
}

TEST_F(PrintTest, FailureRestoresEverything) {
    // The folder "missing" does not exist, so the PDF cannot be written and the print must fail.
    printer.setOutputFileName(QString::fromStdString((file.parent_path() / "missing" / "x.pdf").string()));
    const Real top = f.rt->sheet.borderTop;
    EXPECT_NE(PrintSheet(*f.drawer, printer, "a").failure, "");
    // The borders, the resolution and the canvas are put back on failure just as after a
    // successful print.
    EXPECT_EQ(f.rt->sheet.borderTop, top);
    EXPECT_EQ(f.drawer->PixelsPerCmX(), 2);
    EXPECT_EQ(&f.drawer->Canvas(), f.canvas.get());
}

}  // namespace
}  // namespace qv
