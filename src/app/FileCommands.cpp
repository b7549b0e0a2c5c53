// The file commands of the window.
#include "app/FileCommands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPrinter>

#include "app/Dialogs.h"
#include "app/EditorPanel.h"
#include "app/ErrorList.h"
#include "app/Inspector.h"
#include "app/PaperView.h"
#include "app/PrinterPaper.h"
#include "app/ScriptPrinting.h"
#include "app/RunControls.h"
#include "app/Session.h"
#include "app/WindowHost.h"
#include "script/MessageIds.h"
#include "script/ObjectFile.h"
#include "script/ProgramData.h"
#include "script/Runtime.h"

namespace qv::app {
namespace {

// The last four characters name an object file, in this exact case.
bool IsObjectFileName(const QString& path) { return path.endsWith(QStringLiteral(".qvo"), Qt::CaseSensitive); }

}  // namespace

// Called after a read has already failed, and rebuilds a reason by testing the path from outside.
// The checks run in this order: missing, directory, not a regular file, larger than
// MaxTextFileSize, then a real open whose errno is reported. When even the open succeeds, the
// fault lay in reading the contents, so EIO is returned.
std::string ReadFailureReason(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists()) return std::strerror(ENOENT);
    if (info.isDir()) return std::strerror(EISDIR);
    if (!info.isFile()) return "není to obyčejný soubor";
    if (static_cast<std::size_t>(info.size()) > MaxTextFileSize) return std::strerror(EFBIG);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // The descriptor is opened only to learn errno and is closed again at once.
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    return std::strerror(EIO);
}

TFileCommands::TFileCommands(TProgramData& program, TFileParts parts, QObject* parent)
    : QObject(parent), m_program(program), m_parts(parts) {}

// Save, SaveAs and ResetRuntime recognise an unsaved file by m_fileName equalling this text, so
// the name is compared as well as shown.
QString TFileCommands::NewFileName() const { return QString::fromStdString(m_program.messages.Text(TMsg::NewFile)); }

void TFileCommands::SetFileName(const QString& name) {
    m_fileName = name;
    Q_EMIT FileNameChanged(name);
}

void TFileCommands::ShowReadError(const QString& path, const std::string& reason) {
    m_parts.dialogs->ErrorBox(m_parts.window, QString::fromStdString(m_program.messages.Format(
                                                  TMsg::CannotOpenFile, {path.toStdString(), reason})));
}

void TFileCommands::ShowWriteError(const QString& path, const std::string& reason) {
    m_parts.dialogs->ErrorBox(m_parts.window, QString::fromStdString(m_program.messages.Format(
                                                  TMsg::CannotWriteFile, {path.toStdString(), reason})));
}

// Language 0 looks for "template.qv" and any other language for "template_<name>.qv". The folders
// are tried in order and the first existing file wins. If none exists, the language folder's path
// is still returned, so the read in StartNewFile fails and its error box names that path.
QString TFileCommands::TemplatePath() const {
    const int language = m_program.language;
    const std::string name =
        language == 0 ? "template.qv" : "template_" + m_program.languages.Name(language) + ".qv";
    // The working directory first, so a class can keep its own template beside its tasks.
    const QString candidates[] = {
        QDir::current().filePath(QString::fromStdString(name)),
        QString::fromStdString(m_program.dataFolder + name),
        QString::fromStdString(m_program.LanguageFolder() + name),
    };
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isFile()) return candidate;
    return candidates[2];
}

// Moves the whole process's working directory. The open dialog and the template lookup start from
// it, so both follow the last task opened or saved.
void TFileCommands::MakeTaskFolderCurrent(const QString& path) {
    QDir::setCurrent(QFileInfo(path).absolutePath());
}

// Close comes first, and a cancel there returns false with nothing changed. The new-file name
// makes a later Save go through SaveAs, so [path] is not overwritten. A read failure is reported
// but still returns true, with the editor left empty by Close. ResetRuntime then clears the
// modified flag, so the loaded text does not count as an edit.
bool TFileCommands::StartNewFile(const QString& path) {
    if (!Close()) return false;
    SetFileName(NewFileName());
    m_objectFile = false;
    m_parts.run->SetObjectFileMode(false);
    m_format = TTextFile{};
    m_format.finalLineEnd = true;
    m_parts.editor->SetEditorShown(true);
    if (auto file = ReadTextFile(path.toStdString())) m_parts.editor->SetLines(file->lines);
    else ShowReadError(path, ReadFailureReason(path.toStdString()));
    ResetRuntime();
    return true;
}

void TFileCommands::New() {
    // During a run the command is queued with AfterRun and repeated when the run ends; the other
    // commands follow the same pattern.
    if (m_parts.run->Running()) {
        m_parts.run->AfterRun([this] { New(); });
        return;
    }
    // False means the user kept the old file, so the caret stays where it is. A 10-line template
    // puts the caret at SetCaret(7, 2), and fewer than three lines clamp the line to 0.
    if (!StartNewFile(TemplatePath())) return;
    // The template's third line from the end lies inside "hlavni", indented by two.
    m_parts.editor->SetCaret(std::max(m_parts.editor->LineCount() - 3, 0), 2);
}

void TFileCommands::NewFromExample(const QString& path) {
    if (m_parts.run->Running()) {
        m_parts.run->AfterRun([this, path] { NewFromExample(path); });
        return;
    }
    if (StartNewFile(path)) m_parts.editor->SetCaret(0, 0);
}

// The question comes before the file dialog, so Cancel leaves everything as it was. After "No" the
// text is marked unmodified, so the Close inside OpenByName does not ask a second time.
void TFileCommands::Open() {
    if (m_parts.run->Running()) {
        m_parts.run->AfterRun([this] { Open(); });
        return;
    }
    TEditorPanel& editor = *m_parts.editor;
    if (editor.IsModified() && !editor.IsOneEmptyLine()) {
        const TAnswer answer = m_parts.dialogs->Ask(
            m_parts.window, QString::fromStdString(m_program.messages.Format(TMsg::SaveChanges, {m_fileName.toStdString()})),
            true);
        if (answer == TAnswer::Cancel) return;
        if (answer == TAnswer::Yes && !Save()) return;
        editor.SetModified(false);
    }
    const QString path = m_parts.dialogs->OpenFileName(m_parts.window, QDir::currentPath());
    if (path.isEmpty()) return;
    // Emitted after the dialog has closed, so the mouse release that closed it is not taken as a
    // click on the paper.
    Q_EMIT PaperClickToBeIgnored();
    OpenByName(path);
}

// The file is read in full before Close, so an unreadable file leaves the open task untouched. A
// call made during a run is queued and returns false at once.
bool TFileCommands::OpenByName(const QString& path) {
    if (m_parts.run->Running()) {
        m_parts.run->AfterRun([this, path] { OpenByName(path); });
        return false;
    }
    const bool objectFile = IsObjectFileName(path);
    std::optional<TTextFile> file;
    std::optional<std::string> objects;  // the bytes of an object file
    std::string failure;
    if (objectFile) {
        // ReadObjectFileBytes reports through [failure]. A non-empty string is the error signal
        // for both branches.
        objects = ReadObjectFileBytes(path.toStdString(), failure);
    } else {
        file = ReadTextFile(path.toStdString());
        if (!file) failure = ReadFailureReason(path.toStdString());
    }
    if (!failure.empty()) {
        ShowReadError(path, failure);
        // On the first start there is no earlier task to keep: an empty new one is made.
        if (!m_parts.session->Runtime()) {
            SetFileName(NewFileName());
            m_format = TTextFile{};
            m_format.finalLineEnd = true;
            m_parts.editor->SetLines({});
            ResetRuntime();
        }
        return false;
    }
    // If the user cancels Close, the contents just read are dropped.
    if (!Close()) return false;
    SetFileName(QFileInfo(path).absoluteFilePath());
    m_objectFile = objectFile;
    m_parts.run->SetObjectFileMode(objectFile);
    m_parts.editor->SetEditorShown(!objectFile);
    if (file) {
        m_parts.editor->SetLines(file->lines);
        // The lines are cleared before the move, so m_format keeps only the encoding and line
        // ends. Write takes the text from the editor each time.
        file->lines.clear();
        m_format = std::move(*file);
    }
    MakeTaskFolderCurrent(path);
    // A false result means the object file was read only in part. The damage box is shown, but the
    // file stays open and true is returned.
    if (!ResetRuntime(objects ? &*objects : nullptr))
        m_parts.dialogs->ErrorBox(m_parts.window, QString::fromStdString(m_program.messages.Format(
                                                      TMsg::ObjectFileDamaged, {path.toStdString()})));
    if (m_program.settings.QV.RunAfterOpen && !objectFile) Q_EMIT RunRequested();
    return true;
}

// The format follows [path], not m_objectFile, so saving a text task as "x.qvo" writes the
// runtime's objects. An empty string means success; with no runtime the reason is EINVAL.
std::string TFileCommands::Write(const QString& path) {
    if (IsObjectFileName(path)) {
        // The selection is forgotten first, and its highlight goes with it.
        m_parts.inspector->Names()->setCurrentRow(-1);
        const TRuntime* runtime = m_parts.session->Runtime();
        return runtime ? WriteObjectFile(*runtime, path.toStdString()) : std::string(std::strerror(EINVAL));
    }
    TTextFile out = m_format;
    out.lines = m_parts.editor->Lines();
    return WriteTextFile(path.toStdString(), out);
}

// An unmodified text, or no open file, writes nothing and counts as success. A false result stops
// Close and Open from leaving an unsaved text.
bool TFileCommands::Save() {
    if (!m_parts.editor->IsModified() || m_fileName.isEmpty()) return true;
    if (m_fileName == NewFileName()) return SaveAs();
    const std::string reason = Write(m_fileName);
    if (!reason.empty()) {
        ShowWriteError(m_fileName, reason);
        return false;
    }
    m_parts.editor->SetModified(false);
    return true;
}

bool TFileCommands::SaveAs() {
    const QString suggested = m_fileName == NewFileName() ? QDir::current().filePath(m_fileName) : m_fileName;
    const QString chosen = m_parts.dialogs->SaveFileName(m_parts.window, suggested);
    if (chosen.isEmpty()) return false;
    Q_EMIT PaperClickToBeIgnored();
    const QString path = QFileInfo(chosen).absoluteFilePath();
    if (QFileInfo::exists(path)) {
        const QString question =
            QString::fromStdString(m_program.messages.Format(TMsg::ReplaceFile, {path.toStdString()}));
        if (m_parts.dialogs->Ask(m_parts.window, question, false) != TAnswer::Yes) return false;
    }
    const std::string reason = Write(path);
    if (!reason.empty()) {
        ShowWriteError(path, reason);
        return false;
    }
    // The name, working directory and session task path change only after a successful write, so a
    // failed write keeps the old name.
    SetFileName(path);
    m_parts.editor->SetModified(false);
    MakeTaskFolderCurrent(path);
    m_parts.session->SetTaskPath(path.toStdString());
    return true;
}

// During a run the call is queued and returns false, so callers such as StartNewFile stop; the
// queued Close later runs on its own.
bool TFileCommands::Close() {
    if (m_parts.run->Running()) {
        m_parts.run->AfterRun([this] { Close(); });
        return false;
    }
    if (m_fileName.isEmpty()) return true;
    // Stored before the save question, so they are recorded even if the user cancels. ResetRuntime
    // reads the resolution back for the next file.
    m_program.settings.Paper.PixelsPerCm = m_parts.paper->Resolution();
    m_program.settings.QV.LastFile = m_fileName.toStdString();
    TEditorPanel& editor = *m_parts.editor;
    if (editor.IsModified() && !editor.IsOneEmptyLine()) {
        const TAnswer answer = m_parts.dialogs->Ask(
            m_parts.window, QString::fromStdString(m_program.messages.Format(TMsg::SaveChanges, {m_fileName.toStdString()})),
            true);
        if (answer == TAnswer::Cancel) return false;
        if (answer == TAnswer::Yes && !Save()) return false;
    }
    SetFileName(QString());
    editor.SetLines({});
    editor.SetModified(false);
    // The mouse construction is cancelled here once it exists.
    m_parts.inspector->SetRuntime(nullptr);
    m_parts.paper->SetDrawing(nullptr);
    m_parts.errors->clear();
    m_parts.session->Release();
    m_objectFile = false;
    m_parts.run->SetObjectFileMode(false);
    return true;
}

// Cancelling the printer choice prints nothing. The wait cursor is restored whatever the printing
// returns.
void TFileCommands::PrintScript() {
    QPrinter& printer = m_parts.printer->Printer();
    if (!m_parts.dialogs->ChoosePrinter(m_parts.window, printer)) return;
    Q_EMIT PaperClickToBeIgnored();
    printer.setDocName(QString::fromStdString(m_program.messages.Text(TMsg::PrintJob)) + m_fileName);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = qv::app::PrintScript(printer, m_parts.editor->Lines(), m_parts.editor->EditorFont());
    QApplication::restoreOverrideCursor();
    if (!printed)
        m_parts.dialogs->ErrorBox(m_parts.window, QString::fromStdString(m_program.messages.Format(
                                                      TMsg::PrintFailed, {"tiskárnu nelze spustit"})));
}

// The inspector and paper are detached before the session reset and reattached to the new runtime
// and drawing afterwards. A new file passes an empty path, so its name is never handed over as a
// path.
bool TFileCommands::ResetRuntime(const std::string* objectFile) {
    m_parts.inspector->SetRuntime(nullptr);
    m_parts.paper->SetDrawing(nullptr);
    const bool newFile = m_fileName == NewFileName();
    const bool complete =
        m_parts.session->Reset(*m_parts.host, newFile ? std::string() : m_fileName.toStdString(), objectFile);
    m_parts.editor->ClearBreakpoints();
    m_parts.host->RebuildCompletion();
    m_parts.inspector->SetRuntime(m_parts.session->Runtime());
    m_parts.errors->clear();
    m_parts.paper->SetDrawing(m_parts.session->Drawing());
    m_parts.paper->SetResolution(m_program.settings.Paper.PixelsPerCm);
    m_parts.host->ShowStepCount();
    m_parts.editor->SetCaret(0, 0);
    m_parts.editor->FocusEditor();
    // Cleared last, after the lines and caret have been set, so the file starts unmodified.
    m_parts.editor->SetModified(false);
    Q_EMIT RuntimeReset();
    return complete;
}

}  // namespace qv::app
