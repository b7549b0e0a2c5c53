// The main window: builds the panels, menus and tool bars and wires them to the classes
// that do the work (files, runs, inspector, paper, layout).
#pragma once

#include <memory>
#include <string>

#include <QMainWindow>
#include <QStringList>

class QLabel;
class QListWidget;
class QSplitter;
class QToolBar;

namespace qv {
struct TFillPatterns;
struct TProgramData;
}  // namespace qv

namespace qv::app {

class TActions;
class TCompInfoForm;
class TEditorPanel;
class TErrorList;
class TFileCommands;
class TInspector;
class TPaperView;
class TPrinterPaper;
class TRunControls;
class TSheetOutput;
class TStatusPanels;
class TTaskSession;
class TUserDialogs;
class TWindowHost;
class TWindowLayout;
struct TProgramLog;

class TMainWindow final : public QMainWindow {
    Q_OBJECT

public:
    // A window for [program] (settings, messages, languages) asking the user through
    // [dialogs]; [log] collects diagnostic lines. All must outlive the window.
    TMainWindow(TProgramData& program, TUserDialogs& dialogs, TProgramLog& log, std::string version,
                QWidget* parent = nullptr);
    ~TMainWindow() override;

    // Whether the window was built completely; a window that was not closes when shown.
    bool StartCompleted() const { return m_startCompleted; }

    // Shows the window: counts the start, opens the file of [arguments] (exactly one), or
    // the last file, or a new one; the first start also lays the window out.
    void Start(const QStringList& arguments);

    // Writes the window's placement into the settings' "Layout" section.
    void SaveLayout();

    // Whether the next mouse release over the paper is to be swallowed.
    bool IgnoreNextPaperClick() const { return m_ignoreNextPaperClick; }

    // The parts, for the application and for tests.
    TActions& Actions() const { return *m_actions; }
    TEditorPanel& Editor() const { return *m_editor; }
    TErrorList& Errors() const { return *m_errors; }
    TInspector& Inspector() const { return *m_inspector; }
    TPaperView& Paper() const { return *m_paper; }
    TStatusPanels& Status() const { return *m_status; }
    TCompInfoForm& Progress() const { return *m_progress; }
    QListWidget& Statistics() const { return *m_statistics; }
    TTaskSession& Session() const { return *m_session; }
    TFileCommands& Files() const { return *m_files; }
    TRunControls& Run() const { return *m_run; }
    TWindowLayout& Layout() const { return *m_layout; }
    TSheetOutput& Output() const { return *m_output; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // The tool bars are switched from the View menu only.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    void BuildPanels();
    void BuildMenus();
    void BuildToolbars();
    void ConnectCommands();
    void ConnectPanels();
    void UpdateTitle();
    void UpdateLookup();
    void TogglePaperLayout();
    double PaperWidthCm() const;

    TProgramData& m_program;
    TUserDialogs& m_dialogs;
    TProgramLog& m_log;
    std::string m_version;
    bool m_startCompleted = false;
    bool m_ignoreNextPaperClick = false;

    std::unique_ptr<TActions> m_actions;
    std::unique_ptr<TPrinterPaper> m_printer;
    std::unique_ptr<TFillPatterns> m_patterns;
    std::unique_ptr<TTaskSession> m_session;
    std::unique_ptr<TWindowHost> m_host;

    // Widgets, owned by the window.
    TEditorPanel* m_editor = nullptr;
    TErrorList* m_errors = nullptr;
    TStatusPanels* m_status = nullptr;
    TInspector* m_inspector = nullptr;
    TPaperView* m_paper = nullptr;
    TCompInfoForm* m_progress = nullptr;
    QListWidget* m_statistics = nullptr;
    QLabel* m_lookup = nullptr;
    QSplitter* m_mainSplitter = nullptr;
    QSplitter* m_rightSplitter = nullptr;
    QWidget* m_panelRight = nullptr;
    QToolBar* m_toolbarBasic = nullptr;
    QToolBar* m_toolbarPaper = nullptr;
    QToolBar* m_toolbarInspect = nullptr;
    QToolBar* m_toolbarDraw = nullptr;
    QToolBar* m_toolbarStats = nullptr;
    QToolBar* m_toolbarLookup = nullptr;

    // Commands, owned by the window.
    TRunControls* m_run = nullptr;
    TFileCommands* m_files = nullptr;
    TWindowLayout* m_layout = nullptr;
    TSheetOutput* m_output = nullptr;
};

}  // namespace qv::app
