// The window's side of the runtime: every hook through which a run reaches the editor, the
// inspector, the paper, the status bar, the statistics and the progress window.
#pragma once

#include <chrono>

#include "script/RunHost.h"

class QListWidget;
class QWidget;

namespace qv {
struct TProgramData;
}

namespace qv::app {

class TCompInfoForm;
class TEditorPanel;
class TErrorList;
class TInspector;
class TPaperView;
class TPrinterPaper;
class TStatusPanels;
class TTaskSession;
class TUserDialogs;

// The panels the hooks act on; all must outlive the host.
struct TWindowParts {
    QWidget* window = nullptr;
    TEditorPanel* editor = nullptr;
    TErrorList* errors = nullptr;
    TInspector* inspector = nullptr;
    TPaperView* paper = nullptr;
    TStatusPanels* status = nullptr;
    QListWidget* statistics = nullptr;
    TCompInfoForm* progress = nullptr;
    TUserDialogs* dialogs = nullptr;
};

class TWindowHost final : public TRunHost {
public:
    // Events are handled at most this often during a run: often enough for keys and the
    // end command, rarely enough not to slow a tight loop down.
    static constexpr std::chrono::milliseconds EventInterval{10};
    // The progress window is refreshed at least this often during a run.
    static constexpr std::chrono::milliseconds ProgressInterval{250};

    TWindowHost(const TProgramData& program, TTaskSession& session, TPrinterPaper& printer, TWindowParts parts);

    bool HasBreakpoint(int line) override;
    void ShowLine(int line) override;
    void UpdateObjectList() override;
    void RebuildCompletion() override;
    void ProcessEvents() override;
    void WaitWhilePaused(TRunState& state) override;
    void RunStarting() override;
    void RunEnded(bool failed) override;
    void Redraw() override;
    TBoxAnswer ErrorBox(const std::string& text, bool offerCancel) override;
    void PaperFormat(int length, int width, int orientation) override;
    void StatusText(int panel, const std::string& text) override;
    void StatisticsLine(int index, const std::string& text) override;
    void UpdateProgress(const TRunState& state) override;
    std::shared_ptr<const TPicture> LoadPicture(const std::string& path) override;
    Real MeasureCaption(const TQVLabel& caption) override;

    // Draws the inspector's selection over the paper in the selection colour, or clears the
    // overlay when nothing is selected.
    void DrawSelection();

    // Shows the runtime's error list in the error list panel.
    void ShowErrors();

    // Shows the shown-step count in status panel 1.
    void ShowStepCount();

private:
    const TProgramData& m_program;
    TTaskSession& m_session;
    TPrinterPaper& m_printer;
    TWindowParts m_parts;
    int m_lastShownLine = -1;
    std::chrono::steady_clock::time_point m_lastEvents{};
    std::chrono::steady_clock::time_point m_lastProgress{};
};

}  // namespace qv::app
