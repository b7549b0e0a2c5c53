// The program around a runtime: what the script side asks of the window or of qvc.
#pragma once

#include <memory>
#include <string>

#include "core/Real.h"

namespace qv {

class TPicture;
class TQVLabel;
struct TRunState;

// The answer of a box that offers OK and Cancel.
enum class TBoxAnswer { Ok, Cancel };

// Hooks through which a runtime reaches its shell, all called on the user-interface thread.
// Every hook has a harmless default, so a host implements only what it shows.
class TRunHost {
public:
    virtual ~TRunHost() = default;

    // Whether editor line [line] (1-based) holds a breakpoint.
    virtual bool HasBreakpoint(int line) { (void)line; return false; }

    // Puts the editor's caret on 1-based line [line].
    virtual void ShowLine(int line) { (void)line; }

    // Refreshes the object inspector.
    virtual void UpdateObjectList() {}

    // Rebuilds the editor's completion list from the function table.
    virtual void RebuildCompletion() {}

    // Lets the user interface handle its pending events (after each statement).
    virtual void ProcessEvents() {}

    // Keeps the user interface going while [state] is paused, until the pause is lifted or
    // the run is ended. A host without a user to resume the run just goes on.
    virtual void WaitWhilePaused(TRunState& state);

    // A run begins: the host clears the error mark, makes the editor read-only, shows the
    // busy cursor and the progress window.
    virtual void RunStarting() {}

    // A run has ended (with the error flag [failed]): the host restores the editor and the
    // cursor, jumps to the first error when [failed], and hides or focuses the progress window.
    virtual void RunEnded(bool failed) { (void)failed; }

    // Draws the paper again.
    virtual void Redraw() {}

    // Shows [text] in an error box; with [offerCancel] the user may answer Cancel.
    virtual TBoxAnswer ErrorBox(const std::string& text, bool offerCancel) {
        (void)text, (void)offerCancel;
        return TBoxAnswer::Ok;
    }

    // Sets the paper to length [length] and width [width] (hundredths of a centimetre) in
    // [orientation] (1 portrait, 2 landscape).
    virtual void PaperFormat(int length, int width, int orientation) {
        (void)length, (void)width, (void)orientation;
    }

    // Shows [text] in panel [panel] of the status bar.
    virtual void StatusText(int panel, const std::string& text) { (void)panel, (void)text; }

    // Sets line [index] (0-based) of the statistics list to [text].
    virtual void StatisticsLine(int index, const std::string& text) { (void)index, (void)text; }

    // Refreshes the progress window from [state].
    virtual void UpdateProgress(const TRunState& state) { (void)state; }

    // Loads the picture file [path]; null when it cannot be read.
    virtual std::shared_ptr<const TPicture> LoadPicture(const std::string& path) {
        (void)path;
        return nullptr;
    }

    // The width of [caption] in centimetres as the drawer lays it out with its fonts and
    // sizes; 0 where nothing lays text out.
    virtual Real MeasureCaption(const TQVLabel& caption) {
        (void)caption;
        return 0;
    }
};

// A host that ignores every hook: for tests and batch use.
class TQuietHost final : public TRunHost {};

}  // namespace qv
