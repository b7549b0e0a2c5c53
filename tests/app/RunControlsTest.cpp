// The run commands: run, step, end, breakpoints, the drawn steps, the error list, the
// backup file, the progress window, and file commands that arrive during a run.
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "AppFixture.h"
#include "AppTests.h"
#include "app/Actions.h"
#include "app/EditorPanel.h"
#include "app/ErrorList.h"
#include "app/FileCommands.h"
#include "app/PaperView.h"
#include "app/ProgressWindow.h"
#include "app/RunControls.h"
#include "app/Session.h"
#include "app/StatusPanels.h"
#include "script/MessageIds.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"

namespace qv::app::test {
namespace {

// Dereferences Runtime() without a check, so it may only be called while a task is open.
TRunState& State(TWindowFixture& f) { return f.window->Session().Runtime()->run; }

// Whether a run of the open task is paused; false without a task.
bool Paused(TWindowFixture& f) {
    // Runtime() can be null, as after the window has closed, so the run state is read only behind
    // that check.
    const TRuntime* runtime = f.window->Session().Runtime();
    return runtime && runtime->run.paused;
}

// Whether a run of the open task has executed more than [lines] lines and goes on.
bool RunningPast(TWindowFixture& f, long long lines) {
    const TRuntime* runtime = f.window->Session().Runtime();
    return runtime && runtime->run.running && runtime->run.executedLines > lines;
}

// The variable [name] of the open task, or null.
const TQVS* Variable(TWindowFixture& f, const std::string& name) {
    // Returns the first named list whose name matches; the runtime is dereferenced unchecked, so a
    // task must be open.
    for (const TQVS* list : f.window->Session().Runtime()->Lists().Named())
        if (list->Name() == name) return list;
    return nullptr;
}

QStringList ErrorLines(const TMainWindow& window) {
    QStringList lines;
    // Texts are taken in list order, so the first entry is the first error shown.
    for (int i = 0; i < window.Errors().count(); ++i) lines << window.Errors().item(i)->text();
    return lines;
}

}  // namespace

// Every slot makes its own fixture and folder; Run() returns only after the run has ended, so
// anything that must act during a run is set up with WhenReady before it.
class TRunControlsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "delka" of a caption asks the window for the caption's width as it is drawn.
    void ACaptionIsMeasuredAsTheSheetDrawsIt() {
        TWindowFixture f;
        TTaskFolder folder;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("caption.qv"),
            "hlavni() {\n  N = napis(bod(-5, 5, 0), \"k_1^{@a}\", \"Arial\", 0.5, 0);\n  w = delka(N);\n}\n")));
        f.window->Run().Run(TRunSource::RunItem);
        QCOMPARE(f.window->Errors().count(), 0);
        const TQVS* width = Variable(f, "w");
        // The kind is checked first because the static_cast below is only valid for a number
        // object.
        QVERIFY(width && width->Count() == 1 && width->At(0)->Kind() == TObjectKind::Number);
        const Real cm = static_cast<const TQVNumber*>(width->At(0))->value;
        // The width is in centimetres and must lie between 0.3 and 0.6; on failure the message
        // prints the measured value.
        QVERIFY2(cm > 0.3L && cm < 0.6L, qPrintable(QString::number(static_cast<double>(cm))));
    }

    void ARunShowsTheVariablesAndDrawsThem() {
        TWindowFixture f;
        TTaskFolder folder;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("monge.qv"), TaskText(QStringLiteral("monge.qv")))));
        // Counted before the run, so a larger count afterwards shows that the run drew something.
        const long long before = DarkPixels(f.window->Paper().PaperImage());
        f.window->Run().Run(TRunSource::RunItem);
        for (const char* name : {"A", "B", "s", "C", "p", "r", "n"})
            QVERIFY2(InspectorNames(*f.window).contains(QString::fromLatin1(name)), name);
        QVERIFY(SelectName(*f.window, QStringLiteral("A")));
        const QStringList rows = InspectorRows(*f.window);
        QCOMPARE(rows.size(), 2);
        // Row 0 names the function the variable was defined in; row 1 is its only value.
        QCOMPARE(rows[0], f.Message(TMsg::DefinedIn) + QStringLiteral(": hlavni"));
        QVERIFY2(rows[1].startsWith(QStringLiteral("0: bod [")), qPrintable(rows[1]));
        QVERIFY2(rows[1].contains(QStringLiteral("řádek 3, krok 1")), qPrintable(rows[1]));
        QVERIFY(DarkPixels(f.window->Paper().PaperImage()) > before);
        QCOMPARE(f.window->Errors().count(), 0);
        // Status panel 1 shows the number of shown steps, 7 after a full run of monge.qv.
        QCOMPARE(f.window->Status().Text(1), QStringLiteral("7"));
        // A run that ends normally removes its backup file but leaves log.txt beside the task.
        QVERIFY(!QFileInfo::exists(folder.Path(QString::fromLatin1(TRunControls::BackupFile))));
        QVERIFY(QFileInfo::exists(folder.Path(QStringLiteral("log.txt"))));
        QVERIFY(!State(f).running);
        // Running does not mark the text as changed.
        QVERIFY(!f.window->Editor().IsModified());
    }

    void StepsBackAndForwardChangeWhatIsDrawn() {
        TWindowFixture f;
        TTaskFolder folder;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("monge.qv"), TaskText(QStringLiteral("monge.qv")))));
        f.window->Run().Run(TRunSource::RunItem);
        const long long all = DarkPixels(f.window->Paper().PaperImage());
        // Each StepBack hides one step, here from 7 down to 5.
        f.window->Actions()[TCommand::StepBack]->trigger();
        f.window->Actions()[TCommand::StepBack]->trigger();  // the plane "r" of step 6 goes
        QCOMPARE(State(f).shownSteps, 5);
        QCOMPARE(f.window->Status().Text(1), QStringLiteral("5"));
        const long long fewer = DarkPixels(f.window->Paper().PaperImage());
        QVERIFY(fewer < all);
        f.window->Actions()[TCommand::StepForward]->trigger();
        f.window->Actions()[TCommand::StepForward]->trigger();
        f.window->Actions()[TCommand::StepForward]->trigger();  // already all: nothing more
        // Steps forward stop at the run's 7 steps, and the picture is then the same as before
        // stepping back.
        QCOMPARE(State(f).shownSteps, 7);
        QCOMPARE(DarkPixels(f.window->Paper().PaperImage()), all);
        // Nine steps back from 7 stop at 0 instead of going below.
        for (int i = 0; i < 9; ++i) f.window->Actions()[TCommand::StepBack]->trigger();
        QCOMPARE(State(f).shownSteps, 0);
    }

    void TheDiagnosticBarsShowTheLastRunAndPass() {
        TWindowFixture f;
        TTaskFolder folder;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("monge.qv"), TaskText(QStringLiteral("monge.qv")))));
        f.window->Run().Run(TRunSource::RunItem);
        f.window->Actions()[TCommand::ToolbarStats]->trigger();
        f.window->Actions()[TCommand::ToolbarLookup]->trigger();
        QListWidget& statistics = f.window->Statistics();
        // With both bars shown the statistics list has 12 rows; rows 4 and 10 are checked by their
        // starting text.
        QCOMPARE(statistics.count(), 12);
        QVERIFY(statistics.item(4)->text().startsWith(QStringLiteral("Doba běhu: ")));
        QVERIFY(statistics.item(10)->text().startsWith(QStringLiteral("Vykresleno: ")));
        // The lookup bar's picture is found by its object name and must hold a pixmap after the
        // run.
        const auto* lookup = f.window->findChild<QLabel*>(QStringLiteral("LookupImage"));
        QVERIFY(lookup && !lookup->pixmap().isNull());
        ShotIfAsked(*f.window, QStringLiteral("bars"));
    }

    void ABreakpointPausesAndRunResumes() {
        TWindowFixture f;
        TTaskFolder folder;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("monge.qv"), TaskText(QStringLiteral("monge.qv")))));
        f.window->Editor().SetCaret(5, 0);
        f.window->Actions()[TCommand::Breakpoint]->trigger();  // line 6: "C = bod(1, 6, 1);"
        QCOMPARE(f.window->Editor().Breakpoints(), std::vector<int>{6});
        // hadP starts true and paused false, so the checks below fail if the callback never runs.
        bool paused = false, hadC = false, hadP = true;
        int pausedLine = -1;
        // Set up before Run because Run does not return until the run ends; the callback runs
        // while the run waits at the breakpoint and resumes it with the Run action.
        WhenReady(f.window.get(), [&] { return Paused(f); },
                  [&] {
                      paused = true;
                      pausedLine = f.window->Editor().PausedLine();
                      hadC = InspectorNames(*f.window).contains(QStringLiteral("C"));
                      hadP = InspectorNames(*f.window).contains(QStringLiteral("p"));
                      ShotIfAsked(*f.window, QStringLiteral("paused"));
                      f.window->Actions()[TCommand::Run]->trigger();
                  });
        f.window->Run().Run(TRunSource::RunItem);
        QVERIFY(paused);
        // At the pause "C" is already listed but "p" is not; after resuming, the run reaches "n"
        // and the paused line goes back to -1.
        QCOMPARE(pausedLine, 6);
        QVERIFY(hadC);
        QVERIFY(!hadP);
        QVERIFY(!State(f).running);
        QVERIFY(InspectorNames(*f.window).contains(QStringLiteral("n")));
        QCOMPARE(f.window->Editor().PausedLine(), -1);
    }

    void StepRunsOneStatementAtATime() {
        TWindowFixture f;
        TTaskFolder folder;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("monge.qv"), TaskText(QStringLiteral("monge.qv")))));
        QStringList seen;
        int pauses = 0;
        // onPause counts the pauses and takes a step after each of the first two, setting itself
        // up again for the next pause; at the third it resumes with Run so the run can finish.
        std::function<void()> onPause = [&] {
            ++pauses;
            seen = InspectorNames(*f.window);
            if (pauses < 3) {
                f.window->Actions()[TCommand::Step]->trigger();
                WhenReady(f.window.get(), [&] { return Paused(f); }, onPause);
            } else {
                f.window->Actions()[TCommand::Run]->trigger();
            }
        };
        WhenReady(f.window.get(), [&] { return Paused(f); }, onPause);
        // The first Step starts the run, so no Run call is needed here.
        f.window->Actions()[TCommand::Step]->trigger();
        // A run started by a step pauses after its first statement, then after each step.
        QCOMPARE(pauses, 3);
        // seen holds the names from the third pause: "s" already made, "C" not yet.
        QVERIFY(seen.contains(QStringLiteral("s")));
        QVERIFY(!seen.contains(QStringLiteral("C")));
        QVERIFY(InspectorNames(*f.window).contains(QStringLiteral("n")));
        // A run started by a step leaves no backup.
        QVERIFY(!QFileInfo::exists(folder.Path(QString::fromLatin1(TRunControls::BackupFile))));
        // The step mode is cleared once the run has finished.
        QVERIFY(!State(f).stepMode);
    }

    void EndStopsAnEndlessLoop() {
        TWindowFixture f;
        TTaskFolder folder;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("loop.qv"), TaskText(QStringLiteral("loop.qv")))));
        // End is triggered only after more than 1000 executed lines, so the loop has really gone
        // on before it is stopped.
        WhenReady(f.window.get(), [&] { return RunningPast(f, 1000); },
                  [&] { f.window->Actions()[TCommand::End]->trigger(); });
        f.window->Run().Run(TRunSource::RunItem);
        QVERIFY(!State(f).running);
        // The error list then holds exactly one entry, the RunStopped message.
        QCOMPARE(ErrorLines(*f.window), QStringList{f.Message(TMsg::RunStopped)});
        QVERIFY(f.window->Run().EndedByUser());
        const TQVS* i = Variable(f, "i");
        QVERIFY(i && i->Count() == 1);
        // The variable i keeps the value it had when the run stopped.
        QVERIFY(static_cast<const TQVNumber*>(i->At(0))->value > 0);
        // An ended run keeps its backup.
        QVERIFY(QFileInfo::exists(folder.Path(QString::fromLatin1(TRunControls::BackupFile))));
    }

    void AfterEndEveryPlainRunIsFull() {
        TWindowFixture f;
        TTaskFolder folder;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("monge.qv"), TaskText(QStringLiteral("monge.qv")))));
        f.window->Run().Run(TRunSource::RunItem);
        // The characters a full run processes, kept for comparison with the later runs.
        const long long whole = State(f).processedCharacters;
        auto append = [&](const char* line) {
            std::vector<std::string> lines = f.window->Editor().Lines();
            // Each new line is inserted before the last line of the text, and the task is run
            // again at once.
            lines.insert(lines.end() - 1, line);
            f.window->Editor().SetLines(lines);
            f.window->Run().Run(TRunSource::RunItem);
        };
        // A line appended to "hlavni" runs alone.
        append("  m = 1;");
        // Only the new line is processed, so fewer characters than in the full run.
        QVERIFY(State(f).processedCharacters < whole);
        // End() is called here with no run going; the runs after it must still process the whole
        // text.
        f.window->Run().End();
        append("  o = 2;");
        // Once the user has ended a run, every later run recomputes everything.
        append("  q = 3;");
        QVERIFY(Variable(f, "q"));
        // The text is now longer than at the first run, so a full run processes more than whole.
        QVERIFY(State(f).processedCharacters > whole);
    }

    void AnErrorMarksItsLineAndKeepsTheBackup() {
        TWindowFixture f;
        TTaskFolder folder;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("error.qv"), TaskText(QStringLiteral("error.qv")))));
        f.window->Run().Run(TRunSource::RunItem);
        const QStringList errors = ErrorLines(*f.window);
        QVERIFY(!errors.isEmpty());
        // The error entry starts with its 1-based line number, and both the error mark and the
        // caret go to that line.
        QVERIFY2(errors.first().startsWith(QStringLiteral("4: ")), qPrintable(errors.first()));
        QCOMPARE(f.window->Editor().ErrorLine(), 4);
        QCOMPARE(f.window->Editor().CaretLine(), 4);
        ShotIfAsked(*f.window, QStringLiteral("error"));
        // A run that fails keeps its backup.
        QVERIFY(QFileInfo::exists(folder.Path(QString::fromLatin1(TRunControls::BackupFile))));
        // Any change of the text takes the mark away; a click on the list puts it back.
        f.window->Editor().SetCaret(0, 0);
        f.window->Editor().InsertAtCaret(QStringLiteral(" "));
        QCOMPARE(f.window->Editor().ErrorLine(), -1);
        f.window->Errors().ClickRow(0);
        QCOMPARE(f.window->Editor().ErrorLine(), 4);
        QCOMPARE(f.window->Editor().CaretLine(), 4);
    }

    void AFailingRunStartedByAStepLeavesNoBackup() {
        TWindowFixture f;
        TTaskFolder folder;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("error.qv"), TaskText(QStringLiteral("error.qv")))));
        // go resumes the run with the Run action at its first pause.
        std::function<void()> go = [&] {
            f.window->Actions()[TCommand::Run]->trigger();
        };
        WhenReady(f.window.get(), [&] { return Paused(f); }, go);
        // The run is started by Step, so it pauses first and go resumes it; the task's error then
        // ends it.
        f.window->Run().Step(false);
        QVERIFY(State(f).error);
        // Unlike a failing run started by Run, this one leaves no backup.
        QVERIFY(!QFileInfo::exists(folder.Path(QString::fromLatin1(TRunControls::BackupFile))));
    }

    void TheProgressWindowFollowsTheSettings() {
        TWindowFixture f;
        TTaskFolder folder;
        // With both settings on, the window is hidden after a run that succeeds but stays up after
        // one that fails, with OK enabled in both cases.
        f.program.settings.Editor.ShowCompInfo = true;
        f.program.settings.Editor.HideCompInfo = true;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("monge.qv"), TaskText(QStringLiteral("monge.qv")))));
        f.window->Run().Run(TRunSource::RunItem);
        QVERIFY(!f.window->Progress().isVisible());
        QVERIFY(f.window->Progress().OkEnabled());
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("error.qv"), TaskText(QStringLiteral("error.qv")))));
        f.window->Run().Run(TRunSource::RunItem);
        QVERIFY(f.window->Progress().isVisible());
        QVERIFY(f.window->Progress().OkEnabled());
        QCOMPARE(f.window->Progress().StateText(), f.Message(TMsg::Error));
        // Hidden by hand so that the last check sees only what the next run does.
        f.window->Progress().hide();
        f.program.settings.Editor.ShowCompInfo = false;
        // With ShowCompInfo off, a run of the same failing task from the run button leaves the
        // window hidden.
        f.window->Run().Run(TRunSource::RunButton);
        QVERIFY(!f.window->Progress().isVisible());
    }

    void ClosingTheWindowDuringARunEndsItFirst() {
        TWindowFixture f;
        TTaskFolder folder;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("loop.qv"), TaskText(QStringLiteral("loop.qv")))));
        f.window->show();
        // close() is called from inside the run, so the window has to end the run before it can
        // close.
        WhenReady(f.window.get(), [&] { return RunningPast(f, 100); }, [&] { f.window->close(); });
        f.window->Run().Run(TRunSource::RunItem);
        QVERIFY(f.window->isVisible());  // still there: the run has only just returned
        // QTRY_VERIFY waits for the delayed close; afterwards the runtime is gone and the window
        // layout has been saved to the settings.
        QTRY_VERIFY(!f.window->isVisible());
        QVERIFY(!f.window->Session().Runtime());
        QVERIFY(f.program.settings.Raw().Get("Layout", "Window.State"));
    }

    void OpeningDuringARunEndsItFirst() {
        TWindowFixture f;
        TTaskFolder folder;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("loop.qv"), TaskText(QStringLiteral("loop.qv")))));
        const QString next = folder.Write(QStringLiteral("monge.qv"), TaskText(QStringLiteral("monge.qv")));
        WhenReady(f.window.get(), [&] { return RunningPast(f, 100); },
                  [&] { f.window->Files().OpenByName(next); });
        f.window->Run().Run(TRunSource::RunItem);
        QTRY_COMPARE(f.window->Files().FileName(), QFileInfo(next).absoluteFilePath());
        // State now reads the runtime of the newly opened task, which is not running.
        QVERIFY(!State(f).running);
    }
};

// Runs every slot in declaration order and returns the number of failed tests.
int RunRunControlsTests(int argc, char** argv) {
    TRunControlsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace qv::app::test

#include "RunControlsTest.moc"
