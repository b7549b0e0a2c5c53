// The help menu.
#include "app/HelpMenu.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "app/Dialogs.h"
#include "app/EditorPanel.h"
#include "app/HelpBrowser.h"
#include "app/Icons.h"
#include "script/MessageIds.h"
#include "script/ProgramData.h"

namespace qv::app {
namespace {

// The words of the help window, the examples menu and the about box.
struct TWords {
    THelpTexts browser;
    // The "&" marks the submenu's access key.
    const char* examples;
    const char* about;
};

// ORDER THelpTexts: title, contents, search, searchHint, nothingFound, back, forward, home.
constexpr TWords Czech{{"Nápověda – QV", "Obsah", "Hledání", "Hledaná slova, Enter", "Nic nenalezeno", "Zpět",
                        "Vpřed", "Obsah příručky"},
                       "&Příklady", "O programu"};
constexpr TWords English{{"Help – QV", "Contents", "Search", "Words to find, Enter", "Nothing found", "Back",
                          "Forward", "Manual contents"},
                         "&Examples", "About"};

// The manual's folder of the user's language, Czech when the manual lacks that language.
QString ManualFolder(const TProgramData& program) {
    const QString docs = QString::fromStdString(program.dataFolder) + QStringLiteral("docs/");
    if (program.language != 0) {
        const QString own = docs + QString::fromStdString(program.languages.Name(program.language)) + QLatin1Char('/');
        if (QFileInfo(own + QStringLiteral("index.html")).isFile()) return own;
    }
    return docs + QStringLiteral("cs/");
}

// Only a folder ending in "/cs/" gets the Czech words, so the window speaks its manual's language.
const TWords& WordsFor(const QString& manualFolder) {
    return manualFolder.endsWith(QLatin1String("/cs/")) ? Czech : English;
}

const TWords& WordsFor(const TProgramData& program) { return WordsFor(ManualFolder(program)); }

// Only ASCII letters and digits count, plus "_" and "?"; an accented letter ends a name.
bool IsNameCharacter(QChar c) {
    return (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('_') || c == QLatin1Char('?');
}

// What the menu shows of an example: the first line of its opening comment up to its
// first full stop or colon, else the file's name.
QString ExampleCaption(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QString first = QString::fromUtf8(file.readLine()).trimmed();
        if (first.startsWith(QLatin1String("//"))) {
            first = first.mid(2).trimmed();
            const qsizetype stop = first.indexOf(QRegularExpression(QStringLiteral("[.:]")));
            if (stop > 0) first.truncate(stop);
            if (!first.isEmpty()) return first;
        }
    }
    return QFileInfo(path).completeBaseName();
}

}  // namespace

// A missing index.html is reported and no window opens. A direct child of [parent] with the
// browser's object name is reused, so repeated calls share one window.
void OpenHelp(QWidget* parent, const TProgramData& program, TUserDialogs& dialogs, const QString& word) {
    const QString folder = ManualFolder(program);
    const QString index = folder + QStringLiteral("index.html");
    if (!QFileInfo(index).isFile()) {
        dialogs.ErrorBox(parent, QString::fromStdString(program.messages.Format(
                                     TMsg::CannotOpenFile, {index.toStdString(), std::strerror(ENOENT)})));
        return;
    }
    auto* browser = parent->findChild<THelpBrowser*>(QStringLiteral("HelpBrowser"), Qt::FindDirectChildrenOnly);
    if (!browser) browser = new THelpBrowser(folder, WordsFor(folder).browser, parent);

    QString page;
    if (!word.isEmpty()) {
        // A built-in's page is named by its Czech name; the user may write it in the script
        // language they chose.
        const std::string canonical = program.languages.TranslateFunction(program.language, word.toStdString());
        // The translated name is tried first, then the word as written.
        for (const QString& name : {QString::fromStdString(canonical), word}) {
            const QString candidate = QStringLiteral("ref/") + name + QStringLiteral(".html");
            if (browser->HasPage(candidate)) {
                page = candidate;
                break;
            }
        }
    }
    // With no page for the word, an open window keeps its page and a new one starts at the index.
    if (page.isEmpty() && browser->CurrentPage().isEmpty()) page = QStringLiteral("index.html");
    if (!page.isEmpty()) browser->ShowPage(page);
    browser->show();
    browser->raise();
    browser->activateWindow();
}

// CaretLine and CaretColumn are read as 1-based. A line outside the text gives an empty result,
// and the column is clamped to the line's end. For "bod(|1, 2, 3)" the caret's word is "1", which
// starts with a digit; stepping back over "(" reaches "bod".
QString WordAtCaret(const TEditorPanel& editor) {
    const std::vector<std::string> lines = editor.Lines();
    const int line = editor.CaretLine() - 1;
    if (line < 0 || line >= static_cast<int>(lines.size())) return {};
    const QString text = QString::fromStdString(lines[static_cast<std::size_t>(line)]);
    const qsizetype caret = std::min<qsizetype>(editor.CaretColumn() - 1, text.size());
    auto wordAround = [&text](qsizetype at, qsizetype& start, qsizetype& end) {
        start = end = at;
        while (start > 0 && IsNameCharacter(text[start - 1])) --start;
        while (end < text.size() && IsNameCharacter(text[end])) ++end;
        return text.mid(start, end - start);
    };
    qsizetype start = 0;
    qsizetype end = 0;
    QString word = wordAround(caret, start, end);
    if (word.isEmpty() || word.front().isDigit()) {
        // Inside the brackets of a call, as in "bod(|1, 2, 3)": the name before them.
        qsizetype before = caret;
        while (before > 0 && IsNameCharacter(text[before - 1])) --before;
        while (before > 0 && (text[before - 1] == QLatin1Char('(') || text[before - 1] == QLatin1Char(' '))) --before;
        word = wordAround(before, start, end);
    }
    // A one-letter name is a built-in ("p", "v", "m") only where it is called; elsewhere it
    // is most likely a variable.
    qsizetype next = end;
    while (next < text.size() && text[next] == QLatin1Char(' ')) ++next;
    const bool called = next < text.size() && text[next] == QLatin1Char('(');
    // "p(1)" gives "p", while "p = 3" gives an empty string.
    return word.size() > 1 || called ? word : QString();
}

// Lists the ".qv" files of the examples folder by name and adds no submenu when there are none.
// Each action captures its path and [open] by value.
void AddExamplesMenu(QMenu* menu, QAction* before, const TProgramData& program,
                     std::function<void(const QString&)> open) {
    const QDir folder(QString::fromStdString(program.dataFolder) + QStringLiteral("examples"));
    const QStringList tasks = folder.entryList({QStringLiteral("*.qv")}, QDir::Files, QDir::Name);
    if (tasks.isEmpty()) return;
    auto* examples = new QMenu(QString::fromUtf8(WordsFor(program).examples), menu);
    examples->setObjectName(QStringLiteral("MenuHelpExamples"));
    for (const QString& task : tasks) {
        const QString path = folder.filePath(task);
        QAction* item = examples->addAction(ExampleCaption(path));
        item->setToolTip(task);
        // With [menu] as the context, the connection ends when the menu is destroyed.
        QObject::connect(item, &QAction::triggered, menu, [open, path] { open(path); });
    }
    menu->insertMenu(before, examples);
}

// The dialog lives on the stack and runs modally, and its labels go with it. " – " splits the
// title, so "A – B" gives "A" and "B"; dash + 3 skips the separator. Without a separator the whole
// title goes on the first line.
void ShowAboutBox(QWidget* parent, const TProgramData& program, const std::string& version) {
    QDialog box(parent);
    box.setWindowTitle(QString::fromUtf8(WordsFor(program).about));
    // The product name in two large lines: the short name, then what it is.
    const QString title = QString::fromStdString(program.messages.Text(TMsg::Title));
    const qsizetype dash = title.indexOf(QStringLiteral(" – "));
    const QString first = dash > 0 ? title.left(dash) : title;
    const QString second = dash > 0 ? title.mid(dash + 3) : QString();

    auto* icon = new QLabel(&box);
    icon->setPixmap(ProgramIcon().pixmap(64, 64));
    auto* name = new QLabel(first, &box);
    QFont big = name->font();
    // The name is drawn at 2.4 times, and the subtitle at 1.5 times, the label's default point
    // size.
    big.setPointSizeF(big.pointSizeF() * 2.4);
    big.setBold(true);
    name->setFont(big);
    auto* subtitle = new QLabel(second, &box);
    QFont medium = subtitle->font();
    medium.setPointSizeF(medium.pointSizeF() * 1.5);
    subtitle->setFont(medium);
    auto* versionLine = new QLabel(QString::fromStdString(program.messages.Text(TMsg::Version) + " " + version), &box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(subtitle);
    text->addSpacing(12);
    text->addWidget(versionLine);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addSpacing(16);
    row->addLayout(text, 1);
    auto* layout = new QVBoxLayout(&box);
    layout->addLayout(row);
    layout->addWidget(buttons);
    box.exec();
}

}  // namespace qv::app
