// The window as a whole: the command line, the first start, zoom and the resolution box,
// the view toggles and the layout kept in the settings, the diagnostic tool bars, fast
// descriptions.
#include <QLineEdit>
#include <QSplitter>
#include <QTest>
#include <QToolBar>

#include "AppFixture.h"
#include "AppTests.h"
#include "app/Actions.h"
#include "app/Application.h"
#include "app/EditorPanel.h"
#include "app/FileCommands.h"
#include "app/Inspector.h"
#include "app/PaperView.h"
#include "app/ProgressWindow.h"
#include "app/RunControls.h"
#include "app/Session.h"
#include "app/WindowLayout.h"
#include "script/Runtime.h"

namespace qv::app::test {

// Each slot builds its own TWindowFixture (and TTaskFolder where a file is needed), so no window
// or settings state carries from one test to the next; RunWindowTests below hands the object to
// QTest.
class TWindowTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ParseArguments takes the word after --screenshot as its value, so "shot.png" never lands in
    // files. Only the task names remain, and startupTime stays false unless --startup-time is
    // given.
    void HiddenOptionsDoNotCountAsFiles() {
        TStartOptions options = ParseArguments({QStringLiteral("--screenshot"), QStringLiteral("shot.png"),
                                                QStringLiteral("a.qv")});
        QCOMPARE(options.screenshot, QStringLiteral("shot.png"));
        QCOMPARE(options.files, QStringList{QStringLiteral("a.qv")});
        options = ParseArguments({QStringLiteral("a.qv"), QStringLiteral("b.qv")});
        QCOMPARE(options.files.size(), 2);
        QVERIFY(!options.startupTime);
    }

    // Layering traced: the shipped file gives RunCount 5 and PixelsPerCm 30, and the user file
    // overrides only PixelsPerCm to 44. Loading again into the same object with a user file that
    // does not exist brings back 30, so that load does not keep the earlier 44.
    void TheUsersSettingsComeAfterTheShippedOnes() {
        TTaskFolder folder;
        const QString shipped = folder.Write(QStringLiteral("shipped.ini"), "[QV]\nRunCount=5\nDefLang=0\n[Paper]\nPixelsPerCm=30\n");
        const QString user = folder.Write(QStringLiteral("user.ini"), "[Paper]\nPixelsPerCm=44\n");
        TSettings settings;
        LoadSettings(settings, shipped.toStdString(), user.toStdString());
        QCOMPARE(settings.QV.RunCount, 5);
        QCOMPARE(settings.Paper.PixelsPerCm, 44);
        LoadSettings(settings, shipped.toStdString(), folder.Path(QStringLiteral("none.ini")).toStdString());
        QCOMPARE(settings.Paper.PixelsPerCm, 30);
    }

    // RunCount 0 marks the first start: Start raises it to 1, maximises the window, and leaves the
    // ToolbarStats action unchecked with its bar hidden. Triggering the action makes the bar
    // visible again.
    void TheFirstStartHidesTheDiagnosticBars() {
        TWindowFixture f;
        f.program.settings.QV.RunCount = 0;
        f.window->Start({});
        QCOMPARE(f.program.settings.QV.RunCount, 1);
        QVERIFY(f.window->windowState() & Qt::WindowMaximized);
        QVERIFY(!f.window->Actions()[TCommand::ToolbarStats]->isChecked());
        QVERIFY(f.window->findChild<QToolBar*>(QStringLiteral("ToolbarStats"))->isHidden());
        // Shift+F2 and Shift+F3 still bring them.
        f.window->Actions()[TCommand::ToolbarStats]->trigger();
        QVERIFY(!f.window->findChild<QToolBar*>(QStringLiteral("ToolbarStats"))->isHidden());
    }

    // Traced limits: a new sheet is 21 cm wide, so its width in pixels is 21 times the resolution.
    // ZoomIn at 120 stays at 120, and an entry of 500 also leaves 120. An entry of 0 is raised to
    // 1, and ZoomOut at 1 stays at 1 with the box showing "1". An entry of 25 gives a sheet 525
    // pixels wide.
    void ZoomAndTheResolutionBoxStayWithinLimits() {
        TWindowFixture f;
        f.window->Files().New();
        TPaperView& paper = f.window->Paper();
        QCOMPARE(paper.Resolution(), f.program.settings.Paper.PixelsPerCm);
        QCOMPARE(paper.PaperImage().width(), qRound(21.0 * paper.Resolution()));
        paper.SetResolution(120);
        f.window->Actions()[TCommand::ZoomIn]->trigger();
        QCOMPARE(paper.Resolution(), 120);
        QLineEdit* box = paper.ResolutionBox();
        box->setText(QStringLiteral("500"));
        Q_EMIT box->editingFinished();
        QCOMPARE(paper.Resolution(), 120);
        box->setText(QStringLiteral("0"));
        Q_EMIT box->editingFinished();
        QCOMPARE(paper.Resolution(), 1);
        f.window->Actions()[TCommand::ZoomOut]->trigger();
        QCOMPARE(paper.Resolution(), 1);
        QCOMPARE(box->text(), QStringLiteral("1"));
        box->setText(QStringLiteral("25"));
        Q_EMIT box->editingFinished();
        QCOMPARE(paper.PaperImage().width(), 21 * 25);
    }

    // The inner scope destroys the first window before the second is built, so only the copied
    // TIniFile carries the layout across. The check reads the keys MenuViewInspect.Checked and
    // QVSList.Sorted under [Layout].
    void ViewTogglesAndLayoutAreKept() {
        TIniFile saved;
        {
            TWindowFixture f;
            f.window->Files().New();
            f.window->Actions()[TCommand::ViewInspector]->setChecked(false);
            QVERIFY(f.window->Inspector().isHidden());
            f.window->Actions()[TCommand::SortInspector]->setChecked(true);
            f.window->SaveLayout();
            saved = f.program.settings.Raw();
            QCOMPARE(saved.Get("Layout", "MenuViewInspect.Checked"), std::optional<std::string>("0"));
            QCOMPARE(saved.Get("Layout", "QVSList.Sorted"), std::optional<std::string>("1"));
        }
        TWindowFixture again;
        again.window->Layout().Restore(saved);
        QVERIFY(!again.window->Actions()[TCommand::ViewInspector]->isChecked());
        QVERIFY(again.window->Inspector().isHidden());
        QVERIFY(again.window->Inspector().Sorted());
        // Hiding the editor too hides the whole right-hand panel.
        again.window->Actions()[TCommand::ViewScript]->setChecked(false);
        // By this point the inspector is already hidden by the restored layout, and this finds the
        // panel by its object name.
        QVERIFY(again.window->findChild<QWidget*>(QStringLiteral("PanelRight"))->isHidden());
    }

    // The window is resized to 1200x800 before Start, so the sheet is fitted to a known size. Each
    // PaperLayout trigger switches layout and picks a resolution between 1 and 120. The two picks
    // must differ.
    void TheSmallAndBigLayoutsFitTheSheet() {
        TWindowFixture f;
        f.window->resize(1200, 800);
        f.window->Start({});
        f.window->Actions()[TCommand::PaperLayout]->trigger();
        const int first = f.window->Paper().Resolution();
        f.window->Actions()[TCommand::PaperLayout]->trigger();
        const int second = f.window->Paper().Resolution();
        QVERIFY(first >= 1 && first <= 120 && second >= 1 && second <= 120);
        QVERIFY(first != second);
        // The sheet fits the paper's part of the window.
        QVERIFY(f.window->Paper().PaperImage().width() <= f.window->Paper().width());
    }

    // The copy taken before the toggle is the baseline. After the toggle the image must differ
    // from it. Reopening and rerunning the same task while the action is still checked must also
    // differ, which shows the mode outlives the file. Unchecking must restore the baseline pixel
    // for pixel.
    void FastDescriptionsRedrawTheLabels() {
        TWindowFixture f;
        TTaskFolder folder;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("monge.qv"), TaskText(QStringLiteral("monge.qv")))));
        f.window->Run().Run(TRunSource::RunItem);
        QAction* fast = f.window->Actions()[TCommand::FastDescriptions];
        const QImage placed = f.window->Paper().PaperImage().copy();  // the canvas draws on in place
        fast->trigger();
        QVERIFY(fast->isChecked());
        QVERIFY(f.window->Paper().PaperImage() != placed);
        // The setting holds for the next file as well.
        QVERIFY(f.window->Files().OpenByName(folder.Path(QStringLiteral("monge.qv"))));
        f.window->Run().Run(TRunSource::RunItem);
        const QImage quick = f.window->Paper().PaperImage().copy();
        QVERIFY(quick != placed);
        fast->trigger();
        QCOMPARE(f.window->Paper().PaperImage(), placed);
    }

    // With no file the title is the bare Title message. After New it becomes "Title - NewFile",
    // joined by a spaced hyphen.
    void TheTitleNamesTheFile() {
        TWindowFixture f;
        QCOMPARE(f.window->windowTitle(), f.Message(TMsg::Title));
        f.window->Files().New();
        QCOMPARE(f.window->windowTitle(), f.Message(TMsg::Title) + QStringLiteral(" - ") + f.Message(TMsg::NewFile));
    }

    // A start 61.5 s ago must read as "1:1." and then a fraction: minutes, then unpadded seconds.
    // With running still true, setting paused switches the state text to Paused, so paused takes
    // precedence.
    void TheProgressWindowShowsItsState() {
        TWindowFixture f;
        TRunState state;
        state.startTime = std::chrono::steady_clock::now() - std::chrono::milliseconds(61500);
        state.executedLines = 42;
        state.running = true;
        f.window->Progress().Refresh(state);
        QVERIFY2(f.window->Progress().TimeText().startsWith(QStringLiteral("1:1.")), qPrintable(f.window->Progress().TimeText()));
        QCOMPARE(f.window->Progress().LinesText(), QStringLiteral("42"));
        QCOMPARE(f.window->Progress().StateText(), f.Message(TMsg::Running));
        state.paused = true;
        f.window->Progress().Refresh(state);
        QCOMPARE(f.window->Progress().StateText(), f.Message(TMsg::Paused));
    }
};

// Runs every slot of TWindowTest. argc and argv pass QTest's own options through, and the result
// is qExec's, which is zero when all slots pass.
int RunWindowTests(int argc, char** argv) {
    TWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace qv::app::test

#include "WindowTest.moc"
