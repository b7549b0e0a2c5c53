// The help menu: the manual's window (its contents, search, back and forward), F1 on the
// name of a built-in, the example tasks opened as new tasks, and a missing manual.
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include "AppFixture.h"
#include "AppTests.h"
#include "app/EditorPanel.h"
#include "app/FileCommands.h"
#include "app/HelpBrowser.h"
#include "app/HelpMenu.h"
#include "core/TextFile.h"

namespace qv::app::test {
namespace {

// Fixed captions for the help window, so the browser tests do not depend on a language's messages.
constexpr THelpTexts Words{"Help", "Contents", "Search", "Words", "Nothing", "Back", "Forward", "Home"};

// Builds a minimal HTML page whose title and heading are title and whose only paragraph is text.
QByteArray Page(const char* title, const char* text) {
    return QByteArray("<html><head><title>") + title + "</title></head><body><h1>" + title + "</h1><p>" + text +
           "</p></body></html>";
}

// A manual of four pages in [folder]/docs/LANGUAGE: the index, a chapter, and the
// reference pages of "bod" and "kruz".
void WriteManual(const TTaskFolder& folder, const QString& language) {
    // mkpath makes docs/LANGUAGE and its ref subfolder in one step, so the pages can then be
    // written.
    QDir(folder.dir.path()).mkpath(QStringLiteral("docs/") + language + QStringLiteral("/ref"));
    const QString at = QStringLiteral("docs/") + language + QLatin1Char('/');
    // Each contents line is a level, a tab, a page path, a tab and a caption. The level-1 entries
    // follow the level-0 "Reference" entry.
    folder.Write(at + QStringLiteral("contents.txt"),
                 "0\tindex.html\tManual\n0\tstart.html\tGetting started\n0\tref/index.html\tReference\n"
                 "1\tref/bod.html\tbod\n1\tref/kruz.html\tkruz\n");
    folder.Write(at + QStringLiteral("index.html"), Page("Manual", "The pages of the manual."));
    // The chapter contains "kružnice" twice, once capitalised, and the search test relies on that.
    folder.Write(at + QStringLiteral("start.html"), Page("Getting started", "Kružnice a bod, kružnice."));
    folder.Write(at + QStringLiteral("ref/index.html"), Page("Reference", "Every built-in."));
    folder.Write(at + QStringLiteral("ref/bod.html"), Page("bod", "Makes a point."));
    folder.Write(at + QStringLiteral("ref/kruz.html"), Page("kruz", "Makes a Kružnice in a plane."));
}

// Only a direct child named HelpBrowser counts, and nullptr means the window has made no help
// browser.
THelpBrowser* BrowserOf(QWidget& window) {
    return window.findChild<THelpBrowser*>(QStringLiteral("HelpBrowser"), Qt::FindDirectChildrenOnly);
}

}  // namespace

class THelpTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void TheWordAtTheCaretNamesTheCall() {
        struct Case {
            const char* line;
            int column;  // 0-based, where the caret stands
            const char* word;
        };
        const Case cases[] = {
            {"  A = bod(1, 2, 3);", 7, "bod"},      // inside the name
            {"  A = bod(1, 2, 3);", 9, "bod"},      // right before "("
            {"  A = bod(1, 2, 3);", 10, "bod"},     // inside the brackets, before a number
            {"  A = bod (1, 2, 3);", 11, "bod"},    // a blank before the bracket
            {"  p = primka(A, B);", 2, ""},         // a one-letter variable
            {"  X = p(alfa, q);", 6, "p"},          // the one-letter built-in, called
            {"  k = kruz(ro, S, 3);", 13, "ro"},    // an argument's name: no built-in, no harm
            {"  k = kruz(ro, S, 3);", 14, ""},      // after a comma: no name
        };
        TWindowFixture f;
        for (const Case& c : cases) {
            f.window->Editor().SetLines({"hlavni() {", c.line, "}"});
            f.window->Editor().SetCaret(1, c.column);
            QVERIFY2(WordAtCaret(f.window->Editor()) == QString::fromLatin1(c.word), c.line);
        }
    }

    // The manual is written into a temporary folder, which then becomes the data folder. OpenHelp
    // with "kruz" shows the browser on that built-in's reference page.
    void HelpOnABuiltinOpensItsPage() {
        TWindowFixture f;
        TTaskFolder folder;
        WriteManual(folder, QStringLiteral("cs"));
        f.program.dataFolder = folder.dir.path().toStdString() + "/";
        OpenHelp(f.window.get(), f.program, f.dialogs, QStringLiteral("kruz"));
        THelpBrowser* browser = BrowserOf(*f.window);
        QVERIFY(browser);
        QVERIFY(browser->isVisible());
        QCOMPARE(browser->CurrentPage(), QStringLiteral("ref/kruz.html"));
        // A word without a page keeps the page; the window is made once.
        OpenHelp(f.window.get(), f.program, f.dialogs, QStringLiteral("neznama"));
        QCOMPARE(browser->CurrentPage(), QStringLiteral("ref/kruz.html"));
        OpenHelp(f.window.get(), f.program, f.dialogs, QStringLiteral("bod"));
        QCOMPARE(browser->CurrentPage(), QStringLiteral("ref/bod.html"));
        QCOMPARE(f.window->findChildren<THelpBrowser*>().size(), 1);
        // The contents follow the page.
        const QTreeWidget* contents = browser->findChild<QTreeWidget*>(QStringLiteral("HelpContents"));
        QCOMPARE(contents->currentItem()->text(0), QStringLiteral("bod"));
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void AnEnglishUserReadsTheEnglishManual() {
        TWindowFixture f;
        TTaskFolder folder;
        WriteManual(folder, QStringLiteral("cs"));
        WriteManual(folder, QStringLiteral("en"));
        // Languages are loaded from the real data folder, so the switch to English happens before
        // dataFolder is pointed at the temporary manual.
        f.program.LoadLanguages(f.program.dataFolder, f.program.languages.FindByName("en"));
        QVERIFY(f.program.language != 0);
        f.program.dataFolder = folder.dir.path().toStdString() + "/";
        // The English script name of "bod" leads to its page.
        OpenHelp(f.window.get(), f.program, f.dialogs, QStringLiteral("point"));
        THelpBrowser* browser = BrowserOf(*f.window);
        QCOMPARE(browser->CurrentPage(), QStringLiteral("ref/bod.html"));
        // The page shown is read from the English manual's folder.
        QVERIFY(browser->findChild<QTextBrowser*>()->source().toLocalFile().contains(QStringLiteral("/docs/en/")));
    }

    // The browser is built directly on the folder, with no main window. A page matches only when
    // it contains every search word, compared without accents or case, and a search leaves the
    // browser on a found page with the matches marked.
    void SearchFindsPagesWithEveryWordWhateverTheAccents() {
        TTaskFolder folder;
        WriteManual(folder, QStringLiteral("cs"));
        THelpBrowser browser(folder.Path(QStringLiteral("docs/cs/")), Words, nullptr);
        browser.ShowPage(QStringLiteral("index.html"));
        // The chapter says "kružnice" twice, the page of kruz once.
        QCOMPARE(browser.Search(QStringLiteral("kruznice")),
                 (QStringList{QStringLiteral("start.html"), QStringLiteral("ref/kruz.html")}));
        QCOMPARE(browser.Search(QStringLiteral("KRUŽNICE plane")), QStringList{QStringLiteral("ref/kruz.html")});
        QCOMPARE(browser.CurrentPage(), QStringLiteral("ref/kruz.html"));
        QVERIFY(!browser.findChild<QTextBrowser*>()->extraSelections().isEmpty());
        QVERIFY(browser.Search(QStringLiteral("kruz nowhere")).isEmpty());
        // Folding lowercases the text and drops the accents.
        QCOMPARE(FoldForSearch(QStringLiteral("Příčka Žluťoučká")), QStringLiteral("pricka zlutoucka"));
    }

    // Back and forward use the QTextBrowser's own history, and CurrentPage follows it.
    void BackAndForwardWalkTheVisitedPages() {
        TTaskFolder folder;
        WriteManual(folder, QStringLiteral("cs"));
        THelpBrowser browser(folder.Path(QStringLiteral("docs/cs/")), Words, nullptr);
        QVERIFY(browser.HasPage(QStringLiteral("ref/bod.html")));
        QVERIFY(!browser.HasPage(QStringLiteral("ref/none.html")));
        browser.ShowPage(QStringLiteral("index.html"));
        browser.ShowPage(QStringLiteral("ref/bod.html"));
        auto* view = browser.findChild<QTextBrowser*>();
        QVERIFY(view->isBackwardAvailable());
        view->backward();
        QCOMPARE(browser.CurrentPage(), QStringLiteral("index.html"));
        view->forward();
        QCOMPARE(browser.CurrentPage(), QStringLiteral("ref/bod.html"));
    }

    // With no manual in the data folder, OpenHelp reports one error naming docs/cs/index.html. The
    // error starts with the CannotOpenFile text up to its first '%', and no browser is made.
    void AMissingManualIsReportedByItsPath() {
        TWindowFixture f;
        TTaskFolder folder;
        f.program.dataFolder = folder.dir.path().toStdString() + "/";
        OpenHelp(f.window.get(), f.program, f.dialogs);
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors.front().contains(folder.Path(QStringLiteral("docs/cs/index.html"))));
        QVERIFY(f.dialogs.errors.front().startsWith(
            f.Message(TMsg::CannotOpenFile).left(f.Message(TMsg::CannotOpenFile).indexOf(QLatin1Char('%')))));
        QVERIFY(!BrowserOf(*f.window));
    }

    void AnExampleOpensAsANewTask() {
        TWindowFixture f;
        // The menu lists every example of the data folder.
        const QDir examples(QString::fromStdString(f.program.dataFolder) + QStringLiteral("examples"));
        const QStringList tasks = examples.entryList({QStringLiteral("*.qv")}, QDir::Files);
        QVERIFY(!tasks.isEmpty());
        auto* menu = f.window->menuBar()->findChild<QMenu*>(QStringLiteral("MenuHelpExamples"));
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), tasks.size());

        const QString path = examples.filePath(tasks.front());
        // The example's bytes are read before the action runs, to show afterwards that the action
        // leaves the file unchanged.
        const QByteArray before = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        menu->actions().front()->trigger();
        QCOMPARE(f.window->Files().FileName(), f.Message(TMsg::NewFile));
        QCOMPARE(f.window->Editor().Lines(), ReadTextFile(path.toStdString())->lines);
        QVERIFY(!f.window->Editor().IsModified());
        QCOMPARE(f.window->Editor().CaretLine(), 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
};

int RunHelpTests(int argc, char** argv) {
    THelpTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace qv::app::test

#include "HelpTest.moc"
