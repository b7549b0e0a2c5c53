// The object inspector: the names of the variables and, beside them, the values of the
// selected one with kind, value, line and step.
#pragma once

#include <vector>

#include <QString>
#include <QWidget>

class QListWidget;
class QSplitter;

namespace qv {
class TDrawObject;
class TQVS;
class TRuntime;
}  // namespace qv

namespace qv::app {

class TInspector final : public QWidget {
    Q_OBJECT

public:
    explicit TInspector(QWidget* parent = nullptr);

    // The runtime whose variables are shown; null shows nothing. Refreshes the lists.
    void SetRuntime(TRuntime* runtime);

    // Refreshes the names list from the runtime's variables, keeping the selected name
    // (sorted) or position (unsorted), then fills the properties list.
    void Refresh();

    // The names list is sorted exactly while [sorted] is set.
    void SetSorted(bool sorted);
    bool Sorted() const { return m_sorted; }

    // Gives the keyboard focus to the names list.
    void FocusNames();

    // Selects the first name equal to [name] and fills the properties list; false when
    // there is none (nothing changes then).
    bool SelectByName(const QString& name);

    // The drawable objects of the selection made up to the shown step: the selected value,
    // or every value of the list when the header row is selected.
    std::vector<TDrawObject*> SelectedObjects() const;

    QListWidget* Names() const { return m_names; }
    QListWidget* Properties() const { return m_properties; }
    QSplitter* Splitter() const { return m_splitter; }

    // The user actions on the lists, also used by tests: a click (selection) of a names
    // row or a properties row, a double click, Enter and a right-click.
    void ClickName(int row);
    void ClickProperty(int row);
    void DoubleClickName(int row);
    void DoubleClickProperty(int row);
    void EnterOnName(int row);
    void EnterOnProperty(int row);
    void RightClickProperty(int row);

Q_SIGNALS:
    // [text] is to be inserted at the editor's caret; [byEnter] when the Enter key asked.
    void InsertText(const QString& text, bool byEnter);
    // The caret is to move to 1-based [line].
    void JumpToLine(int line);
    // The selection changed: the highlight on the paper is to be drawn again.
    void HighlightChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The selected list when it still exists, else null.
    TQVS* SelectedList() const;
    TQVS* ListOfRow(int row) const;
    void FillProperties();
    QString InternalName(int row) const;

    TRuntime* m_runtime = nullptr;
    QListWidget* m_names = nullptr;
    QListWidget* m_properties = nullptr;
    QSplitter* m_splitter = nullptr;
    bool m_sorted = false;
};

}  // namespace qv::app
