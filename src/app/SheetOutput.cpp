// Printing and exporting the sheet.
#include "app/SheetOutput.h"

#include <exception>

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QScopeGuard>

#include "app/Dialogs.h"
#include "app/PaperDrawing.h"
#include "app/PaperView.h"
#include "app/PrinterPaper.h"
#include "app/ProgramLog.h"
#include "app/Session.h"
#include "app/StatusPanels.h"
#include "script/MessageIds.h"
#include "script/ProgramData.h"
#include "script/Runtime.h"

namespace qv::app {
namespace {

// Status panel 3 is the last panel, the one that stretches to take the remaining width; every
// drawing and printing message of these commands goes there.
constexpr int StatusPanel = 3;

// The busy cursor of a command that blocks the window, restored however it ends.
auto BusyCursor() {
    // Qt keeps override cursors on a stack, so each push here is paired with exactly one pop by
    // the returned guard, which runs when the caller's block ends, even when an exception leaves
    // it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return qScopeGuard([] { QApplication::restoreOverrideCursor(); });
}

}  // namespace

TSheetOutput::TSheetOutput(const TProgramData& program, TOutputParts parts, QObject* parent)
    : QObject(parent), m_program(program), m_parts(std::move(parts)) {}

void TSheetOutput::ShowStatus(TMsg message) {
    // The message is looked up in the program's message table by its id and shown in the status
    // panel.
    m_parts.status->SetText(StatusPanel, QString::fromStdString(m_program.messages.Text(message)));
}

void TSheetOutput::PaperFromPrinter() {
    TRuntime* runtime = m_parts.session->Runtime();
    // Without an open runtime nothing changes and nothing is redrawn.
    if (!runtime) return;
    // Only a printer that reports a page changes the sheet; the size is also kept in the session
    // so a later reset without a printer starts from it.
    if (auto page = m_parts.printer->PageSize()) {
        runtime->sheet.paperW = page->width;
        runtime->sheet.paperH = page->height;
        m_parts.session->KeepPaperSize(*page);
    }
    // The full redraw is forced first so that the paper view's redraw repaints the whole sheet at
    // its possibly new size.
    if (TPaperDrawing* drawing = m_parts.session->Drawing()) drawing->ForceFullRedraw();
    m_parts.paper->Redraw();
}

void TSheetOutput::PrintSheet() {
    TPaperDrawing* drawing = m_parts.session->Drawing();
    // Nothing happens without an open file or while the paper view reports it is drawing.
    if (!drawing || m_parts.paper->Drawing()) return;
    QPrinter& printer = m_parts.printer->Printer();
    // A cancelled printer dialog ends the command before the signal, so no paper click is ignored
    // then.
    if (!m_parts.dialogs->ChoosePrinter(m_parts.window, printer)) return;
    Q_EMIT PaperClickToBeIgnored();
    // The job title is the print-job text followed by the open file's name.
    const std::string title = m_program.messages.Text(TMsg::PrintJob) + m_parts.fileName().toStdString();

    std::string failure;
    {
        const auto cursor = BusyCursor();
        ShowStatus(TMsg::Printing);
        try {
            // Print returns an empty text on success; an exception's text is taken as the failure
            // too, so both kinds reach the same error box below.
            failure = drawing->Print(printer, title, m_parts.log->lines);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        // The sheet takes the printer's page whether or not printing failed, since the dialog may
        // have changed the page.
        PaperFromPrinter();
        ShowStatus(TMsg::Printed);
    }
    // The inner block has closed by now, so the busy cursor is gone before the error box opens.
    if (!failure.empty())
        m_parts.dialogs->ErrorBox(m_parts.window,
                                  QString::fromStdString(m_program.messages.Format(TMsg::PrintFailed, {failure})));
}

void TSheetOutput::SetUpPrinter() {
    if (!m_parts.session->Drawing() || m_parts.paper->Drawing()) return;
    const bool confirmed = m_parts.dialogs->SetUpPrinter(m_parts.window, m_parts.printer->Printer());
    Q_EMIT PaperClickToBeIgnored();
    if (confirmed) PaperFromPrinter();
}

void TSheetOutput::DrawToFile() {
    TPaperDrawing* drawing = m_parts.session->Drawing();
    const TRuntime* runtime = m_parts.session->Runtime();
    if (!drawing || !runtime || m_parts.paper->Drawing()) return;
    TExportChoice choice = m_export;
    // The dialog is shown the sheet's current paper size, converted to doubles.
    const TPaperSize paper{static_cast<double>(runtime->sheet.paperW), static_cast<double>(runtime->sheet.paperH)};
    const bool confirmed = m_parts.dialogs->ChooseExport(m_parts.window, choice, paper);
    Q_EMIT PaperClickToBeIgnored();
    // The dialog edits a copy; m_export takes it only when it is confirmed with a non-empty file
    // name, so a cancelled dialog keeps the last choice.
    if (!confirmed || choice.fileName.isEmpty()) return;
    m_export = choice;

    // A relative name lies in the task's folder, the working directory.
    const QString path = QDir::current().absoluteFilePath(choice.fileName);
    std::string failure;
    {
        const auto cursor = BusyCursor();
        ShowStatus(TMsg::DrawingToFile);
        try {
            failure = drawing->DrawToFile(path.toStdString(), choice.pixelsPerCm);
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }
    // The path in the message is the absolute one that was written, not the name typed in the
    // dialog.
    if (!failure.empty())
        m_parts.dialogs->ErrorBox(m_parts.window, QString::fromStdString(m_program.messages.Format(
                                                      TMsg::CannotWriteFile, {path.toStdString(), failure})));
}

}  // namespace qv::app
