// The sheet on paper and in files: printing it, the printer set-up, and the export to a
// picture file through the dialog "Vykreslení do souboru".
#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "app/ExportDialog.h"
#include "script/MessageIds.h"

class QWidget;

namespace qv {
struct TProgramData;
}

namespace qv::app {

class TPaperView;
class TPrinterPaper;
class TStatusPanels;
class TTaskSession;
class TUserDialogs;
struct TProgramLog;

// The panels and services the commands use; all must outlive the commands.
struct TOutputParts {
    QWidget* window = nullptr;
    TPaperView* paper = nullptr;
    TStatusPanels* status = nullptr;
    TTaskSession* session = nullptr;
    TUserDialogs* dialogs = nullptr;
    TPrinterPaper* printer = nullptr;
    TProgramLog* log = nullptr;
    std::function<QString()> fileName;  // the open file, for the print job's title
};

class TSheetOutput final : public QObject {
    Q_OBJECT

public:
    TSheetOutput(const TProgramData& program, TOutputParts parts, QObject* parent = nullptr);

    // "&Tisk rysu...": the print dialog, then the sheet on the chosen printer as many times
    // as asked; the screen then shows the printer's paper again.
    void PrintSheet();

    // "N&astavení tisku...": the printer set-up; when confirmed the sheet takes the
    // printer's paper and is drawn anew.
    void SetUpPrinter();

    // "&Vykreslení do souboru...": the export dialog, then the sheet in the chosen file at
    // the chosen resolution. The screen is not redrawn.
    void DrawToFile();

    // The choice the export dialog starts from (the last confirmed one).
    const TExportChoice& LastExport() const { return m_export; }

Q_SIGNALS:
    // A dialog was shown: a mouse release over the paper that follows must be ignored.
    void PaperClickToBeIgnored();

private:
    // The sheet takes the printer's page (nothing changes without a printer); the screen
    // is drawn anew at the current zoom.
    void PaperFromPrinter();
    void ShowStatus(TMsg message);

    const TProgramData& m_program;
    TOutputParts m_parts;
    TExportChoice m_export;
};

}  // namespace qv::app
