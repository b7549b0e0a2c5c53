// The object inspector: the rows of each kind, insertion into the script, the jump to the
// making line, sorting, and the highlight of the selection on the paper.
#include <QListWidget>
#include <QTest>

#include "AppFixture.h"
#include "AppTests.h"
#include "app/Actions.h"
#include "app/EditorPanel.h"
#include "app/FileCommands.h"
#include "app/Inspector.h"
#include "app/InspectorRows.h"
#include "app/PaperView.h"
#include "app/RunControls.h"
#include "app/Session.h"
#include "script/MessageIds.h"
#include "script/Runtime.h"

namespace qv::app::test {
namespace {

// Opens [task] in a fresh folder and runs it.
void OpenAndRun(TWindowFixture& f, TTaskFolder& folder, const char* task) {
    // QVERIFY returns only from this helper on failure, so the calling test goes on and fails at
    // its own later checks.
    const QString name = QString::fromLatin1(task);
    QVERIFY(f.window->Files().OpenByName(folder.Write(name, TaskText(name))));
    f.window->Run().Run(TRunSource::RunItem);
}

// The text of editor line [line] (1-based).
QString EditorLine(const TMainWindow& window, int line) {
    return QString::fromStdString(window.Editor().Lines().at(static_cast<std::size_t>(line - 1)));
}

}  // namespace

// Each slot builds its own window fixture and task folder, so no selection, caret or sort setting
// carries from one test to the next.
class TInspectorTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void EachKindHasItsRow() {
        TWindowFixture f;
        TTaskFolder folder;
        OpenAndRun(f, folder, "kinds.qv");
        QVERIFY(SelectName(*f.window, QStringLiteral("a")));
        QStringList rows = InspectorRows(*f.window);
        // For the list "a" the header is row 0 and each later row k shows value k-1, so five rows
        // mean four values and rows[3] is value 2.
        QCOMPARE(rows.size(), 5);
        QVERIFY2(rows[3].startsWith(QStringLiteral("2: cislo oo (")), qPrintable(rows[3]));
        QVERIFY(SelectName(*f.window, QStringLiteral("h")));
        rows = InspectorRows(*f.window);
        // A half line is told apart from a plain "primka" only by the HalfLinePrefix message
        // placed before the bracket.
        QVERIFY2(rows[1].startsWith(QStringLiteral("0: primka ") + f.Message(TMsg::HalfLinePrefix) + QStringLiteral("[")),
                 qPrintable(rows[1]));
        QVERIFY(SelectName(*f.window, QStringLiteral("p")));
        rows = InspectorRows(*f.window);
        QVERIFY2(rows[1].startsWith(QStringLiteral("0: primka [")), qPrintable(rows[1]));
        QVERIFY(SelectName(*f.window, QStringLiteral("r")));
        rows = InspectorRows(*f.window);
        QVERIFY2(rows[1].startsWith(QStringLiteral("0: rovina (")), qPrintable(rows[1]));
        // RowIndex reads the number before the colon, so "0: rovina (" gives 0, while a row
        // without that number, such as the header, gives an empty optional.
        QCOMPARE(RowIndex(rows[1].toStdString()), std::optional<int>(0));
        QCOMPARE(RowIndex("header"), std::optional<int>());
    }

    void DoubleClicksInsertTheNameAndIndex() {
        TWindowFixture f;
        TTaskFolder folder;
        OpenAndRun(f, folder, "kinds.qv");
        f.window->Editor().SetCaret(7, 0);  // before the closing brace
        QVERIFY(SelectName(*f.window, QStringLiteral("a")));
        f.window->Inspector().DoubleClickProperty(4);  // value 3
        QCOMPARE(EditorLine(*f.window, 8), QStringLiteral("a:3}"));
        f.window->Inspector().DoubleClickProperty(0);  // the header: only the name
        QCOMPARE(EditorLine(*f.window, 8), QStringLiteral("a:3a}"));
        // Only the Enter path sets the flag that makes the paper ignore its next click; the double
        // clicks above leave it unset.
        QVERIFY(!f.window->IgnoreNextPaperClick());
        f.window->Inspector().EnterOnProperty(2);
        QCOMPARE(EditorLine(*f.window, 8), QStringLiteral("a:3aa:1}"));
        QVERIFY(f.window->IgnoreNextPaperClick());
        // A double click in the names list inserts the bare name, as the header row does.
        f.window->Inspector().DoubleClickName(f.window->Inspector().Names()->currentRow());
        QCOMPARE(EditorLine(*f.window, 8), QStringLiteral("a:3aa:1a}"));
        QVERIFY(f.window->Editor().IsModified());
    }

    void RightClickJumpsToTheMakingLine() {
        TWindowFixture f;
        TTaskFolder folder;
        OpenAndRun(f, folder, "kinds.qv");
        QVERIFY(SelectName(*f.window, QStringLiteral("u")));
        f.window->Editor().SetCaret(0, 0);
        // The caret is put back at the top before each click, so the second comparison holds only
        // if the header click moves it too.
        f.window->Inspector().RightClickProperty(1);
        QCOMPARE(f.window->Editor().CaretLine(), 6);
        f.window->Editor().SetCaret(0, 0);
        f.window->Inspector().RightClickProperty(0);  // the header: the list's first value
        QCOMPARE(f.window->Editor().CaretLine(), 6);
    }

    void RefreshKeepsTheNameWhenSortedAndThePlaceWhenNot() {
        TWindowFixture f;
        TTaskFolder folder;
        OpenAndRun(f, folder, "kinds.qv");
        QListWidget* names = f.window->Inspector().Names();
        // With sorting on, Refresh finds the selection again by its name "p", and the list must
        // equal its own sorted copy.
        f.window->Actions()[TCommand::SortInspector]->setChecked(true);
        QVERIFY(SelectName(*f.window, QStringLiteral("p")));
        f.window->Inspector().Refresh();
        QCOMPARE(names->currentItem()->text(), QStringLiteral("p"));
        QStringList sorted = InspectorNames(*f.window);
        QStringList expected = sorted;
        expected.sort();
        QCOMPARE(sorted, expected);
        // With sorting off, Refresh keeps the row number instead: row 2 stays current and still
        // shows the same name.
        f.window->Actions()[TCommand::SortInspector]->setChecked(false);
        names->setCurrentRow(2);
        const QString third = names->currentItem()->text();
        f.window->Inspector().Refresh();
        QCOMPARE(names->currentRow(), 2);
        QCOMPARE(names->currentItem()->text(), third);
    }

    void TheHighlightFollowsTheShownSteps() {
        TWindowFixture f;
        TTaskFolder folder;
        OpenAndRun(f, folder, "monge.qv");
        QVERIFY(SelectName(*f.window, QStringLiteral("s")));
        // The segment "s" is one drawn object, so selecting it selects exactly one and the overlay
        // gets dark pixels.
        QCOMPARE(f.window->Inspector().SelectedObjects().size(), std::size_t{1});
        QVERIFY(DarkPixels(f.window->Paper().SelectionOverlay()) > 0);
        ShotIfAsked(*f.window, QStringLiteral("highlight"));
        // Below the segment's step it is no longer highlighted.
        for (int i = 0; i < 5; ++i) f.window->Actions()[TCommand::StepBack]->trigger();
        // A full run of monge.qv shows 7 steps, so five steps back leave 2, before the step that
        // makes "s".
        QCOMPARE(f.window->Session().Runtime()->run.shownSteps, 2);
        QVERIFY(f.window->Inspector().SelectedObjects().empty());
        QVERIFY(f.window->Paper().SelectionOverlay().isNull());
        // Numbers are never drawn, so never highlighted.
        for (int i = 0; i < 5; ++i) f.window->Actions()[TCommand::StepForward]->trigger();
        // Five steps forward bring back all 7 steps before "n" is selected, so its empty selection
        // comes from its kind and not from the shown steps.
        QVERIFY(SelectName(*f.window, QStringLiteral("n")));
        QVERIFY(f.window->Inspector().SelectedObjects().empty());
        QVERIFY(f.window->Paper().SelectionOverlay().isNull());
    }

    void JumpToInspectorFocusesTheNames() {
        TWindowFixture f;
        TTaskFolder folder;
        OpenAndRun(f, folder, "monge.qv");
        // The names list can only take the focus in a shown, active window; where the platform
        // never activates windows the test is skipped rather than failed.
        f.window->show();
        f.window->activateWindow();
        if (!QTest::qWaitForWindowActive(f.window.get())) QSKIP("the platform does not activate windows");
        // Activation hands the focus to the editor in its own time; let it settle first.
        QTest::qWait(50);
        f.window->Actions()[TCommand::JumpToInspector]->trigger();
        // QTRY_VERIFY polls until its timeout, since the focus moves through queued events and not
        // at once.
        QTRY_VERIFY(f.window->Inspector().Names()->hasFocus());
    }
};

// Runs every slot of the class in declaration order; qExec returns the number of failed tests, 0
// when all pass.
int RunInspectorTests(int argc, char** argv) {
    TInspectorTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace qv::app::test

#include "InspectorTest.moc"
