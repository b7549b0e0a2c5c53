// The state of a run: steps, the shown-steps count, the redraw-from marker and the flags
// that the run commands set and the statement loop reads.
#pragma once

#include <chrono>
#include <vector>

namespace qv {

struct TRunState {
    // The line on which each step began; step n is element n - 1.
    std::vector<int> stepList;
    int shownSteps = 0;
    int redrawFrom = 0;            // 0: the next drawing starts on a clean paper

    bool running = false;
    bool paused = false;
    bool stepMode = false;
    bool stepInto = false;
    bool error = false;            // set by every fatal report; makes the blocks unwind
    bool suppressMessages = false; // non-fatal reports are not listed
    bool fullRun = false;
    bool redrawAll = false;
    bool mainChanged = false;
    bool otherChanged = false;

    int resumeLine = 0;
    long long executedLines = 0;
    long long processedCharacters = 0;
    int progressMaximum = 1;
    int progressPosition = 0;
    std::chrono::steady_clock::time_point startTime;
    bool drawing = false;          // a drawing pass is going on (shown as the state)
};

}  // namespace qv
