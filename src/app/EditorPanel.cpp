// The editor panel around QScintilla: text as lines, the modified flag, caret, breakpoints
// and the error and paused lines.
#include "app/EditorPanel.h"

#include <QFontDatabase>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

// QScintilla's headers use Qt's keyword macros, which this program switches off because a
// field of the script's objects is called "slots".
#define slots Q_SLOTS
// Both keyword macros are undefined again straight after the QScintilla include, so the rest of
// this file still compiles with Qt's keywords switched off.
#define signals Q_SIGNALS
#include <Qsci/qsciscintilla.h>
#undef slots
#undef signals

#include "core/Settings.h"

namespace qv::app {

// The editor control. The colouring lexer and the completion popup attach here later.
class TScriptEdit final : public QsciScintilla {
public:
    using QsciScintilla::QsciScintilla;
};

namespace {

// Marker numbers. A line's background is that of its highest-numbered background marker,
// so the paused line wins over a breakpoint, and a breakpoint over the error line.
constexpr int BreakpointSymbol = 0;
constexpr int ErrorBack = 1;
constexpr int BreakpointBack = 2;
constexpr int PausedBack = 3;
// Indicators that give the marked lines their text colour.
constexpr int ErrorText = 8;
constexpr int BreakpointText = 9;
constexpr int PausedText = 10;
// The constructor gives margins 0 and 2 zero width, so this is the only visible margin. Its marker
// mask admits only BreakpointSymbol, so the background markers colour lines but never draw a
// symbol here.
constexpr int SymbolMargin = 1;

// One Scintilla message with its two plain arguments.
long Sci(const QsciScintilla* edit, unsigned int message, unsigned long wParam = 0, long lParam = 0) {
    // SendScintilla is not const, so const methods such as CaretColumn cast the const away. They
    // send only query messages through it.
    return const_cast<QsciScintilla*>(edit)->SendScintilla(message, wParam, lParam);
}

QColor ToQColor(const TColour& colour) { return QColor(colour.Red(), colour.Green(), colour.Blue()); }

// Falls back to the system's fixed-width font when the configured family is not installed, and to
// 10 points when the size is zero or negative. For example, FontSize -3 gives 10.
QFont FontOf(const TEditorSettings& settings) {
    const QString family = QString::fromStdString(settings.Font);
    QFont font = QFontDatabase::families().contains(family) ? QFont(family)
                                                             : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(settings.FontSize > 0 ? settings.FontSize : 10);
    return font;
}

// A caption bar like those of the panels: bold text on the window's darker shade.
QLabel* CaptionBar(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Mid);
    label->setForegroundRole(QPalette::BrightText);
    label->setContentsMargins(6, 2, 6, 2);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

// The widgets are built first and the three signal connections made last. The margin click, the
// caret move and the text change all reach this panel only through those connections.
TEditorPanel::TEditorPanel(QWidget* statusBar, QWidget* errorList, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PanelEditor"));
    m_edit = new TScriptEdit(this);
    m_edit->setObjectName(QStringLiteral("RAEditor"));
    m_edit->setUtf8(true);
    m_edit->setEolMode(QsciScintilla::EolUnix);
    m_edit->setIndentationsUseTabs(false);  // Tab inserts spaces: a tab in an expression is an error
    m_edit->setTabWidth(2);
    m_edit->setMarginWidth(0, 0);
    // With the other margins set to zero width, the editor shows no line numbers and no fold
    // column.
    m_edit->setMarginWidth(2, 0);
    m_edit->setMarginType(SymbolMargin, QsciScintilla::SymbolMargin);
    m_edit->setMarginWidth(SymbolMargin, 14);
    // A sensitive margin emits marginClicked, which the connection at the end of the constructor
    // turns into ToggleBreakpoint.
    m_edit->setMarginSensitivity(SymbolMargin, true);
    m_edit->setMarginMarkerMask(SymbolMargin, 1 << BreakpointSymbol);
    m_edit->markerDefine(QsciScintilla::Circle, BreakpointSymbol);
    m_edit->markerDefine(QsciScintilla::Background, ErrorBack);
    m_edit->markerDefine(QsciScintilla::Background, BreakpointBack);
    m_edit->markerDefine(QsciScintilla::Background, PausedBack);
    for (int indicator : {ErrorText, BreakpointText, PausedText})
        m_edit->indicatorDefine(QsciScintilla::TextColorIndicator, indicator);
    // Pasted line ends are converted to the Unix mode set above, so Lines, which splits on '\n',
    // sees one editor line per pasted line.
    Sci(m_edit, QsciScintillaBase::SCI_SETPASTECONVERTENDINGS, 1);
    // The horizontal scroll bar follows the longest line instead of a fixed width.
    Sci(m_edit, QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
    Sci(m_edit, QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);

    m_helpLine = new QLabel(this);
    m_helpLine->setObjectName(QStringLiteral("LabelHelper"));
    m_helpLine->setTextFormat(Qt::RichText);
    // Without auto-fill, the pale Window colour set below would not be painted behind the label.
    m_helpLine->setAutoFillBackground(true);
    QPalette pale = m_helpLine->palette();
    pale.setColor(QPalette::Window, QColor(255, 255, 225));
    pale.setColor(QPalette::WindowText, Qt::black);
    m_helpLine->setPalette(pale);
    m_helpLine->setContentsMargins(4, 1, 4, 1);
    // One text line plus a little room for the vertical margins, so the help line keeps its height
    // while its text is empty.
    m_helpLine->setMinimumHeight(m_helpLine->fontMetrics().height() + 4);

    m_editorArea = new QWidget(this);
    auto* areaLayout = new QVBoxLayout(m_editorArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->setSpacing(0);
    areaLayout->addWidget(m_edit, 1);
    areaLayout->addWidget(m_helpLine);
    // The status bar is reparented into the editor area and sits under the help line.
    areaLayout->addWidget(statusBar);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("SplitterErrors"));
    m_splitter->addWidget(m_editorArea);
    m_splitter->addWidget(errorList);
    // Extra height is shared 4 to 1, so the editor area grows four times as fast as the error
    // list.
    m_splitter->setStretchFactor(0, 4);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CaptionBar(QStringLiteral("Postup"), this));
    layout->addWidget(m_splitter, 1);

    connect(m_edit, &QsciScintilla::textChanged, this, &TEditorPanel::OnTextChanged);
    connect(m_edit, &QsciScintilla::cursorPositionChanged, this,
            [this] { Q_EMIT CaretMoved(CaretLine(), CaretColumn()); });
    connect(m_edit, &QsciScintilla::marginClicked, this,
            [this](int, int line, Qt::KeyboardModifiers) { ToggleBreakpoint(line + 1); });
}

TEditorPanel::~TEditorPanel() = default;

QWidget* TEditorPanel::Editor() const { return m_edit; }

// Splits on '\n' and drops one trailing '\r' per line. "a\nb\n" gives {"a", "b", ""}, and an empty
// editor gives {""}.
std::vector<std::string> TEditorPanel::Lines() const {
    const std::string text = m_edit->text().toStdString();
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Joins with '\n' and adds no final newline, so {"a", "b", ""} becomes "a\nb\n" and
// SetLines(Lines()) leaves the text unchanged.
void TEditorPanel::SetLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += '\n';
        text += lines[i];
    }
    // While this is set, OnTextChanged neither sets the modified flag nor emits TextEdited for the
    // text set below.
    m_programmatic = true;
    const bool wasReadOnly = m_edit->isReadOnly();
    // Scintilla refuses text changes on a read-only document, so read-only is lifted around
    // setText and then restored.
    m_edit->setReadOnly(false);
    // This removes every marker: breakpoints, the error line and the paused line alike.
    m_edit->markerDeleteAll();
    m_edit->setText(QString::fromStdString(text));
    m_edit->setReadOnly(wasReadOnly);
    // Emptying the undo buffer stops Undo from bringing back the text that was replaced.
    Sci(m_edit, QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    m_programmatic = false;
    // The paused marker went with markerDeleteAll, so the stored line is reset to match it.
    m_errorLine = m_pausedLine = -1;
    RefreshLineColours();
    SetModified(false);
}

int TEditorPanel::LineCount() const { return m_edit->lines(); }

bool TEditorPanel::IsOneEmptyLine() const { return m_edit->lines() <= 1 && m_edit->text().isEmpty(); }

void TEditorPanel::SetModified(bool modified) {
    // QScintilla's own flag is only ever cleared here. The signal fires only on a real change, so
    // repeated calls emit nothing.
    if (!modified) m_edit->setModified(false);
    if (m_modified == modified) return;
    m_modified = modified;
    Q_EMIT ModifiedChanged(modified);
}

void TEditorPanel::SetReadOnly(bool readOnly) { m_edit->setReadOnly(readOnly); }

int TEditorPanel::CaretLine() const {
    int line = 0, index = 0;
    m_edit->getCursorPosition(&line, &index);
    return line + 1;
}

// Scintilla positions count bytes. On the line "čas" with the caret after "č", the position is
// start + 2, one character is counted, and 2 is returned.
int TEditorPanel::CaretColumn() const {
    // Characters, not bytes, from the start of the line.
    const long position = Sci(m_edit, QsciScintillaBase::SCI_GETCURRENTPOS);
    const long line = Sci(m_edit, QsciScintillaBase::SCI_LINEFROMPOSITION, position);
    const long start = Sci(m_edit, QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    return static_cast<int>(Sci(m_edit, QsciScintillaBase::SCI_COUNTCHARACTERS, start, position)) + 1;
}

void TEditorPanel::SetCaret(int line, int column) {
    // An empty editor still has one line, so the clamp range is never empty.
    line = std::clamp(line, 0, std::max(m_edit->lines() - 1, 0));
    const long start = Sci(m_edit, QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long end = Sci(m_edit, QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
    // A column past the document end makes POSITIONRELATIVE return 0; a column past the line end
    // gives a position beyond end. Either way the next line falls back to the line's end, or to
    // its start for column 0.
    long position = Sci(m_edit, QsciScintillaBase::SCI_POSITIONRELATIVE, start, std::max(column, 0));
    if (position <= 0 || position > end) position = column > 0 ? end : start;
    Sci(m_edit, QsciScintillaBase::SCI_GOTOPOS, position);
}

void TEditorPanel::ShowLine(int line) {
    // Lines below 1 are ignored. The line is converted to the 0-based line SetCaret takes.
    if (line < 1) return;
    SetCaret(line - 1, 0);
    m_edit->ensureLineVisible(line - 1);
}

void TEditorPanel::InsertAtCaret(const QString& text) {
    // Nothing is inserted while a script runs (read-only) or while SetEditorShown has hidden and
    // disabled the editor.
    if (m_edit->isReadOnly() || !m_edit->isEnabled()) return;
    int line = 0, index = 0;
    m_edit->getCursorPosition(&line, &index);
    m_edit->insert(text);
    const long position = Sci(m_edit, QsciScintillaBase::SCI_GETCURRENTPOS);
    // insert() leaves the caret before the new text. The caret then moves by the UTF-8 byte
    // length, so inserting "č" moves it 2 positions.
    Sci(m_edit, QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(position + text.toUtf8().size()));
}

void TEditorPanel::SetErrorLine(int line) {
    // Out-of-range lines count as "none". The early return below keeps repeated calls from
    // repainting.
    if (line < 1 || line > m_edit->lines()) line = -1;
    if (line == m_errorLine) return;
    // There is at most one error line, so every ErrorBack marker is removed before the new one is
    // added.
    m_edit->markerDeleteAll(ErrorBack);
    m_errorLine = line;
    if (line > 0) m_edit->markerAdd(line - 1, ErrorBack);
    RefreshLineColours();
}

void TEditorPanel::SetPausedLine(int line) {
    // Works like SetErrorLine, but with the paused marker.
    if (line < 1 || line > m_edit->lines()) line = -1;
    if (line == m_pausedLine) return;
    m_edit->markerDeleteAll(PausedBack);
    m_pausedLine = line;
    if (line > 0) m_edit->markerAdd(line - 1, PausedBack);
    RefreshLineColours();
}

bool TEditorPanel::HasBreakpoint(int line) const {
    if (line < 1 || line > m_edit->lines()) return false;
    // markersAtLine returns a bit mask of marker numbers. Only the symbol marker is tested, since
    // ToggleBreakpoint keeps the background marker paired with it.
    return (m_edit->markersAtLine(line - 1) & (1u << BreakpointSymbol)) != 0;
}

void TEditorPanel::ToggleBreakpoint(int line) {
    if (line < 1 || line > m_edit->lines()) return;
    // The symbol and background markers are always added and removed together, so a breakpoint's
    // dot and its line colour never part.
    if (HasBreakpoint(line)) {
        m_edit->markerDelete(line - 1, BreakpointSymbol);
        m_edit->markerDelete(line - 1, BreakpointBack);
    } else {
        m_edit->markerAdd(line - 1, BreakpointSymbol);
        m_edit->markerAdd(line - 1, BreakpointBack);
    }
    RefreshLineColours();
}

void TEditorPanel::ClearBreakpoints() {
    m_edit->markerDeleteAll(BreakpointSymbol);
    m_edit->markerDeleteAll(BreakpointBack);
    RefreshLineColours();
}

std::vector<int> TEditorPanel::Breakpoints() const {
    std::vector<int> lines;
    // markerFindNext returns -1 when no later line holds the marker, which ends the loop. Each
    // search starts one line past the last match.
    for (int line = m_edit->markerFindNext(0, 1u << BreakpointSymbol); line >= 0;
         line = m_edit->markerFindNext(line + 1, 1u << BreakpointSymbol))
        lines.push_back(line + 1);
    return lines;
}

QFont TEditorPanel::EditorFont() const { return m_edit->font(); }

bool TEditorPanel::EditorHasFocus() const { return m_edit->hasFocus(); }
void TEditorPanel::Undo() { m_edit->undo(); }
void TEditorPanel::Cut() { m_edit->cut(); }
void TEditorPanel::Copy() { m_edit->copy(); }
void TEditorPanel::Paste() { m_edit->paste(); }

void TEditorPanel::FocusEditor() {
    if (m_edit->isVisible() && m_edit->isEnabled()) m_edit->setFocus(Qt::OtherFocusReason);
}

void TEditorPanel::SetEditorShown(bool shown) {
    m_edit->setVisible(shown);
    m_edit->setEnabled(shown);
}

// Enabled state is read rather than visibility, because isVisible is also false whenever the panel
// or the window is hidden.
bool TEditorPanel::EditorShown() const { return m_edit->isEnabled(); }

void TEditorPanel::ApplySettings(const TEditorSettings& settings) {
    m_edit->setFont(FontOf(settings));
    m_edit->setAutoIndent(settings.AutoIndent);
    // The error and paused lines share the selected-line colours, and the breakpoint dot is drawn
    // in the breakpoint line colour.
    m_edit->setMarkerBackgroundColor(ToQColor(settings.ColorSelectedLineBack), ErrorBack);
    m_edit->setMarkerBackgroundColor(ToQColor(settings.ColorBreakPointLineBack), BreakpointBack);
    m_edit->setMarkerBackgroundColor(ToQColor(settings.ColorSelectedLineBack), PausedBack);
    m_edit->setMarkerForegroundColor(ToQColor(settings.ColorBreakPointLineBack), BreakpointSymbol);
    m_edit->setMarkerBackgroundColor(ToQColor(settings.ColorBreakPointLineBack), BreakpointSymbol);
    m_edit->setIndicatorForegroundColor(ToQColor(settings.ColorSelectedLine), ErrorText);
    m_edit->setIndicatorForegroundColor(ToQColor(settings.ColorBreakPointLine), BreakpointText);
    m_edit->setIndicatorForegroundColor(ToQColor(settings.ColorSelectedLine), PausedText);
}

// This runs for the program's setText as well as for the user's edits, so the error mark is
// cleared in both cases.
void TEditorPanel::OnTextChanged() {
    // Any change of the text makes the error mark meaningless.
    SetErrorLine(-1);
    // SetErrorLine repaints only when the error line changes. This call also repaints when there
    // was none, so text typed on a marked line gets its colour and the indicators follow shifted
    // lines.
    RefreshLineColours();
    if (m_programmatic) return;
    SetModified(true);
    Q_EMIT TextEdited();
}

void TEditorPanel::RefreshLineColours() {
    // One text colour per marked line, chosen as the background markers choose theirs.
    const int lastLine = std::max(m_edit->lines() - 1, 0);
    // The last line has no line end, so its length reaches the very end of the text.
    const int lastIndex = m_edit->lineLength(lastLine);
    for (int indicator : {ErrorText, BreakpointText, PausedText})
        m_edit->clearIndicatorRange(0, 0, lastLine, std::max(lastIndex, 0), indicator);
    auto paint = [this](int line, int indicator) {
        m_edit->fillIndicatorRange(line - 1, 0, line - 1, std::max(m_edit->lineLength(line - 1), 0), indicator);
    };
    for (int line : Breakpoints())
        if (line != m_pausedLine) paint(line, BreakpointText);
    if (m_errorLine > 0 && m_errorLine != m_pausedLine && !HasBreakpoint(m_errorLine)) paint(m_errorLine, ErrorText);
    if (m_pausedLine > 0) paint(m_pausedLine, PausedText);
}

}  // namespace qv::app
