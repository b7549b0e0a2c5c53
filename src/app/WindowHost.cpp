// The window's side of the runtime.
#include "app/WindowHost.h"

#include <QApplication>
#include <QListWidget>

#include "app/Dialogs.h"
#include "app/EditorPanel.h"
#include "app/ErrorList.h"
#include "app/Inspector.h"
#include "app/PaperDrawing.h"
#include "app/PaperView.h"
#include "app/PrinterPaper.h"
#include "app/ProgressWindow.h"
#include "app/Session.h"
#include "app/StatusPanels.h"
#include "script/MessageIds.h"
#include "script/ProgramData.h"
#include "script/Runtime.h"

namespace qv::app {
namespace {

// The number of lines the statistics list always has for StatisticsLine to fill.
constexpr int StatisticsLines = 12;

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TWindowHost::TWindowHost(const TProgramData& program, TTaskSession& session, TPrinterPaper& printer,
                         TWindowParts parts)
    : m_program(program), m_session(session), m_printer(printer), m_parts(parts) {
    // Missing rows are added as empty items up to 12 and existing ones are kept, so StatisticsLine
    // can set any index from 0 to 11.
    for (int i = m_parts.statistics->count(); i < StatisticsLines; ++i) m_parts.statistics->addItem(QString());
}

bool TWindowHost::HasBreakpoint(int line) { return m_parts.editor->HasBreakpoint(line); }

void TWindowHost::ShowLine(int line) {
    // Remembered so that a pause marks the line shown last.
    m_lastShownLine = line;
    m_parts.editor->ShowLine(line);
}

void TWindowHost::UpdateObjectList() { m_parts.inspector->Refresh(); }

void TWindowHost::RebuildCompletion() {
    // The editor's function menu and completion list are rebuilt here once they exist.
}

// Throttled: a call within 10 ms of the last handled one returns at once. Progress is refreshed
// only when 250 ms have passed since the last refresh; for example, with a call every millisecond,
// events are handled every 10 ms and progress is refreshed about every 250 ms.
void TWindowHost::ProcessEvents() {
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastEvents < EventInterval) return;
    m_lastEvents = now;
    if (TRuntime* runtime = m_session.Runtime(); runtime && now - m_lastProgress >= ProgressInterval)
        UpdateProgress(runtime->run);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TWindowHost::WaitWhilePaused(TRunState& state) {
    // The paused line, step count, errors and progress are brought up to date before the wait, so
    // the user sees the state the run stopped in.
    m_parts.editor->SetPausedLine(m_lastShownLine);
    ShowStepCount();
    ShowErrors();
    UpdateProgress(state);
    // Pops the busy cursor that RunStarting pushed; it is pushed again after the wait so that
    // RunEnded's pop stays paired.
    QApplication::restoreOverrideCursor();
    while (state.paused && !state.error) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_parts.editor->SetPausedLine(-1);
    // Restarting the event clock keeps the next ProcessEvents from running at once after the wait.
    m_lastEvents = std::chrono::steady_clock::now();
    UpdateProgress(state);
}

void TWindowHost::RunStarting() {
    // Error marks of the previous run are cleared, and the editor is read-only so the text cannot
    // change while it runs.
    m_parts.editor->SetErrorLine(-1);
    m_parts.errors->clear();
    // The mouse construction is cancelled here once it exists.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_parts.editor->SetReadOnly(true);
    m_lastShownLine = -1;
    // Both clocks start now, so the first events are handled 10 ms into the run.
    m_lastEvents = m_lastProgress = std::chrono::steady_clock::now();
    if (m_program.settings.Editor.ShowCompInfo) m_parts.progress->Begin();
}

void TWindowHost::RunEnded(bool failed) {
    m_parts.editor->SetReadOnly(false);
    m_parts.editor->SetPausedLine(-1);
    m_parts.progress->Finish();
    ShowErrors();
    // After a failure, the first error row is clicked as if by the user.
    if (failed) m_parts.errors->ClickRow(0);
    ShowStepCount();
    QApplication::restoreOverrideCursor();
    // Focus goes back to the editor only when it is visible in the window.
    if (m_parts.editor->isVisibleTo(m_parts.window)) m_parts.editor->FocusEditor();
    if (m_parts.progress->isVisible()) {
        // A successful run hides the progress window when HideCompInfo is set; otherwise the
        // window is brought to the front so its final state can be read.
        if (!failed && m_program.settings.Editor.HideCompInfo) {
            m_parts.progress->hide();
        } else {
            m_parts.progress->activateWindow();
            m_parts.progress->raise();
        }
    }
}

void TWindowHost::Redraw() { m_parts.paper->Redraw(); }

TBoxAnswer TWindowHost::ErrorBox(const std::string& text, bool offerCancel) {
    // Without a cancel button, the answer is always Ok.
    if (!offerCancel) {
        m_parts.dialogs->ErrorBox(m_parts.window, Text(text));
        return TBoxAnswer::Ok;
    }
    return m_parts.dialogs->ErrorBoxOkCancel(m_parts.window, Text(text)) ? TBoxAnswer::Ok : TBoxAnswer::Cancel;
}

void TWindowHost::PaperFormat(int length, int width, int orientation) {
    // "papir" has sized the task's sheet; later files keep the size when no printer tells one.
    if (TRuntime* runtime = m_session.Runtime())
        m_session.KeepPaperSize({static_cast<double>(runtime->sheet.paperW), static_cast<double>(runtime->sheet.paperH)});
    // After the kept size is noted, the printer is asked for the matching paper.
    m_printer.ChoosePaper(length, width, orientation);
}

void TWindowHost::StatusText(int panel, const std::string& text) { m_parts.status->SetText(panel, Text(text)); }

void TWindowHost::StatisticsLine(int index, const std::string& text) {
    // item() returns null for an index outside the list, so such lines are ignored.
    if (QListWidgetItem* item = m_parts.statistics->item(index)) item->setText(Text(text));
}

void TWindowHost::UpdateProgress(const TRunState& state) {
    // The time is stamped even when the progress window is off, so ProcessEvents keeps its 250 ms
    // rhythm either way.
    m_lastProgress = std::chrono::steady_clock::now();
    if (m_program.settings.Editor.ShowCompInfo) m_parts.progress->Refresh(state);
}

std::shared_ptr<const TPicture> TWindowHost::LoadPicture(const std::string& path) { return qv::app::LoadPicture(path); }

Real TWindowHost::MeasureCaption(const TQVLabel& caption) {
    TPaperDrawing* drawing = m_session.Drawing();
    // Captions are measured at the paper view's resolution; without a drawing the width is 0.
    return drawing ? drawing->CaptionWidth(caption, m_parts.paper->Resolution()) : 0;
}

void TWindowHost::DrawSelection() {
    TPaperDrawing* drawing = m_session.Drawing();
    TRuntime* runtime = m_session.Runtime();
    // Nothing happens without an open file or while the paper view reports it is drawing.
    if (!drawing || !runtime || m_parts.paper->Drawing()) return;
    const auto objects = m_parts.inspector->SelectedObjects();
    if (objects.empty()) {
        // An empty selection clears any overlay left from before.
        m_parts.paper->SetSelectionOverlay({});
        return;
    }
    // Panel 3 shows the selection message while the overlay is built and the drawn message after
    // it.
    StatusText(3, m_program.messages.Text(TMsg::DrawingSelection));
    m_parts.paper->SetSelectionOverlay(drawing->Selection(objects, m_program.settings.Drawing.clSelectedObjects.rgb));
    StatusText(3, m_program.messages.Text(TMsg::Drawn));
}

void TWindowHost::ShowErrors() {
    std::vector<std::string> lines;
    // Without a runtime the list stays empty, which clears the panel.
    if (TRuntime* runtime = m_session.Runtime())
        for (const TErrorLine& line : runtime->ErrorList()) lines.push_back(line.Display());
    m_parts.errors->SetLines(lines);
}

void TWindowHost::ShowStepCount() {
    TRuntime* runtime = m_session.Runtime();
    // Without a runtime, panel 1 shows 0.
    m_parts.status->SetText(1, QString::number(runtime ? runtime->run.shownSteps : 0));
}

}  // namespace qv::app
