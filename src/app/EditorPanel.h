// The editor panel: the caption bar "Postup", the script editor, the help line, the status
// bar and, below a splitter, the error list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;
class QSplitter;

namespace qv {
struct TEditorSettings;
}

namespace qv::app {

class TScriptEdit;

class TEditorPanel final : public QWidget {
    Q_OBJECT

public:
    // Places [statusBar] under the editor and [errorList] below the splitter.
    TEditorPanel(QWidget* statusBar, QWidget* errorList, QWidget* parent = nullptr);
    ~TEditorPanel() override;

    // The text as lines in UTF-8, one per editor line (an empty editor has one empty line).
    std::vector<std::string> Lines() const;
    // Replaces the text by [lines] without setting the modified flag; the undo history and
    // the breakpoints of the old text go.
    void SetLines(const std::vector<std::string>& lines);
    int LineCount() const;
    // True when the editor holds at most one line and that line is empty.
    bool IsOneEmptyLine() const;

    // The modified flag: set by every edit of the user, cleared by saving and loading.
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified);

    // Read-only while a script runs.
    void SetReadOnly(bool readOnly);

    // The caret, 1-based line and column.
    int CaretLine() const;
    int CaretColumn() const;
    // Puts the caret at 0-based [line] and [column], clamped to the text.
    void SetCaret(int line, int column);
    // Puts the caret at the start of 1-based [line] and scrolls it into view.
    void ShowLine(int line);
    // Inserts [text] at the caret and leaves the caret after it.
    void InsertAtCaret(const QString& text);

    // The error line (1-based, -1 none), painted in the selected-line colours.
    void SetErrorLine(int line);
    int ErrorLine() const { return m_errorLine; }
    // The line where a paused run stands (1-based, -1 none); it wins over every other mark.
    void SetPausedLine(int line);
    int PausedLine() const { return m_pausedLine; }

    // Breakpoints stay on their lines while text is inserted or deleted above them.
    bool HasBreakpoint(int line) const;
    void ToggleBreakpoint(int line);
    void ClearBreakpoints();
    // The 1-based lines holding a breakpoint, in order.
    std::vector<int> Breakpoints() const;

    // The editing commands of the menu; they act only while the editor has the focus.
    bool EditorHasFocus() const;
    void Undo();
    void Cut();
    void Copy();
    void Paste();

    // Gives the keyboard focus to the editor.
    void FocusEditor();
    // Shows or hides (and enables or disables) the editor itself, as object files need.
    void SetEditorShown(bool shown);
    bool EditorShown() const;

    // The editor's font (also the font the script is printed in).
    QFont EditorFont() const;

    // Applies the font, automatic indentation and line colours of [settings].
    void ApplySettings(const TEditorSettings& settings);

    // The one-line help under the editor (filled by the completion support later).
    QLabel* HelpLine() const { return m_helpLine; }
    // The splitter between the editor and the error list (its sizes are part of the layout).
    QSplitter* Splitter() const { return m_splitter; }
    // The editor widget itself.
    QWidget* Editor() const;

Q_SIGNALS:
    // The modified flag changed.
    void ModifiedChanged(bool modified);
    // The caret moved to 1-based [line] and [column].
    void CaretMoved(int line, int column);
    // The user changed the text (not the program).
    void TextEdited();

private:
    void OnTextChanged();
    void RefreshLineColours();

    TScriptEdit* m_edit = nullptr;
    QLabel* m_helpLine = nullptr;
    QSplitter* m_splitter = nullptr;
    QWidget* m_editorArea = nullptr;
    bool m_modified = false;
    bool m_programmatic = false;
    int m_errorLine = -1;
    int m_pausedLine = -1;
};

}  // namespace qv::app
