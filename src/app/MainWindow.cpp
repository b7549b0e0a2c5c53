// The main window: panels, menus and tool bars, wired to the classes that do the work.
#include "app/MainWindow.h"

#include <exception>

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Actions.h"
#include "app/Dialogs.h"
#include "app/EditorPanel.h"
#include "app/ErrorList.h"
#include "app/FileCommands.h"
#include "app/HelpMenu.h"
#include "app/Icons.h"
#include "app/Inspector.h"
#include "app/PaperDrawing.h"
#include "app/PaperView.h"
#include "app/PrinterPaper.h"
#include "app/ProgramLog.h"
#include "app/ProgressWindow.h"
#include "app/RunControls.h"
#include "app/Session.h"
#include "app/SheetOutput.h"
#include "app/StatusPanels.h"
#include "app/WindowHost.h"
#include "app/WindowLayout.h"
#include "render/SpanFill.h"
#include "script/MessageIds.h"
#include "script/ProgramData.h"
#include "script/Runtime.h"

namespace qv::app {
namespace {

using C = TCommand;

// A menu: its caption, object name and items; Separator draws a line.
constexpr C Separator = C::Count;

// One menu or tool-bar row: caption is read as UTF-8 and name as Latin-1, and each item is either
// a command or Separator. Separator reuses C::Count, so every loop over items tests for it before
// indexing m_actions with the value.
struct TMenuRow {
    const char* caption;
    const char* name;
    std::vector<C> items;
};

// Converts through QString::fromStdString, which reads the bytes as UTF-8.
QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The construction order matters: the panels must exist before TWindowParts copies their pointers,
// m_files must exist before the menus, and the tool bars must exist before TWindowLayout takes
// them. Any std::exception thrown during construction shows an error box and leaves
// m_startCompleted false. Start then closes the window, and closeEvent accepts without touching
// the parts that were never built.
TMainWindow::TMainWindow(TProgramData& program, TUserDialogs& dialogs, TProgramLog& log, std::string version,
                         QWidget* parent)
    : QMainWindow(parent), m_program(program), m_dialogs(dialogs), m_log(log), m_version(std::move(version)) {
    setObjectName(QStringLiteral("Main"));
    setWindowIcon(ProgramIcon());
    try {
        m_actions = std::make_unique<TActions>(this);
        m_printer = std::make_unique<TPrinterPaper>();
        // m_printer and m_patterns are declared before m_session, so both are destroyed after the
        // session they are handed to.
        m_patterns = LoadPatterns(m_program.dataFolder);
        m_session = std::make_unique<TTaskSession>(m_program, m_patterns.get(), *m_printer);
        BuildPanels();
        // Gathers raw panel pointers, which are still null unless BuildPanels has already run.
        TWindowParts parts{this, m_editor, m_errors, m_inspector, m_paper, m_status, m_statistics, m_progress, &m_dialogs};
        m_host = std::make_unique<TWindowHost>(m_program, *m_session, *m_printer, parts);
        // m_run, m_files and m_output get the window as their Qt parent, which deletes them.
        m_run = new TRunControls(*m_session, *m_host, *m_editor, *m_paper, this);
        m_files = new TFileCommands(m_program,
                                    TFileParts{this, m_editor, m_errors, m_inspector, m_paper, m_session.get(), m_run,
                                               m_host.get(), &m_dialogs, m_printer.get()},
                                    this);
        // The file-name callback reads m_files only when it is called; m_files is already built
        // here.
        m_output = new TSheetOutput(m_program,
                                    TOutputParts{this, m_paper, m_status, m_session.get(), &m_dialogs, m_printer.get(),
                                                 &m_log, [this] { return m_files->FileName(); }},
                                    this);
        BuildMenus();
        BuildToolbars();
        // TWindowLayout takes the splitters, the right panel and two tool bars, so BuildPanels and
        // BuildToolbars must come first.
        m_layout = new TWindowLayout(TLayoutParts{this, m_mainSplitter, m_panelRight, m_rightSplitter, m_paper, m_editor,
                                                  m_inspector, m_actions.get(), m_toolbarStats, m_toolbarLookup},
                                     this);
        ConnectCommands();
        ConnectPanels();
        // The view actions start checked; their toggled connection, made just above, hands each
        // change to ApplyViewChecks.
        for (C view : {C::ViewPaper, C::ViewScript, C::ViewInspector}) (*m_actions)[view]->setChecked(true);
        // Menu and window texts of the user's language are loaded here once the language
        // files carry them; until then the designed Czech texts stay.
        m_layout->Restore(m_program.settings.Raw());
        // Brings each tool-bar action's check in line with the visibility that Restore left, so
        // the View menu matches the bars.
        for (auto [command, bar] : {std::pair{C::ToolbarBasic, m_toolbarBasic}, {C::ToolbarPaper, m_toolbarPaper},
                                    {C::ToolbarInspect, m_toolbarInspect}, {C::ToolbarDraw, m_toolbarDraw},
                                    {C::ToolbarStats, m_toolbarStats}, {C::ToolbarLookup, m_toolbarLookup}})
            (*m_actions)[command]->setChecked(!bar->isHidden());
        // The inspector takes the action's current state; the toggled connection only carries
        // later changes.
        m_inspector->SetSorted((*m_actions)[C::SortInspector]->isChecked());
        m_editor->ApplySettings(m_program.settings.Editor);
        // UpdateTitle reads m_files->FileName(), so it runs only after m_files exists.
        UpdateTitle();
        m_startCompleted = true;
    } catch (const std::exception& failure) {
        m_dialogs.ErrorBox(this, QString::fromUtf8(failure.what()));
    }
}

TMainWindow::~TMainWindow() {
    // The runtime goes while the panels it may still talk to exist.
    if (m_session) m_session->Release();
}

void TMainWindow::BuildPanels() {
    // m_status and m_errors are created before the editor panel, which takes both.
    m_status = new TStatusPanels(this);
    m_errors = new TErrorList(this);
    m_editor = new TEditorPanel(m_status, m_errors, this);
    m_inspector = new TInspector(this);
    m_paper = new TPaperView(this);
    m_progress = new TCompInfoForm(m_program.messages, this);

    m_rightSplitter = new QSplitter(Qt::Vertical, this);
    m_rightSplitter->setObjectName(QStringLiteral("SplitterRight"));
    m_rightSplitter->addWidget(m_editor);
    m_rightSplitter->addWidget(m_inspector);
    m_rightSplitter->setStretchFactor(0, 3);
    m_rightSplitter->setStretchFactor(1, 2);
    m_rightSplitter->setChildrenCollapsible(false);
    // Until a saved layout says otherwise: three fifths for the script, the rest for the
    // inspector, and a short error list.
    m_rightSplitter->setSizes({480, 320});
    // The editor panel's own inner splitter gets its initial sizes here.
    m_editor->Splitter()->setSizes({400, 70});
    // Wraps the right splitter in a margin-free widget that the layout class can show or hide as
    // one unit.
    m_panelRight = new QWidget(this);
    m_panelRight->setObjectName(QStringLiteral("PanelRight"));
    auto* rightLayout = new QVBoxLayout(m_panelRight);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_rightSplitter);

    // The paper is on the left and the script plus inspector on the right; equal stretch, starting
    // at 560 and 540 pixels.
    m_mainSplitter = new QSplitter(Qt::Horizontal, this);
    m_mainSplitter->setObjectName(QStringLiteral("Splitter"));
    m_mainSplitter->addWidget(m_paper);
    m_mainSplitter->addWidget(m_panelRight);
    m_mainSplitter->setStretchFactor(0, 1);
    m_mainSplitter->setStretchFactor(1, 1);
    m_mainSplitter->setChildrenCollapsible(false);
    m_mainSplitter->setSizes({560, 540});
    setCentralWidget(m_mainSplitter);

    // The statistics list and the preview label are placed only on the two diagnostic tool bars
    // that BuildToolbars creates hidden.
    m_statistics = new QListWidget(this);
    m_statistics->setObjectName(QStringLiteral("StatsBox"));
    m_statistics->setToolTip(QStringLiteral("Statistika hešování"));
    m_statistics->setMinimumWidth(220);
    m_lookup = new QLabel(this);
    m_lookup->setObjectName(QStringLiteral("LookupImage"));
    // This is the starting size until a restored layout or the first-start layout changes it.
    resize(1100, 760);
}

void TMainWindow::BuildMenus() {
    const TMenuRow menus[] = {
        {"&Soubor", "MenuFile",
         {C::FileNew, C::FileOpen, C::FileSave, C::FileSaveAs, Separator, C::PrintPaper, C::PrintScript, C::PrintSetup,
          C::DrawToFile, Separator, C::Settings, Separator, C::Exit}},
        {"Úp&ravy", "MenuEdit", {C::Undo, Separator, C::Cut, C::Copy, C::Paste, Separator, C::Find, C::Replace}},
        {"&Zobrazit", "MenuView",
         {C::ViewPaper, C::ViewScript, C::ViewInspector, Separator, C::MouseConstruction, C::JumpToInspector}},
        {"P&ostup", "MenuBatch",
         {C::Run, C::NewCompile, Separator, C::Step, C::StepInto, C::End, Separator, C::Breakpoint, Separator,
          C::StepForward, C::StepBack}},
        {"&Nápověda", "MenuHelp", {C::Help, C::About}},
    };
    // Items are added in row order; a Separator entry draws a line instead of an action.
    for (const TMenuRow& row : menus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(row.caption));
        menu->setObjectName(QString::fromLatin1(row.name));
        for (C command : row.items) {
            if (command == Separator) menu->addSeparator();
            else menu->addAction((*m_actions)[command]);
        }
        // Only the View menu gets the tool-bar submenu, followed by the zoom and layout commands
        // after its listed items.
        if (QString::fromLatin1(row.name) == QLatin1String("MenuView")) {
            QMenu* bars = menu->addMenu(QStringLiteral("Panely &nástrojů"));
            bars->setObjectName(QStringLiteral("MenuViewToolbars"));
            // Only four of the six tool bars are listed; the statistics and preview bars stay out
            // of the menu.
            for (C command : {C::ToolbarBasic, C::ToolbarPaper, C::ToolbarInspect, C::ToolbarDraw})
                bars->addAction((*m_actions)[command]);
            menu->addSeparator();
            for (C command : {C::ZoomIn, C::ZoomOut, C::PaperLayout, C::Redraw}) menu->addAction((*m_actions)[command]);
        }
    }
    // Finds the Help menu by its object name. The examples callback defers to m_files, which is
    // resolved when an example is picked.
    if (auto* help = menuBar()->findChild<QMenu*>(QStringLiteral("MenuHelp")))
        AddExamplesMenu(help, (*m_actions)[C::About], m_program,
                        [this](const QString& path) { m_files->NewFromExample(path); });
    // The diagnostic tool bars are switched by their shortcuts only, without a menu item.
    addAction((*m_actions)[C::ToolbarStats]);
    // Adding the action to the window keeps its shortcut live even though no menu shows it.
    addAction((*m_actions)[C::ToolbarLookup]);
    // Run commands work from the progress window too.
    for (C command : {C::Run, C::NewCompile, C::Step, C::StepInto, C::End})
        (*m_actions)[command]->setShortcutContext(Qt::ApplicationShortcut);

    // These commands arrive with the settings dialog, find and replace and the mouse
    // construction.
    for (C command : {C::Settings, C::Find, C::Replace, C::MouseConstruction})
        (*m_actions)[command]->setEnabled(false);
}

void TMainWindow::BuildToolbars() {
    // Each bar gets a distinct Latin-1 object name and 20-pixel icons, and starts in the top area.
    auto makeBar = [this](const char* name, const char* title) {
        auto* bar = new QToolBar(QString::fromUtf8(title), this);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setIconSize(QSize(20, 20));
        addToolBar(Qt::TopToolBarArea, bar);
        return bar;
    };
    m_toolbarBasic = makeBar("ToolbarBasic", "Základní");
    for (C command : {C::FileNew, C::FileOpen, C::FileSave, Separator, C::PrintPaper, C::PrintSetup, C::DrawToFile,
                      Separator, C::Undo, C::Cut, C::Copy, C::Paste, Separator, C::RunButton, C::Step, C::End,
                      Separator, C::StepBack, C::StepForward}) {
        // Separator is tested first, because it is not an action.
        if (command == Separator) {
            m_toolbarBasic->addSeparator();
        } else if (command == C::PrintSetup) {
            // The printer set-up button exists but is hidden, as designed; its own slot on
            // the bar hides it without hiding the menu item.
            auto* button = new QToolButton(m_toolbarBasic);
            button->setObjectName(QStringLiteral("PrintSetupButton"));
            button->setDefaultAction((*m_actions)[command]);
            m_toolbarBasic->addWidget(button)->setVisible(false);
        } else {
            m_toolbarBasic->addAction((*m_actions)[command]);
        }
    }

    m_toolbarPaper = makeBar("ToolbarPaper", "Rys");
    m_toolbarPaper->addAction((*m_actions)[C::ZoomIn]);
    m_toolbarPaper->addAction((*m_actions)[C::ZoomOut]);
    // The resolution box belongs to the paper view and is only placed on this bar.
    m_toolbarPaper->addWidget(m_paper->ResolutionBox());
    m_toolbarPaper->addAction((*m_actions)[C::FastDescriptions]);
    m_toolbarPaper->addAction((*m_actions)[C::PaperLayout]);
    m_toolbarPaper->addAction((*m_actions)[C::MouseConstruction]);

    m_toolbarInspect = makeBar("ToolbarInspect", "Inspektor objektů");
    m_toolbarInspect->addAction((*m_actions)[C::SortInspector]);

    // One button per construction of the mouse-construction tree lands here.
    m_toolbarDraw = makeBar("ToolbarDraw", "Kreslení myší");
    // The drawing bar starts hidden and empty.
    m_toolbarDraw->hide();

    // Both diagnostic bars start hidden; only their shortcuts or a preview request show them.
    m_toolbarStats = makeBar("ToolbarStats", "Statistika");
    m_toolbarStats->addWidget(m_statistics);
    m_toolbarStats->hide();
    m_toolbarLookup = makeBar("ToolbarLookup", "Náhled");
    m_toolbarLookup->addWidget(m_lookup);
    m_toolbarLookup->hide();
}

void TMainWindow::ConnectCommands() {
    const TActions& a = *m_actions;
    // Connects an action's triggered signal with the window as context, so each connection ends
    // with the window.
    auto on = [this, &a](C command, auto slot) { connect(a[command], &QAction::triggered, this, slot); };

    on(C::FileNew, [this] { m_files->New(); });
    on(C::FileOpen, [this] { m_files->Open(); });
    on(C::FileSave, [this] { m_files->Save(); });
    on(C::FileSaveAs, [this] { m_files->SaveAs(); });
    on(C::PrintScript, [this] { m_files->PrintScript(); });
    on(C::PrintPaper, [this] { m_output->PrintSheet(); });
    on(C::PrintSetup, [this] { m_output->SetUpPrinter(); });
    on(C::DrawToFile, [this] { m_output->DrawToFile(); });
    on(C::Exit, [this] { close(); });
    // The settings dialog, find and replace are connected here when they exist.

    auto inEditor = [this](void (TEditorPanel::*command)()) {
        return [this, command] {
            if (m_editor->EditorHasFocus()) (m_editor->*command)();
        };
    };
    on(C::Undo, inEditor(&TEditorPanel::Undo));
    on(C::Cut, inEditor(&TEditorPanel::Cut));
    on(C::Copy, inEditor(&TEditorPanel::Copy));
    on(C::Paste, inEditor(&TEditorPanel::Paste));

    // Any view toggle makes the layout recompute which panels are shown.
    for (C command : {C::ViewPaper, C::ViewScript, C::ViewInspector})
        connect(a[command], &QAction::toggled, this, [this] { m_layout->ApplyViewChecks(); });
    on(C::JumpToInspector, [this] { m_inspector->FocusNames(); });
    for (auto [command, bar] : {std::pair{C::ToolbarBasic, m_toolbarBasic}, {C::ToolbarPaper, m_toolbarPaper},
                                {C::ToolbarInspect, m_toolbarInspect}, {C::ToolbarDraw, m_toolbarDraw},
                                {C::ToolbarStats, m_toolbarStats}, {C::ToolbarLookup, m_toolbarLookup}}) {
        // The bar is copied into the capture, since a C++17 lambda cannot capture a structured
        // binding.
        connect(a[command], &QAction::toggled, this, [this, bar = bar](bool shown) {
            m_layout->ShowToolbar(bar, shown);
            // Showing the preview bar refreshes its image at once; UpdateLookup skips the work
            // while the bar is hidden.
            if (bar == m_toolbarLookup) UpdateLookup();
        });
    }
    on(C::ZoomIn, [this] { m_paper->ZoomIn(); });
    on(C::ZoomOut, [this] { m_paper->ZoomOut(); });
    on(C::PaperLayout, [this] { TogglePaperLayout(); });
    // When a drawing exists it is marked for a full pass; the paper view is asked to redraw either
    // way.
    on(C::Redraw, [this] {
        if (TPaperDrawing* drawing = m_session->Drawing()) drawing->ForceFullRedraw();
        m_paper->Redraw();
    });
    // The switch reaches only a drawing that exists now; a drawing created later gets the action's
    // state through RuntimeReset in ConnectPanels.
    connect(a[C::FastDescriptions], &QAction::toggled, this, [this](bool fast) {
        if (TPaperDrawing* drawing = m_session->Drawing()) {
            drawing->SetFastDescriptions(fast);
            drawing->ForceFullRedraw();
            m_paper->Redraw();
        }
    });
    connect(a[C::SortInspector], &QAction::toggled, m_inspector, &TInspector::SetSorted);

    // Run, NewCompile and RunButton all reach the same Run, told apart by the source value.
    on(C::Run, [this] { m_run->Run(TRunSource::RunItem); });
    on(C::NewCompile, [this] { m_run->Run(TRunSource::NewCompile); });
    on(C::RunButton, [this] { m_run->Run(TRunSource::RunButton); });
    // Step passes false and StepInto passes true.
    on(C::Step, [this] { m_run->Step(false); });
    on(C::StepInto, [this] { m_run->Step(true); });
    on(C::End, [this] { m_run->End(); });
    on(C::Breakpoint, [this] { m_run->ToggleBreakpoint(); });
    on(C::StepForward, [this] { m_run->StepForward(); });
    on(C::StepBack, [this] { m_run->StepBack(); });

    // F1 in the editor opens the page of the built-in under the caret.
    on(C::Help, [this] {
        OpenHelp(this, m_program, m_dialogs, m_editor->EditorHasFocus() ? WordAtCaret(*m_editor) : QString());
    });
    on(C::About, [this] { ShowAboutBox(this, m_program, m_version); });
}

void TMainWindow::ConnectPanels() {
    connect(m_files, &TFileCommands::FileNameChanged, this, [this] { UpdateTitle(); });
    // File and output commands set the flag so that a mouse release left over from their dialogs
    // is not taken as a click on the paper.
    connect(m_files, &TFileCommands::PaperClickToBeIgnored, this, [this] { m_ignoreNextPaperClick = true; });
    connect(m_output, &TSheetOutput::PaperClickToBeIgnored, this, [this] { m_ignoreNextPaperClick = true; });
    // Queued: the window shows the opened file before the run begins.
    connect(m_files, &TFileCommands::RunRequested, m_run, [this] { m_run->Run(TRunSource::RunButton); },
            Qt::QueuedConnection);
    // A fresh runtime brings a new drawing, which does not see the FastDescriptions toggle, so the
    // action's check is copied into it here.
    connect(m_files, &TFileCommands::RuntimeReset, this, [this] {
        if (TPaperDrawing* drawing = m_session->Drawing())
            drawing->SetFastDescriptions((*m_actions)[C::FastDescriptions]->isChecked());
    });

    // Status panel 0 shows the Modified message, or is cleared when the text is no longer
    // modified.
    connect(m_editor, &TEditorPanel::ModifiedChanged, this, [this](bool modified) {
        m_status->SetText(0, modified ? Text(m_program.messages.Text(TMsg::Modified)) : QString());
    });
    // Status panel 2 gets the Caret message formatted with line and column; the step count is
    // refreshed alongside it.
    connect(m_editor, &TEditorPanel::CaretMoved, this, [this](int line, int column) {
        m_host->ShowStepCount();
        m_status->SetText(2, Text(m_program.messages.Format(TMsg::Caret, {line, column})));
    });
    // Any edit clears a pending ignore-click flag.
    connect(m_editor, &TEditorPanel::TextEdited, this, [this] { m_ignoreNextPaperClick = false; });
    connect(m_errors, &TErrorList::LineChosen, m_run, &TRunControls::ChooseErrorLine);

    connect(m_inspector, &TInspector::InsertText, this, [this](const QString& text, bool byEnter) {
        m_editor->InsertAtCaret(text);
        m_editor->FocusEditor();
        // After the insertion: the edit itself clears the flag.
        if (byEnter) m_ignoreNextPaperClick = true;
    });
    // A row chosen in the inspector moves the editor to its source line.
    connect(m_inspector, &TInspector::JumpToLine, this, [this](int line) { m_editor->ShowLine(line); });
    connect(m_inspector, &TInspector::HighlightChanged, this, [this] { m_host->DrawSelection(); });

    // After each paper redraw the selection overlay is redrawn and the preview image is refreshed.
    connect(m_paper, &TPaperView::Redrawn, this, [this] {
        m_host->DrawSelection();
        UpdateLookup();
    });
    // Checking the action shows the preview bar through its toggled connection.
    connect(m_paper, &TPaperView::LookupRequested, this, [this] { (*m_actions)[C::ToolbarLookup]->setChecked(true); });

    connect(m_progress, &TCompInfoForm::Confirmed, this, [this] { m_ignoreNextPaperClick = true; });
    // Focus goes back to the editor only if the editor is visible within the window.
    connect(m_progress, &TCompInfoForm::Hidden, this, [this] {
        if (m_editor->isVisibleTo(this)) m_editor->FocusEditor();
    });
}

void TMainWindow::Start(const QStringList& arguments) {
    // A window that did not finish construction closes before it is ever shown.
    if (!m_startCompleted) {
        close();
        return;
    }
    // The count is raised in the settings before anything else, while the old value decides the
    // first start. Example: fresh settings with RunCount 0 store 1, and the first-start layout
    // runs.
    const int runCount = m_program.settings.QV.RunCount;
    m_program.settings.QV.RunCount = runCount + 1;
    show();

    const std::string& lastFile = m_program.settings.QV.LastFile;
    // Exactly one argument opens that file. Zero arguments, or more than one, fall through to the
    // last-file rule.
    if (arguments.size() == 1) {
        m_files->OpenByName(arguments.first());
    } else if (m_program.settings.QV.OpenLastFile && !lastFile.empty() &&
               lastFile != m_program.messages.Text(TMsg::NewFile)) {
        // A remembered path that is no longer a file also yields a new file.
        if (QFileInfo(Text(lastFile)).isFile()) m_files->OpenByName(Text(lastFile));
        else m_files->New();
    } else {
        m_files->New();
    }

    if (runCount == 0) {
        m_layout->FirstStart();
        // The first start gives the paper half the window, at a resolution fitted to the paper
        // width.
        m_paper->SetResolution(m_layout->SetSize(0.5, PaperWidthCm()));
    }
}

void TMainWindow::SaveLayout() {
    // m_layout is null if construction failed before the layout was made.
    if (m_layout) m_layout->Save(m_program.settings.Raw());
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    if (!m_startCompleted) {
        event->accept();
        return;
    }
    // A running program delays closing; AfterRun calls close again once the run ends.
    if (m_run->Running()) {
        // The run ends first; the window closes once the driver has returned.
        event->ignore();
        m_run->AfterRun([this] { close(); });
        return;
    }
    // If the file commands refuse to close, for example while a dialog is pending, the window
    // stays open.
    if (!m_files->Close()) {
        event->ignore();
        return;
    }
    // The progress window is hidden before the layout is saved.
    m_progress->hide();
    SaveLayout();
    event->accept();
}

void TMainWindow::UpdateTitle() {
    QString title = Text(m_program.messages.Text(TMsg::Title));
    // Example: a title message "QV" and the file "a.qv" give "QV - a.qv"; with no file name only
    // the message is used.
    if (!m_files->FileName().isEmpty()) title += QStringLiteral(" - ") + m_files->FileName();
    setWindowTitle(title);
}

void TMainWindow::UpdateLookup() {
    // While the bar is hidden, nothing is converted.
    if (m_toolbarLookup->isHidden()) return;
    TPaperDrawing* drawing = m_session->Drawing();
    // With no drawing, the label is cleared with an empty pixmap.
    m_lookup->setPixmap(drawing ? QPixmap::fromImage(drawing->PreviewImage()) : QPixmap());
}

double TMainWindow::PaperWidthCm() const {
    const TRuntime* runtime = m_session->Runtime();
    // Uses the live runtime's sheet width when there is one, and otherwise the paper size the
    // session kept.
    return runtime ? static_cast<double>(runtime->sheet.paperW) : m_session->KeptPaperSize().width;
}

void TMainWindow::TogglePaperLayout() {
    // The layout picks the next fraction from the small and big paper settings; SetSize returns
    // the resolution handed to the paper view.
    const double fraction = m_layout->NextLayoutFraction(static_cast<double>(m_program.settings.Paper.SizeSmallPaper),
                                                         static_cast<double>(m_program.settings.Paper.SizeBigPaper));
    m_paper->SetResolution(m_layout->SetSize(fraction, PaperWidthCm()));
}

}  // namespace qv::app
