// The arrangement of the main window: the view toggles, the small and big paper layouts,
// and the placement kept in the settings file's "Layout" section.
#pragma once

#include <QObject>

class QMainWindow;
class QSplitter;
class QToolBar;
class QWidget;

namespace qv {
class TIniFile;
}

namespace qv::app {

class TActions;
class TEditorPanel;
class TInspector;
class TPaperView;

// The widgets the layout arranges; all must outlive it.
struct TLayoutParts {
    QMainWindow* window = nullptr;
    QSplitter* mainSplitter = nullptr;   // the paper | the right-hand panel
    QWidget* panelRight = nullptr;
    QSplitter* rightSplitter = nullptr;  // the editor panel / the inspector
    TPaperView* paper = nullptr;
    TEditorPanel* editor = nullptr;
    TInspector* inspector = nullptr;
    TActions* actions = nullptr;
    QToolBar* toolbarStats = nullptr;
    QToolBar* toolbarLookup = nullptr;
};

class TWindowLayout final : public QObject {
    Q_OBJECT

public:
    explicit TWindowLayout(TLayoutParts parts, QObject* parent = nullptr);

    // The view toggles "&Rys", "&Postup" and "&Inspektor objektů": the check items decide
    // what is shown; the right-hand panel shows while the editor or the inspector does.
    void ApplyViewChecks();

    // A tool-bar menu item: shows [bar] when [shown], else docks it at the top and hides it.
    void ShowToolbar(QToolBar* bar, bool shown);

    // Gives the right-hand panel the share [fraction] of the window's width and returns the
    // resolution that fits the sheet of [paperWidthCm] into the paper's part.
    int SetSize(double fraction, double paperWidthCm);

    // The share of the next layout of the toggle: [big] when the right-hand panel now has
    // exactly the share [small], else [small].
    double NextLayoutFraction(double small, double big) const;

    // The first start: the diagnostic tool bars docked at the top and hidden, the window
    // maximised, half of it for the right-hand panel.
    void FirstStart();

    // Restores the placement from the "Layout" section of [ini]; keys that are missing
    // leave the designed layout.
    void Restore(const TIniFile& ini);
    // Writes the placement into the "Layout" section of [ini].
    void Save(TIniFile& ini) const;

private:
    TLayoutParts m_parts;
};

}  // namespace qv::app
