// The sheet on paper and in files: the export dialog's fields, exporting the drawn sheet,
// printing it, and the printer set-up.
#include <algorithm>

#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "AppFixture.h"
#include "AppTests.h"
#include "app/Actions.h"
#include "app/ExportDialog.h"
#include "app/FileCommands.h"
#include "app/PaperView.h"
#include "app/PrinterPaper.h"
#include "app/RunControls.h"
#include "app/Session.h"
#include "app/SheetOutput.h"
#include "app/StatusPanels.h"
#include "script/MessageIds.h"
#include "script/Runtime.h"

namespace qv::app::test {
namespace {

// A window with monge.qv of [folder] opened and run.
void OpenAndRun(TWindowFixture& f, const TTaskFolder& folder) {
    // QVERIFY returns only from this helper on failure; the caller goes on.
    QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("monge.qv"), TaskText(QStringLiteral("monge.qv")))));
    f.window->Run().Run(TRunSource::RunItem);
}

// Reads at most bytes bytes from the start of the file; a file that cannot be opened gives an
// empty array, so the comparison with the expected head fails instead of throwing.
QByteArray Head(const QString& path, int bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

}  // namespace

class TSheetOutputTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // dpiField chooses which spin box gets the typed value; the other columns are what the three
    // shown values must become on a 21 x 29.7 paper.
    void TheExportFieldsKeepInStep_data() {
        QTest::addColumn<bool>("dpiField");
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("pixelsPerCm");
        QTest::addColumn<double>("dpiShown");
        QTest::addColumn<QString>("size");
        // 127 dpi is 127 / 2.54 = 50 pixels per cm, so the paper is 21 * 50 = 1050 by 29.7 * 50 =
        // 1485 points.
        QTest::newRow("127 dpi") << true << 127.0 << 50.0 << 127.0 << QStringLiteral("1050 x 1485 bodů");
        // 100 dpi gives 100 / 2.54, about 39.37 per cm, so 826.8 by 1169.3 rounds to 827 x 1169,
        // and the resolution field shows 39.
        QTest::newRow("100 dpi") << true << 100.0 << 100 / 2.54 << 100.0 << QStringLiteral("827 x 1169 bodů");
        // 20 per cm is 50.8 dpi, shown as 51, and 420 x 594 points.
        QTest::newRow("20 points") << false << 20.0 << 20.0 << 51.0 << QStringLiteral("420 x 594 bodů");
        // 50000 per cm is held at 1000, which is 2540 dpi and 21000 x 29700 points.
        QTest::newRow("too fine") << false << 50000.0 << 1000.0 << 2540.0 << QStringLiteral("21000 x 29700 bodů");
        // 1 dpi is raised to 1 pixel per cm, giving 21 by 29.7, shown as 21 x 30 points.
        QTest::newRow("too coarse") << true << 1.0 << 1.0 << 2.0 << QStringLiteral("21 x 30 bodů");
    }
    void TheExportFieldsKeepInStep() {
        QFETCH(bool, dpiField);
        QFETCH(double, typed);
        QFETCH(double, pixelsPerCm);
        QFETCH(double, dpiShown);
        QFETCH(QString, size);
        // A new dialog starts at 50 pixels per cm, so the size before any typing is 1050 x 1485.
        TPrintToFileDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vykreslení do souboru"));
        QCOMPARE(dialog.FileNameEdit()->text(), QStringLiteral("vystup.bmp"));
        QCOMPARE(dialog.Choice().pixelsPerCm, 50.0);
        dialog.SetPaperSize(21, 29.7);
        QCOMPARE(dialog.SizeText(), QStringLiteral("1050 x 1485 bodů"));
        (dpiField ? dialog.DpiEdit() : dialog.ResolutionEdit())->setValue(typed);
        // Compared within a tolerance because 100 / 2.54 has no exact double.
        QVERIFY(qAbs(dialog.Choice().pixelsPerCm - pixelsPerCm) < 1e-9);
        QCOMPARE(dialog.DpiEdit()->value(), dpiShown);
        // The resolution field shows the pixels per cm rounded to a whole number.
        QCOMPARE(dialog.ResolutionEdit()->value(), qRound(pixelsPerCm) * 1.0);
        QCOMPARE(dialog.SizeText(), size);
        ShotIfAsked(dialog, QStringLiteral("export-dialog"));
    }

    void TheExportWritesTheSheetInTheFormatOfItsName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("magic");
        QTest::addColumn<bool>("raster");
        // The extension chooses the format whatever its case; a name with an unknown extension
        // gets the same head as a bmp. Only raster rows are loaded back and measured.
        QTest::newRow("bmp") << QStringLiteral("rys.bmp") << QByteArray("BM") << true;
        QTest::newRow("png") << QStringLiteral("rys.PNG") << QByteArray("\x89PNG") << true;
        QTest::newRow("other") << QStringLiteral("rys.obr") << QByteArray("BM") << true;
        QTest::newRow("emf") << QStringLiteral("rys.emf") << QByteArray("\x01\x00\x00\x00", 4) << false;
        QTest::newRow("wmf") << QStringLiteral("rys.Wmf") << QByteArray("\xD7\xCD\xC6\x9A") << false;
        QTest::newRow("svg") << QStringLiteral("rys.svg") << QByteArray("<?xml") << false;
        QTest::newRow("pdf") << QStringLiteral("rys.pdf") << QByteArray("%PDF") << false;
    }
    void TheExportWritesTheSheetInTheFormatOfItsName() {
        QFETCH(QString, name);
        QFETCH(QByteArray, magic);
        QFETCH(bool, raster);
        TWindowFixture f;
        TTaskFolder folder;
        OpenAndRun(f, folder);
        const QImage screen = f.window->Paper().PaperImage().copy();  // the canvas draws on in place
        // The queued answer gives the file name and 10 pixels per cm, so a raster picture of the
        // 21 x 29.7 cm sheet is 210 x 297.
        f.dialogs.exports.push_back({name, 10});
        f.window->Actions()[TCommand::DrawToFile]->trigger();
        QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));
        // The dialog was given the sheet's paper size.
        QCOMPARE(f.dialogs.exportPaper.width, 21.0);
        QCOMPARE(f.dialogs.exportPaper.height, 29.7);
        // A relative name lands beside the task.
        QCOMPARE(Head(folder.Path(name), magic.size()), magic);
        if (raster) {
            const QImage picture(folder.Path(name));
            QCOMPARE(picture.size(), QSize(210, 297));
            // More than 500 dark pixels shows the drawing reached the file and not only a blank
            // page.
            QVERIFY(DarkPixels(picture) > 500);
        }
        // The screen keeps its own picture.
        QCOMPARE(f.window->Paper().PaperImage(), screen);
        // The last export keeps the name as it was typed, not the full path.
        QCOMPARE(f.window->Output().LastExport().fileName, name);
    }

    void ClosingTheExportDialogWithoutOkExportsNothing() {
        TWindowFixture f;
        TTaskFolder folder;
        OpenAndRun(f, folder);
        // Only one answer is queued, so the second trigger below has none left.
        f.dialogs.exports.push_back({QStringLiteral("rys.bmp"), 5});
        f.window->Actions()[TCommand::DrawToFile]->trigger();
        QVERIFY(QFile::remove(folder.Path(QStringLiteral("rys.bmp"))));
        f.window->Actions()[TCommand::DrawToFile]->trigger();  // cancelled this time
        QVERIFY(!QFile::exists(folder.Path(QStringLiteral("rys.bmp"))));
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void AnExportThatCannotBeWrittenSaysWhyAndKeepsTheOldFile() {
        TWindowFixture f;
        TTaskFolder folder;
        OpenAndRun(f, folder);
        const QString old = folder.Write(QStringLiteral("rys.bmp"), "old");
        // The first answer names a folder that does not exist; the second asks for 5000 pixels per
        // cm over an existing file.
        f.dialogs.exports.push_back({QStringLiteral("chybi/rys.bmp"), 10});
        f.dialogs.exports.push_back({old, 5000});
        f.window->Actions()[TCommand::DrawToFile]->trigger();
        f.window->Actions()[TCommand::DrawToFile]->trigger();
        QCOMPARE(f.dialogs.errors.size(), 2);
        // Only the part of the message before its "%s" placeholder is compared, so the check does
        // not depend on the file name or the reason.
        const QString prefix = f.Message(TMsg::CannotWriteFile).section(QStringLiteral("%s"), 0, 0);
        for (const QString& error : f.dialogs.errors) QVERIFY2(error.startsWith(prefix), qPrintable(error));
        // The existing file still holds its old bytes, and the screen picture is still there.
        QCOMPARE(folder.Read(QStringLiteral("rys.bmp")), QByteArray("old"));
        QVERIFY(!f.window->Paper().PaperImage().isNull());
    }

    void PrintingTheSheetFillsAPage() {
        TWindowFixture f;
        TTaskFolder folder;
        OpenAndRun(f, folder);
        const QImage screen = f.window->Paper().PaperImage().copy();  // the canvas draws on in place
        // Setting printFile sends the print to a PDF file in the task folder.
        f.dialogs.printFile = folder.Path(QStringLiteral("rys.pdf"));
        f.window->Actions()[TCommand::PrintPaper]->trigger();
        QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));
        QCOMPARE(Head(f.dialogs.printFile, 4), QByteArray("%PDF"));
        QVERIFY(QFile(f.dialogs.printFile).size() > 2000);
        // Status panel 3 reports the print.
        QCOMPARE(f.window->Status().Text(3), f.Message(TMsg::Printed));
        // The calibration figures went to the program's log.
        const auto logged = [&f](const char* start) {
            return std::count_if(f.log.lines.begin(), f.log.lines.end(),
                                 [start](const std::string& line) { return line.rfind(start, 0) == 0; });
        };
        // PixPerCmX is logged once, BorderTop twice.
        QCOMPARE(logged("PixPerCmX "), 1);
        QCOMPARE(logged("BorderTop "), 2);
        // Printing sets the flag that makes the paper ignore its next click.
        QVERIFY(f.window->IgnoreNextPaperClick());
        // The screen is drawn again as it was.
        QCOMPARE(f.window->Paper().PaperImage(), screen);
    }

    void APrinterSetUpWithoutAPrinterKeepsTheSheet() {
        // With a printer installed its page would replace the sheet size, so the test runs only
        // without one.
        if (TPrinterPaper().HasPrinter()) QSKIP("a printer is installed: its page would be the sheet");
        TWindowFixture f;
        TTaskFolder folder;
        OpenAndRun(f, folder);
        const QImage screen = f.window->Paper().PaperImage().copy();  // the canvas draws on in place
        // The first set-up is cancelled and the second confirmed; both must reach the dialog and
        // neither may change the 21 cm paper width or the picture.
        for (bool confirm : {false, true}) {
            f.dialogs.confirmSetUp = confirm;
            f.window->Actions()[TCommand::PrintSetup]->trigger();
        }
        QCOMPARE(f.dialogs.setUps, 2);
        QCOMPARE(f.window->Session().Runtime()->sheet.paperW, 21);
        QCOMPARE(f.window->Paper().PaperImage(), screen);
    }
};

// Runs every slot, data rows included, and returns the number of failed tests.
int RunSheetOutputTests(int argc, char** argv) {
    TSheetOutputTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace qv::app::test

#include "SheetOutputTest.moc"
