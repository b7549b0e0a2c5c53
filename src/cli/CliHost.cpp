// The host of qvc: no window and no user; error boxes go to standard error and runs may be
// bounded in time.
#include "CliHost.h"

#include <cmath>
#include <cstdio>

#include "script/Runtime.h"

namespace qv::cli {

TCliHost::TCliHost(double timeoutSeconds) {
    if (timeoutSeconds > 0 && std::isfinite(timeoutSeconds)) {
        m_bounded = true;
        m_timeout = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(timeoutSeconds));
    }
}

void TCliHost::RunStarting() {
    // Every run, the ones of --then included, gets the whole time.
    m_timedOut = false;
    m_calls = 0;
    if (m_bounded) m_deadline = std::chrono::steady_clock::now() + m_timeout;
}

void TCliHost::ProcessEvents() {
    // The clock is read every 256 statements only: a tight loop runs millions of them.
    if (!m_bounded || (++m_calls & 255u) != 0) return;
    TRunState& run = m_runtime->run;
    if (run.error || std::chrono::steady_clock::now() < m_deadline) return;
    // End the run as the end command does: it unwinds and reports only that it was ended.
    m_timedOut = true;
    run.error = true;
    run.suppressMessages = true;
    run.paused = false;
    run.stepMode = false;
}

void TCliHost::Redraw() {
    // qvc draws nothing yet; it leaves the marker where a drawing pass would, so that a
    // following run is incremental exactly when the window's would be.
    TRunState& run = m_runtime->run;
    run.redrawFrom = run.shownSteps + 1;
}

TBoxAnswer TCliHost::ErrorBox(const std::string& text, bool offerCancel) {
    (void)offerCancel;
    // One line per box, as the error list keeps its reports.
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "qvc: warning: %s\n", line.c_str());
    return TBoxAnswer::Ok;
}

}  // namespace qv::cli
