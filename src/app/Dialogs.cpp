// The questions, error boxes and file dialogs of the window.
#include "app/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>

namespace qv::app {

// Qt name-filter text: ";;" separates the choices and the first, *.qv, is the one preselected. The
// open and save dialogs share this list.
QString TaskFileFilters() {
    return QStringLiteral(
        "deskriptivní úlohy (*.qv);;knihovny (*.qk);;objektové soubory (*.qvo);;všechny soubory (*)");
}

// Yes is the default button. Escape maps to Cancel when [offerCancel] is set, otherwise to No.
TAnswer TQtDialogs::Ask(QWidget* parent, const QString& text, bool offerCancel) {
    QMessageBox box(QMessageBox::Question, m_title, text, QMessageBox::NoButton, parent);
    QAbstractButton* yes = box.addButton(QMessageBox::Yes);
    QAbstractButton* no = box.addButton(QMessageBox::No);
    QAbstractButton* cancel = offerCancel ? box.addButton(QMessageBox::Cancel) : nullptr;
    // addButton with a standard button creates a QPushButton, so this cast holds.
    box.setDefaultButton(static_cast<QPushButton*>(yes));
    box.setEscapeButton(cancel ? cancel : no);
    box.exec();
    if (box.clickedButton() == yes) return TAnswer::Yes;
    if (box.clickedButton() == no) return TAnswer::No;
    // Any other way of closing counts as Cancel when Cancel is offered, otherwise as No.
    return cancel ? TAnswer::Cancel : TAnswer::No;
}

void TQtDialogs::ErrorBox(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, m_title, text);
}

// Returns true only for OK. Cancel, Escape or closing the box give false.
bool TQtDialogs::ErrorBoxOkCancel(QWidget* parent, const QString& text) {
    return QMessageBox::critical(parent, m_title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

// Starts in [folder] and accepts only an existing file. Returns an empty string when the dialog is
// cancelled or nothing is selected.
QString TQtDialogs::OpenFileName(QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent, QString(), folder, TaskFileFilters());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // A typed name without a suffix gets ".qv" appended, for example "task" becomes "task.qv".
    dialog.setDefaultSuffix(QStringLiteral("qv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

// Starts at [suggested]. Returns an empty string on cancel, so callers treat empty as "do not
// save".
QString TQtDialogs::SaveFileName(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, QString(), suggested, TaskFileFilters());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("qv"));
    // The window asks its own question (message 72) before replacing a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

// The dialog writes the user's choices into [printer]. The result is true only when it is
// accepted.
bool TQtDialogs::ChoosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool TQtDialogs::SetUpPrinter(QWidget* parent, QPrinter& printer) {
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// [choice] is both input and output. It is overwritten only when the dialog is accepted, so
// cancelling leaves the caller's values unchanged.
bool TQtDialogs::ChooseExport(QWidget* parent, TExportChoice& choice, TPaperSize paper) {
    TPrintToFileDialog dialog(parent);
    dialog.SetChoice(choice);
    dialog.SetPaperSize(paper.width, paper.height);
    if (dialog.exec() != QDialog::Accepted) return false;
    choice = dialog.Choice();
    return true;
}

}  // namespace qv::app
