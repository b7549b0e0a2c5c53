// The run commands.
#include "app/RunControls.h"

#include <cstdio>

#include <QApplication>
#include <QTimer>

#include "app/EditorPanel.h"
#include "app/PaperView.h"
#include "app/Session.h"
#include "app/WindowHost.h"
#include "core/TextFile.h"
#include "script/MessageIds.h"
#include "script/RunDriver.h"
#include "script/Runtime.h"

namespace qv::app {
namespace {

// Each line ends with a newline: {"a", "b"} gives "a\nb\n".
void WriteBackup(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    WriteFileAtomic(TRunControls::BackupFile, text);  // a failure never stops the run
}

}  // namespace

// Only refers to the session, host, editor and paper; it owns none of them.
TRunControls::TRunControls(TTaskSession& session, TWindowHost& host, TEditorPanel& editor, TPaperView& paper,
                           QObject* parent)
    : QObject(parent), m_session(session), m_host(host), m_editor(editor), m_paper(paper) {}

bool TRunControls::Running() const { return m_session.Running(); }

void TRunControls::Run(TRunSource source) {
    TRuntime* runtime = m_session.Runtime();
    if (!runtime || m_objectFileMode) return;
    TRunState& run = runtime->run;
    // A run paused at a breakpoint or a step only needs its flags cleared to go on; Execute is not
    // entered a second time.
    if (run.running) {
        run.paused = false;
        run.stepMode = false;
        return;
    }
    // The backup is written before each new run and deleted only when the run ends without error,
    // so it is left behind after a failed or ended run.
    WriteBackup(m_editor.Lines());
    // Only F9 may run incrementally, and only while End has never been used; once m_endedByUser is
    // set it stays set.
    if (source != TRunSource::RunItem || m_endedByUser) run.fullRun = true;
    Execute();
    if (!run.error) std::remove(BackupFile);
}

// The step flags are set first, so a script already running pauses at its next statement; stepInto
// is only set here, never cleared.
void TRunControls::Step(bool into) {
    TRuntime* runtime = m_session.Runtime();
    if (!runtime || m_objectFileMode) return;
    TRunState& run = runtime->run;
    run.paused = false;
    run.stepMode = true;
    if (into) run.stepInto = true;
    if (run.running) return;
    // A new run starts with no drawn steps shown and always as a full run.
    run.shownSteps = 0;
    run.fullRun = true;
    Execute();
}

// Nothing is stopped directly: the run sees the error flag at its next statement and ends, and
// suppressMessages keeps it from reporting that as an error.
void TRunControls::End() {
    m_endedByUser = true;
    TRuntime* runtime = m_session.Runtime();
    if (!runtime) return;
    TRunState& run = runtime->run;
    run.paused = false;
    run.stepMode = false;
    run.error = true;
    run.suppressMessages = true;
}

void TRunControls::ToggleBreakpoint() { m_editor.ToggleBreakpoint(m_editor.CaretLine()); }

void TRunControls::StepForward() {
    TRuntime* runtime = m_session.Runtime();
    if (!runtime || (runtime->run.running && !runtime->run.paused)) return;
    TRunState& run = runtime->run;
    // Capped at the number of recorded steps; at 3 of 3 the count stays 3 but the paper is still
    // redrawn.
    if (run.shownSteps < static_cast<int>(run.stepList.size())) ++run.shownSteps;
    m_paper.Redraw();
    m_host.ShowStepCount();
}

void TRunControls::StepBack() {
    TRuntime* runtime = m_session.Runtime();
    if (!runtime || (runtime->run.running && !runtime->run.paused)) return;
    TRunState& run = runtime->run;
    // Never goes below 0.
    if (run.shownSteps > 0) --run.shownSteps;
    run.redrawFrom = 0;
    m_paper.Redraw();
    m_host.ShowStepCount();
}

void TRunControls::ChooseErrorLine(int line) {
    m_editor.ShowLine(line);
    m_editor.SetErrorLine(line);
}

// When a script runs, [then] waits in m_deferred, End is called, and Execute starts the queued
// calls once the run has returned.
void TRunControls::AfterRun(std::function<void()> then) {
    if (!Running()) {
        then();
        return;
    }
    m_deferred.push_back(std::move(then));
    End();
}

void TRunControls::Execute() {
    TRuntime* runtime = m_session.Runtime();
    // A copy of the text as it is now; the run works on this copy.
    const std::vector<std::string> lines = m_editor.Lines();
    try {
        RunScript(*runtime, lines);
    } catch (const std::exception&) {
        // The driver lists every failure of the script itself; what escapes it (memory
        // exhausted, say) still must not leave the window believing a run goes on.
        TRunState& run = runtime->run;
        // Only a run the driver left marked as running is closed here, with an error reported as a
        // whole-run failure.
        if (run.running) {
            run.running = false;
            run.drawing = false;
            runtime->ReportError(0, runtime->Messages().Text(TMsg::OtherFailure), true);
            m_host.RunEnded(true);
        }
    }
    // Step mode belongs to the run it was set for; the next plain run must not pause.
    runtime->run.stepMode = false;
    runtime->run.fullRun = false;
    Q_EMIT RunFinished();
    // The zero-delay timer calls the deferred work from the event loop, after Execute and its
    // callers have returned.
    if (!m_deferred.empty()) QTimer::singleShot(0, this, &TRunControls::RunDeferred);
}

void TRunControls::RunDeferred() {
    // Moved out first, so a callback that calls AfterRun again adds to a new list and is not run
    // in this loop.
    auto deferred = std::move(m_deferred);
    m_deferred.clear();
    for (auto& then : deferred) then();
}

}  // namespace qv::app
