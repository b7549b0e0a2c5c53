// What the window tests share: a main window on the shipped data with scripted dialogs,
// temporary task folders, and waiting for a condition while a run goes on.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "app/Dialogs.h"
#include "app/MainWindow.h"
#include "app/ProgramLog.h"
#include "script/ProgramData.h"

namespace qv::app::test {

// Dialogs answered from queues; every question and error box is recorded.
class TScriptedDialogs final : public TUserDialogs {
public:
    std::deque<TAnswer> answers;     // for Ask; empty: Cancel
    std::deque<QString> openNames;   // for OpenFileName; empty: cancelled
    std::deque<QString> saveNames;   // for SaveFileName; empty: cancelled
    QString printFile;               // ChoosePrinter prints into this PDF; empty: cancelled
    bool confirmSetUp = false;       // the answer of the printer set-up
    std::deque<TExportChoice> exports;  // for ChooseExport; empty: cancelled
    TPaperSize exportPaper;          // the sheet the last export dialog was shown for
    int setUps = 0;                  // printer set-ups shown
    QStringList questions;
    QStringList errors;

    TAnswer Ask(QWidget*, const QString& text, bool offerCancel) override;
    void ErrorBox(QWidget*, const QString& text) override { errors << text; }
    bool ErrorBoxOkCancel(QWidget*, const QString& text) override {
        errors << text;
        return true;
    }
    QString OpenFileName(QWidget*, const QString&) override;
    QString SaveFileName(QWidget*, const QString&) override;
    bool ChoosePrinter(QWidget*, QPrinter& printer) override;
    bool SetUpPrinter(QWidget*, QPrinter&) override {
        ++setUps;
        return confirmSetUp;
    }
    bool ChooseExport(QWidget*, TExportChoice& choice, TPaperSize paper) override;
};

// A main window built on the data folder of the build tree. Runs do not start by
// themselves after opening unless [runAfterOpen].
struct TWindowFixture {
    TProgramData program;
    TScriptedDialogs dialogs;
    TProgramLog log;
    std::unique_ptr<TMainWindow> window;
    QString startFolder = QDir::currentPath();

    explicit TWindowFixture(bool runAfterOpen = false);
    ~TWindowFixture();

    // Message [n] of the table, as the window shows it.
    QString Message(TMsg message) const { return QString::fromStdString(program.messages.Text(message)); }
};

// A temporary folder holding task files.
struct TTaskFolder {
    QTemporaryDir dir;

    // Writes [bytes] to [name] and returns the file's full path.
    QString Write(const QString& name, const QByteArray& bytes) const;
    // The full path of [name] inside the folder.
    QString Path(const QString& name) const { return dir.filePath(name); }
    // The bytes of [name], or empty.
    QByteArray Read(const QString& name) const;
};

// The test tasks in tests/app/tasks, by name.
QByteArray TaskText(const QString& name);

// Calls [then] as soon as [ready] holds, checking while events are processed (also inside
// a run); gives up silently after [timeoutMs], or when [context] goes (the checks of one
// test must not outlive its window).
void WhenReady(QObject* context, std::function<bool()> ready, std::function<void()> then, int timeoutMs = 10000);

// How many pixels of [image] are dark (some channel below 150): lines, points, the border;
// the grid's light greys do not count.
long long DarkPixels(const QImage& image);

// Saves a picture of [window] as [name].png into the folder named by the environment
// variable QV_TEST_SHOTS, when it is set: for looking at the window in a given state.
void ShotIfAsked(QWidget& window, const QString& name);

// The names shown by the inspector's names list.
QStringList InspectorNames(const TMainWindow& window);
// The rows shown by the inspector's properties list.
QStringList InspectorRows(const TMainWindow& window);
// Selects the names-list entry [name]; false when there is none.
bool SelectName(TMainWindow& window, const QString& name);

}  // namespace qv::app::test
