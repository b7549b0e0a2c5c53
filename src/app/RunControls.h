// The run commands: run, new compile, step, step into, end, breakpoint and the stepping of
// the drawn steps, and the waiting for a run to end before a file command goes on.
#pragma once

#include <functional>
#include <vector>

#include <QObject>

namespace qv::app {

class TEditorPanel;
class TPaperView;
class TTaskSession;
class TWindowHost;

// Where a run command came from: the run item (F9), the new-compile item (Ctrl+F9), or
// the tool-bar run button. Only F9 may run incrementally.
enum class TRunSource { RunItem, NewCompile, RunButton };

class TRunControls final : public QObject {
    Q_OBJECT

public:
    // The backup of the script being run, in the working directory.
    static constexpr const char* BackupFile = "running.bak.qv";

    TRunControls(TTaskSession& session, TWindowHost& host, TEditorPanel& editor, TPaperView& paper,
                 QObject* parent = nullptr);

    // F9, Ctrl+F9 and the run button: a running script goes on freely; otherwise the text
    // is backed up and run.
    void Run(TRunSource source);
    // F8 and Shift+F8: one statement of a running script, or a new run that pauses at once.
    void Step(bool into);
    // Ctrl+F2: the run stops at its next statement; every later plain run is a full run.
    void End();
    // Ctrl+F8: the breakpoint of the caret's line.
    void ToggleBreakpoint();
    // F7 and F6: one drawn step more or fewer.
    void StepForward();
    void StepBack();

    // The error-list click: marks line [line] as the error line and puts the caret there.
    void ChooseErrorLine(int line);

    // Whether a script is running.
    bool Running() const;
    // Whether the end command was used since the program started.
    bool EndedByUser() const { return m_endedByUser; }

    // The open file is an object file: the run commands do nothing.
    void SetObjectFileMode(bool on) { m_objectFileMode = on; }

    // Calls [then] once no script runs: at once when idle, otherwise the run is ended as
    // the end command does and [then] follows through a queued call after it has returned.
    void AfterRun(std::function<void()> then);

Q_SIGNALS:
    // A run has returned (after its clean-up).
    void RunFinished();

private:
    // Hands the editor's lines to the run driver and waits for it to return.
    void Execute();
    void RunDeferred();

    TTaskSession& m_session;
    TWindowHost& m_host;
    TEditorPanel& m_editor;
    TPaperView& m_paper;
    bool m_endedByUser = false;
    bool m_objectFileMode = false;
    std::vector<std::function<void()>> m_deferred;
};

}  // namespace qv::app
