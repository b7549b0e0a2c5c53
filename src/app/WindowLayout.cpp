// The arrangement of the main window and its placement in the settings file.
#include "app/WindowLayout.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QGuiApplication>
#include <QLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>

#include "app/Actions.h"
#include "app/EditorPanel.h"
#include "app/Inspector.h"
#include "app/PaperView.h"
#include "core/IniFile.h"

namespace qv::app {
namespace {

constexpr const char* Section = "Layout";

// A missing key, or a value that is not an integer after trimming, gives nullopt so the caller
// keeps the designed layout; for example, " 240 " gives 240 and "abc" gives nullopt.
std::optional<int> IntKey(const TIniFile& ini, const char* key) {
    const auto value = ini.Get(Section, key);
    if (!value) return std::nullopt;
    bool ok = false;
    const int number = QString::fromStdString(*value).trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

std::optional<bool> BoolKey(const TIniFile& ini, const char* key) {
    // Any non-zero integer is true, so "2" reads as true.
    const auto number = IntKey(ini, key);
    return number ? std::optional<bool>(*number != 0) : std::nullopt;
}

QByteArray BytesKey(const TIniFile& ini, const char* key) {
    const auto value = ini.Get(Section, key);
    // Blobs are stored as base64 text; a missing key gives an empty array, which the caller treats
    // as nothing to restore.
    return value ? QByteArray::fromBase64(QByteArray::fromStdString(*value)) : QByteArray();
}

void SetInt(TIniFile& ini, const char* key, int value) { ini.Set(Section, key, std::to_string(value)); }
void SetBool(TIniFile& ini, const char* key, bool value) { ini.Set(Section, key, value ? "1" : "0"); }

// Two sizes of [splitter] from [first] and [second] when both are known and positive.
void RestoreSizes(QSplitter* splitter, std::optional<int> first, std::optional<int> second) {
    // A zero, negative or missing size leaves the splitter as it is.
    if (first && second && *first > 0 && *second > 0) splitter->setSizes({*first, *second});
}

}  // namespace

TWindowLayout::TWindowLayout(TLayoutParts parts, QObject* parent) : QObject(parent), m_parts(parts) {}

void TWindowLayout::ApplyViewChecks() {
    const TActions& actions = *m_parts.actions;
    const bool paper = actions[TCommand::ViewPaper]->isChecked();
    const bool script = actions[TCommand::ViewScript]->isChecked();
    const bool inspector = actions[TCommand::ViewInspector]->isChecked();
    m_parts.paper->setVisible(paper);
    m_parts.editor->setVisible(script);
    m_parts.inspector->setVisible(inspector);
    // The right-hand panel holds the editor and the inspector, so it is hidden only when both are.
    m_parts.panelRight->setVisible(script || inspector);
}

void TWindowLayout::ShowToolbar(QToolBar* bar, bool shown) {
    // A bar that is floating or docked elsewhere is first docked at the top, so it reappears there
    // when it is shown again.
    if (!shown && (bar->isFloating() || m_parts.window->toolBarArea(bar) != Qt::TopToolBarArea))
        m_parts.window->addToolBar(Qt::TopToolBarArea, bar);
    bar->setVisible(shown);
}

int TWindowLayout::SetSize(double fraction, double paperWidthCm) {
    // Activating the layout first brings the widths read below up to date.
    if (QLayout* layout = m_parts.window->layout()) layout->activate();
    const int windowWidth = m_parts.window->width();
    const QList<int> sizes = m_parts.mainSplitter->sizes();
    // The total is the sum of the two panes; the splitter's own width is used when there are not
    // exactly two panes or both are 0.
    const int total = sizes.size() == 2 && sizes[0] + sizes[1] > 0 ? sizes[0] + sizes[1] : m_parts.mainSplitter->width();
    // Example: window 1000 wide, fraction 0.5, total 990 gives right 500 and a paper pane of 490;
    // the share is clamped to the range 0 to total.
    const int right = std::clamp(static_cast<int>(std::lround(fraction * windowWidth)), 0, total);
    m_parts.mainSplitter->setSizes({total - right, right});
    // The sheet fits the paper's part, without a horizontal scroll bar.
    const int spare = m_parts.paper->verticalScrollBar()->sizeHint().width() + 2 * m_parts.paper->frameWidth();
    // At least 1, so the fit below never works from zero or a negative width.
    const double paperPart = std::max(total - right - spare, 1);
    const double width = m_parts.panelRight->isVisible() ? paperPart : fraction * paperPart;
    // Example: 472 over a 21 cm sheet truncates to 22 per cm, then it is clamped to the view's
    // resolution range; a paper width of 0 or less gives the maximum.
    const double fitted = paperWidthCm > 0 ? std::trunc(width / paperWidthCm) : TPaperView::MaxResolution;
    return static_cast<int>(std::clamp<double>(fitted, TPaperView::MinResolution, TPaperView::MaxResolution));
}

double TWindowLayout::NextLayoutFraction(double small, double big) const {
    const int right = m_parts.panelRight->width();
    // Example: window 1000 and small 0.3 give 300; a panel exactly 300 wide toggles to big, and
    // any other width, after a drag for instance, toggles back to small.
    return right == static_cast<int>(std::lround(m_parts.window->width() * small)) ? big : small;
}

void TWindowLayout::FirstStart() {
    ShowToolbar(m_parts.toolbarStats, false);
    ShowToolbar(m_parts.toolbarLookup, false);
    (*m_parts.actions)[TCommand::ToolbarStats]->setChecked(false);
    (*m_parts.actions)[TCommand::ToolbarLookup]->setChecked(false);
    // Without a window manager nobody maximises: the window takes the screen itself.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_parts.window->setGeometry(screen->availableGeometry());
    m_parts.window->setWindowState(m_parts.window->windowState() | Qt::WindowMaximized);
}

void TWindowLayout::Restore(const TIniFile& ini) {
    const QByteArray geometry = BytesKey(ini, "Window.Geometry");
    // The geometry is restored before the state, which holds the tool bars and docks; either is
    // skipped when its key is missing.
    if (!geometry.isEmpty()) m_parts.window->restoreGeometry(geometry);
    const QByteArray state = BytesKey(ini, "Window.State");
    if (!state.isEmpty()) m_parts.window->restoreState(state);

    TActions& actions = *m_parts.actions;
    if (auto checked = BoolKey(ini, "MenuViewPaper.Checked")) actions[TCommand::ViewPaper]->setChecked(*checked);
    if (auto checked = BoolKey(ini, "MenuViewBatch.Checked")) actions[TCommand::ViewScript]->setChecked(*checked);
    if (auto checked = BoolKey(ini, "MenuViewInspect.Checked")) actions[TCommand::ViewInspector]->setChecked(*checked);
    if (auto sorted = BoolKey(ini, "QVSList.Sorted")) actions[TCommand::SortInspector]->setChecked(*sorted);
    // The views are applied once after all four checks are read.
    ApplyViewChecks();

    // Each splitter takes both sizes of a pair or keeps its designed sizes.
    RestoreSizes(m_parts.mainSplitter, IntKey(ini, "SB.Width"), IntKey(ini, "PanelRight.Width"));
    RestoreSizes(m_parts.rightSplitter, IntKey(ini, "PanelEditor.Height"), IntKey(ini, "PanelInspect.Height"));
    RestoreSizes(m_parts.editor->Splitter(), IntKey(ini, "RAEditor.Height"), IntKey(ini, "ErrorList.Height"));
    RestoreSizes(m_parts.inspector->Splitter(), IntKey(ini, "QVSList.Width"), IntKey(ini, "ObjList.Width"));
}

void TWindowLayout::Save(TIniFile& ini) const {
    // Geometry and state are binary, so they are stored as base64 text that BytesKey reads back.
    ini.Set(Section, "Window.Geometry", m_parts.window->saveGeometry().toBase64().toStdString());
    ini.Set(Section, "Window.State", m_parts.window->saveState().toBase64().toStdString());

    const TActions& actions = *m_parts.actions;
    const QList<int> main = m_parts.mainSplitter->sizes();
    const QList<int> right = m_parts.rightSplitter->sizes();
    const QList<int> editor = m_parts.editor->Splitter()->sizes();
    const QList<int> inspector = m_parts.inspector->Splitter()->sizes();
    // The comma operator writes both keys of a pair, and only when the splitter has exactly two
    // panes.
    if (main.size() == 2) SetInt(ini, "SB.Width", main[0]), SetInt(ini, "PanelRight.Width", main[1]);
    if (right.size() == 2) SetInt(ini, "PanelEditor.Height", right[0]), SetInt(ini, "PanelInspect.Height", right[1]);
    if (editor.size() == 2) SetInt(ini, "RAEditor.Height", editor[0]), SetInt(ini, "ErrorList.Height", editor[1]);
    if (inspector.size() == 2) SetInt(ini, "QVSList.Width", inspector[0]), SetInt(ini, "ObjList.Width", inspector[1]);
    SetBool(ini, "QVSList.Sorted", actions[TCommand::SortInspector]->isChecked());
    const bool paper = actions[TCommand::ViewPaper]->isChecked();
    const bool script = actions[TCommand::ViewScript]->isChecked();
    const bool inspect = actions[TCommand::ViewInspector]->isChecked();
    SetBool(ini, "MenuViewPaper.Checked", paper);
    SetBool(ini, "MenuViewBatch.Checked", script);
    SetBool(ini, "MenuViewInspect.Checked", inspect);
    // These visibility keys are derived from the view checks; Restore reads only the checks and
    // none of these.
    SetBool(ini, "PanelEditor.Visible", script);
    SetBool(ini, "RAEditor.Visible", script);
    SetBool(ini, "PanelInspect.Visible", inspect);
    SetBool(ini, "Splitter.Visible", script || inspect);
    SetBool(ini, "PanelRight.Visible", script || inspect);
}

}  // namespace qv::app
