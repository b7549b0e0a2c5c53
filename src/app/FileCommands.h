// The file commands of the window: new from the template, open (with the save question),
// open by name, save, save as, close, and the runtime reset that follows every new or
// opened file.
#pragma once

#include <string>

#include <QObject>
#include <QString>

#include "core/TextFile.h"

class QWidget;

namespace qv {
struct TProgramData;
}

namespace qv::app {

class TEditorPanel;
class TErrorList;
class TInspector;
class TPaperView;
class TPrinterPaper;
class TRunControls;
class TTaskSession;
class TUserDialogs;
class TWindowHost;

// The panels and services the commands use; all must outlive the commands.
struct TFileParts {
    QWidget* window = nullptr;
    TEditorPanel* editor = nullptr;
    TErrorList* errors = nullptr;
    TInspector* inspector = nullptr;
    TPaperView* paper = nullptr;
    TTaskSession* session = nullptr;
    TRunControls* run = nullptr;
    TWindowHost* host = nullptr;
    TUserDialogs* dialogs = nullptr;
    TPrinterPaper* printer = nullptr;
};

class TFileCommands final : public QObject {
    Q_OBJECT

public:
    TFileCommands(TProgramData& program, TFileParts parts, QObject* parent = nullptr);

    // "&Nový": closes the file and starts a new one from the language's template.
    void New();
    // Closes the file and starts a new, unsaved one holding the text of the example task
    // [path], which stays as it is.
    void NewFromExample(const QString& path);
    // "&Otevřít...": asks about a modified text, then opens the file the user picks.
    void Open();
    // Opens [path] (a task, or an object file when it ends in ".qvo"). A file that cannot
    // be read is reported and the open file stays. Returns whether it was opened.
    bool OpenByName(const QString& path);
    // "&Uložit": writes a modified text; a new file goes through Save as. Returns false
    // when the text is still unsaved (cancelled or failed).
    bool Save();
    // "Uložit j&ako...": writes under a name the user picks.
    bool SaveAs();
    // Closes the file, asking to save a modified text; false when the user kept it open.
    bool Close();
    // "Tisk &postupu...": prints the script's lines on the printer the user chooses.
    void PrintScript();

    // The current file name (message 2 for a new file, empty when none is open).
    QString FileName() const { return m_fileName; }
    // Whether the open file is an object file.
    bool ObjectFile() const { return m_objectFile; }

    // The name of a new, unsaved file (message 2).
    QString NewFileName() const;

Q_SIGNALS:
    // The current file name changed (the title follows).
    void FileNameChanged(const QString& name);
    // A dialog was shown: a mouse release over the paper that follows must be ignored.
    void PaperClickToBeIgnored();
    // The file asks to be run once opened ("RunAfterOpen").
    void RunRequested();
    // A new runtime and drawing serve the open file.
    void RuntimeReset();

private:
    // The runtime reset for the open file, and what the window shows of it; [objectFile]
    // holds the bytes of an object file to load instead of the base objects. False when
    // that file was read only in part.
    bool ResetRuntime(const std::string* objectFile = nullptr);
    // Writes the editor's text (or the objects) to [path]; "" or the reason.
    std::string Write(const QString& path);
    void SetFileName(const QString& name);
    // Error boxes 100 and 101 naming [path] and [reason].
    void ShowReadError(const QString& path, const std::string& reason);
    void ShowWriteError(const QString& path, const std::string& reason);
    QString TemplatePath() const;
    // Closes the file and starts a new one holding the text of [path]; false when the user
    // kept the old file open.
    bool StartNewFile(const QString& path);
    void MakeTaskFolderCurrent(const QString& path);

    TProgramData& m_program;
    TFileParts m_parts;
    QString m_fileName;
    bool m_objectFile = false;
    TTextFile m_format;  // encoding and line ends the file is written back with
};

// Why the file [path] cannot be read, in the system's words.
std::string ReadFailureReason(const std::string& path);

}  // namespace qv::app
