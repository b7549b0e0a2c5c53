// The questions, error boxes and file dialogs of the window, behind an interface so that
// tests can answer them without a user.
#pragma once

#include <QString>

#include "app/ExportDialog.h"
#include "app/PrinterPaper.h"

class QPrinter;
class QWidget;

namespace qv::app {

// The answer to a question box; closing the box without answering counts as Cancel.
enum class TAnswer { Yes, No, Cancel };

class TUserDialogs {
public:
    virtual ~TUserDialogs() = default;

    // Asks [text] under [parent] with Yes and No, and Cancel when [offerCancel]. Closing the
    // box answers Cancel, or No when Cancel is not offered.
    virtual TAnswer Ask(QWidget* parent, const QString& text, bool offerCancel) = 0;

    // Shows [text] as an error with an OK button.
    virtual void ErrorBox(QWidget* parent, const QString& text) = 0;

    // Shows [text] as an error with OK and Cancel; true for OK.
    virtual bool ErrorBoxOkCancel(QWidget* parent, const QString& text) = 0;

    // The file the user chose to open, starting in [folder]; empty when cancelled.
    virtual QString OpenFileName(QWidget* parent, const QString& folder) = 0;

    // The file the user chose to save under, starting from [suggested]; empty when
    // cancelled. The caller asks about replacing an existing file itself.
    virtual QString SaveFileName(QWidget* parent, const QString& suggested) = 0;

    // Lets the user choose the printer, the pages and the copies for [printer]; true to
    // print.
    virtual bool ChoosePrinter(QWidget* parent, QPrinter& printer) = 0;

    // The printer set-up: the page, its orientation and margins of [printer]; true when
    // confirmed.
    virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;

    // The export dialog, starting from [choice] for a sheet of [paper]; true when closed with
    // OK, and [choice] then holds the file and the resolution.
    virtual bool ChooseExport(QWidget* parent, TExportChoice& choice, TPaperSize paper) = 0;
};

// The dialogs of Qt: message boxes and the file dialogs with the task filters.
class TQtDialogs final : public TUserDialogs {
public:
    // [title] captions every box (the program's name).
    explicit TQtDialogs(QString title) : m_title(std::move(title)) {}

    TAnswer Ask(QWidget* parent, const QString& text, bool offerCancel) override;
    void ErrorBox(QWidget* parent, const QString& text) override;
    bool ErrorBoxOkCancel(QWidget* parent, const QString& text) override;
    QString OpenFileName(QWidget* parent, const QString& folder) override;
    QString SaveFileName(QWidget* parent, const QString& suggested) override;
    bool ChoosePrinter(QWidget* parent, QPrinter& printer) override;
    bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;
    bool ChooseExport(QWidget* parent, TExportChoice& choice, TPaperSize paper) override;

private:
    QString m_title;
};

// The filters of the open and save dialogs, in Qt's ";;" form.
QString TaskFileFilters();

}  // namespace qv::app
