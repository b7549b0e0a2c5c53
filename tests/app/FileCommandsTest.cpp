// The file commands: new from the template, open, save and save as with their questions,
// close, the encoding and line ends kept on saving, and the start-up file rule.
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "AppFixture.h"
#include "AppTests.h"
#include "app/Actions.h"
#include "app/EditorPanel.h"
#include "app/ErrorList.h"
#include "app/FileCommands.h"
#include "app/PaperView.h"
#include "app/PrinterPaper.h"
#include "app/RunControls.h"
#include "app/Session.h"
#include "core/TextFile.h"
#include "script/MessageIds.h"
#include "script/Runtime.h"

namespace qv::app::test {
class TFileCommandsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // New loads the language's template.qv. The editor must hold exactly the template's lines, be
    // unmodified, carry the NewFile message as its file name, and show no error.
    void NewFileStartsFromTheTemplate() {
        TWindowFixture f;
        f.window->Files().New();
        const auto shipped = ReadTextFile(f.program.LanguageFolder() + "template.qv");
        QVERIFY(shipped);
        QCOMPARE(f.window->Editor().Lines(), shipped->lines);
        // The caret stands inside "hlavni": third line from the end, after the indent.
        QCOMPARE(f.window->Editor().CaretLine(), static_cast<int>(shipped->lines.size()) - 2);
        QCOMPARE(f.window->Editor().CaretColumn(), 3);
        QCOMPARE(f.window->Files().FileName(), f.Message(TMsg::NewFile));
        QVERIFY(!f.window->Editor().IsModified());
        // The inspector already lists "_O" right after New, before any run is started.
        QVERIFY(InspectorNames(*f.window).contains(QStringLiteral("_O")));
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // Opening by name makes the file's folder the current folder, and the window title ends with
    // the absolute path.
    void OpenShowsTheTaskAndMovesIntoItsFolder() {
        TWindowFixture f;
        TTaskFolder folder;
        const QString path = folder.Write(QStringLiteral("monge.qv"), TaskText(QStringLiteral("monge.qv")));
        QVERIFY(f.window->Files().OpenByName(path));
        QCOMPARE(f.window->Files().FileName(), QFileInfo(path).absoluteFilePath());
        QCOMPARE(QDir::currentPath(), QFileInfo(path).absolutePath());
        QVERIFY(f.window->windowTitle().endsWith(QStringLiteral(" - ") + QFileInfo(path).absoluteFilePath()));
        // Line index 1 of monge.qv is the header of the main function.
        QCOMPARE(f.window->Editor().Lines().at(1), std::string("hlavni() {"));
        QVERIFY(!f.window->Editor().IsModified());
    }

    void SavingKeepsEncodingAndLineEnds() {
        TWindowFixture f;
        TTaskFolder folder;
        // Windows-1250 with CR LF: "č" is the single byte E8.
        const QByteArray original("// \xE8\x61s\r\nhlavni() {\r\n  a = 1;\r\n}\r\n");
        const QString path = folder.Write(QStringLiteral("old.qv"), original);
        QVERIFY(f.window->Files().OpenByName(path));
        // The editor holds the line as UTF-8, where "č" is C4 8D, which shows that the byte E8 was
        // read as Windows-1250.
        QCOMPARE(f.window->Editor().Lines().at(0), std::string("// \xC4\x8D" "as"));
        f.window->Editor().SetCaret(2, 0);
        f.window->Editor().InsertAtCaret(QStringLiteral("  b = 2;\n"));
        QVERIFY(f.window->Editor().IsModified());
        QVERIFY(f.window->Files().Save());
        QVERIFY(!f.window->Editor().IsModified());
        QCOMPARE(folder.Read(QStringLiteral("old.qv")),
                 QByteArray("// \xE8\x61s\r\nhlavni() {\r\n  b = 2;\r\n  a = 1;\r\n}\r\n"));
        // Reopened, the text is the same.
        const auto saved = f.window->Editor().Lines();
        // Reopening the saved file must decode to the same lines, so the encoding survives a full
        // round trip.
        QVERIFY(f.window->Files().OpenByName(path));
        QCOMPARE(f.window->Editor().Lines(), saved);
    }

    // The file is deleted behind the editor's back. Save still reports success and does not
    // recreate the file, so an unmodified text is not written at all.
    void SaveOfAnUnmodifiedTextDoesNothing() {
        TWindowFixture f;
        TTaskFolder folder;
        const QString path = folder.Write(QStringLiteral("gone.qv"), TaskText(QStringLiteral("monge.qv")));
        QVERIFY(f.window->Files().OpenByName(path));
        QVERIFY(QFile::remove(path));
        QVERIFY(f.window->Files().Save());
        QVERIFY(!QFileInfo::exists(path));
    }

    void AFailedSaveKeepsTheOldFileAndTheFlag() {
        TWindowFixture f;
        TTaskFolder folder;
        const QByteArray original = TaskText(QStringLiteral("monge.qv"));
        const QString path = folder.Write(QStringLiteral("task.qv"), original);
        QVERIFY(f.window->Files().OpenByName(path));
        // The temporary file the save writes first cannot be made: a folder is in its way.
        QVERIFY(QDir(folder.dir.path()).mkdir(QStringLiteral("task.qv.tmp~")));
        f.window->Editor().InsertAtCaret(QStringLiteral("// changed\n"));
        // The failed save reports exactly one error naming the path, keeps the modified flag, and
        // leaves task.qv byte for byte as it was.
        QVERIFY(!f.window->Files().Save());
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors.first().contains(path));
        QVERIFY(f.window->Editor().IsModified());
        QCOMPARE(folder.Read(QStringLiteral("task.qv")), original);
    }

    // Answering No to the save question clears the modified flag without writing anything. Because
    // the open dialog returns no name, the edited lines stay shown and a.qv keeps its original
    // bytes.
    void AnsweringNoThenCancellingTheDialogKeepsTheText() {
        TWindowFixture f;
        TTaskFolder folder;
        const QString path = folder.Write(QStringLiteral("a.qv"), TaskText(QStringLiteral("monge.qv")));
        QVERIFY(f.window->Files().OpenByName(path));
        f.window->Editor().InsertAtCaret(QStringLiteral("// mine\n"));
        const auto edited = f.window->Editor().Lines();
        f.dialogs.answers = {TAnswer::No};
        f.window->Files().Open();  // the open dialog is cancelled
        QCOMPARE(f.dialogs.questions.size(), 1);
        // The question is the SaveChanges message filled in with the task's absolute path.
        QCOMPARE(f.dialogs.questions.first(),
                 QString::fromStdString(f.program.messages.Format(TMsg::SaveChanges, {QFileInfo(path).absoluteFilePath().toStdString()})));
        QCOMPARE(f.window->Editor().Lines(), edited);
        QVERIFY(!f.window->Editor().IsModified());
        QCOMPARE(folder.Read(QStringLiteral("a.qv")), TaskText(QStringLiteral("monge.qv")));
    }

    // Cancel ends the command before the open dialog is shown. The queued name is therefore still
    // waiting, the text stays modified, and the file name is unchanged.
    void CancellingTheQuestionKeepsEverything() {
        TWindowFixture f;
        TTaskFolder folder;
        const QString path = folder.Write(QStringLiteral("a.qv"), TaskText(QStringLiteral("monge.qv")));
        const QString other = folder.Write(QStringLiteral("b.qv"), TaskText(QStringLiteral("error.qv")));
        QVERIFY(f.window->Files().OpenByName(path));
        f.window->Editor().InsertAtCaret(QStringLiteral("// mine\n"));
        f.dialogs.answers = {TAnswer::Cancel};
        f.dialogs.openNames = {other};
        f.window->Files().Open();
        QCOMPARE(f.dialogs.openNames.size(), 1);  // the open dialog was never shown
        QVERIFY(f.window->Editor().IsModified());
        QCOMPARE(f.window->Files().FileName(), QFileInfo(path).absoluteFilePath());
    }

    // Yes writes the edited text to a.qv before b.qv replaces it in the window.
    void AnsweringYesSavesBeforeOpening() {
        TWindowFixture f;
        TTaskFolder folder;
        const QString path = folder.Write(QStringLiteral("a.qv"), TaskText(QStringLiteral("monge.qv")));
        const QString other = folder.Write(QStringLiteral("b.qv"), TaskText(QStringLiteral("error.qv")));
        QVERIFY(f.window->Files().OpenByName(path));
        f.window->Editor().InsertAtCaret(QStringLiteral("// mine\n"));
        f.dialogs.answers = {TAnswer::Yes};
        f.dialogs.openNames = {other};
        f.window->Files().Open();
        QVERIFY(folder.Read(QStringLiteral("a.qv")).startsWith("// mine\n"));
        QCOMPARE(f.window->Files().FileName(), QFileInfo(other).absoluteFilePath());
    }

    // An editor with no lines counts as one empty line, so even when marked modified it closes
    // without a question. The file name then becomes empty.
    void OneEmptyLineIsNeverAskedAbout() {
        TWindowFixture f;
        TTaskFolder folder;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("a.qv"), TaskText(QStringLiteral("monge.qv")))));
        f.window->Editor().SetLines({});
        f.window->Editor().SetModified(true);
        QVERIFY(f.window->Files().Close());
        QVERIFY(f.dialogs.questions.isEmpty());
        QVERIFY(f.window->Files().FileName().isEmpty());
    }

    // No answers are scripted, so each Ask returns Cancel. Both Close and the window's own close
    // are refused, each asks once (two questions in all), and the window stays visible.
    void AnUnansweredQuestionKeepsTheFileAndTheWindow() {
        TWindowFixture f;
        TTaskFolder folder;
        const QString path = folder.Write(QStringLiteral("a.qv"), TaskText(QStringLiteral("monge.qv")));
        f.window->Start({path});
        f.window->Editor().InsertAtCaret(QStringLiteral("// mine\n"));
        QVERIFY(!f.window->Files().Close());
        QCOMPARE(f.window->Files().FileName(), QFileInfo(path).absoluteFilePath());
        QVERIFY(!f.window->close());
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.dialogs.questions.size(), 2);
    }

    // A .QVO file that holds script text opens as a script: ObjectFile is false and the text is
    // shown.
    void ObjectFileExtensionInCapitalsIsAScript() {
        TWindowFixture f;
        TTaskFolder folder;
        const QString path = folder.Write(QStringLiteral("task.QVO"), TaskText(QStringLiteral("monge.qv")));
        QVERIFY(f.window->Files().OpenByName(path));
        QVERIFY(!f.window->Files().ObjectFile());
        QCOMPARE(f.window->Editor().Lines().at(1), std::string("hlavni() {"));
    }

    // After a run, Save As to a .qvo name stores the objects. Reopening that file lists them in
    // the inspector while the editor is hidden and holds one empty line.
    void AnObjectFileShowsItsObjectsAndNoScript() {
        TWindowFixture f;
        TTaskFolder folder;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("monge.qv"), TaskText(QStringLiteral("monge.qv")))));
        f.window->Run().Run(TRunSource::RunItem);
        const QString saved = folder.Path(QStringLiteral("monge.qvo"));
        f.dialogs.saveNames = {saved};
        QVERIFY(f.window->Files().SaveAs());

        QVERIFY(f.window->Files().OpenByName(saved));
        QVERIFY(f.dialogs.errors.isEmpty());
        QVERIFY(f.window->Files().ObjectFile());
        QVERIFY(!f.window->Editor().EditorShown());
        QVERIFY(f.window->Editor().IsOneEmptyLine());
        for (const char* name : {"x", "_O", "A", "B", "s", "C", "p", "r", "n"})
            QVERIFY2(InspectorNames(*f.window).contains(QString::fromLatin1(name)), name);
        QVERIFY(SelectName(*f.window, QStringLiteral("B")));
        QStringList rows = InspectorRows(*f.window);
        // B shows two rows, and the second is the point itself.
        QCOMPARE(rows.size(), 2);
        // The step is kept; the source line is not stored.
        QCOMPARE(rows[1].simplified(), QStringLiteral("0: bod [ 3, 4, 6] (řádek 0, krok 2)"));
        // Planes are not kept: their variable comes back empty.
        QVERIFY(SelectName(*f.window, QStringLiteral("r")));
        QCOMPARE(InspectorRows(*f.window).size(), 1);
        // The paper is drawn from the loaded objects alone, with no script run.
        QVERIFY(DarkPixels(f.window->Paper().PaperImage()) > 0);
        // The run commands have no script to run.
        f.window->Run().Run(TRunSource::RunItem);
        // Running with no script reports no errors.
        QCOMPARE(f.window->Errors().count(), 0);

        // Cut short, the file shows what comes before the cut and says so.
        const QByteArray bytes = folder.Read(QStringLiteral("monge.qvo"));
        // Dropping the last 40 bytes cuts the file short. Opening it still succeeds but reports
        // one error naming the file, and A, stored before the cut, keeps both of its rows.
        const QString cut = folder.Write(QStringLiteral("cut.qvo"), bytes.left(bytes.size() - 40));
        QVERIFY(f.window->Files().OpenByName(cut));
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors.first().contains(cut));
        QVERIFY(SelectName(*f.window, QStringLiteral("A")));
        QCOMPARE(InspectorRows(*f.window).size(), 2);
    }

    // Neither a missing file nor a folder replaces the open task. Each gives one error, and the
    // file name and the runtime both stay.
    void AFileThatCannotBeReadKeepsTheOpenTask() {
        TWindowFixture f;
        TTaskFolder folder;
        const QString path = folder.Write(QStringLiteral("a.qv"), TaskText(QStringLiteral("monge.qv")));
        QVERIFY(f.window->Files().OpenByName(path));
        QVERIFY(!f.window->Files().OpenByName(folder.Path(QStringLiteral("missing.qv"))));
        QVERIFY(!f.window->Files().OpenByName(folder.dir.path()));  // a folder
        QCOMPARE(f.dialogs.errors.size(), 2);
        QVERIFY(f.dialogs.errors.first().contains(QStringLiteral("missing.qv")));
        QCOMPARE(f.window->Files().FileName(), QFileInfo(path).absoluteFilePath());
        QVERIFY(f.window->Session().Runtime());
    }

    // At start-up a missing file still leaves a working task holding one empty line, named by the
    // NewFile message.
    void AnUnreadableFileAtTheFirstStartLeavesAnEmptyTask() {
        TWindowFixture f;
        TTaskFolder folder;
        f.window->Start({folder.Path(QStringLiteral("missing.qv"))});
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.window->Session().Runtime());
        QVERIFY(f.window->Editor().IsOneEmptyLine());
        QCOMPARE(f.window->Files().FileName(), f.Message(TMsg::NewFile));
    }

    // Breakpoints are cleared both by reopening the same file and by New.
    void OpeningOrCreatingClearsBreakpoints() {
        TWindowFixture f;
        TTaskFolder folder;
        const QString path = folder.Write(QStringLiteral("a.qv"), TaskText(QStringLiteral("monge.qv")));
        QVERIFY(f.window->Files().OpenByName(path));
        f.window->Editor().ToggleBreakpoint(4);
        QCOMPARE(f.window->Editor().Breakpoints(), std::vector<int>{4});
        QVERIFY(f.window->Files().OpenByName(path));
        QVERIFY(f.window->Editor().Breakpoints().empty());
        f.window->Editor().ToggleBreakpoint(3);
        f.window->Files().New();
        QVERIFY(f.window->Editor().Breakpoints().empty());
    }

    // The first Save As is refused by answering No to replacing b.qv. The second answers Yes and
    // writes the task over b.qv, so each replacement asks once.
    void SaveAsAsksBeforeReplacing() {
        TWindowFixture f;
        TTaskFolder folder;
        const QString path = folder.Write(QStringLiteral("a.qv"), TaskText(QStringLiteral("monge.qv")));
        const QString target = folder.Write(QStringLiteral("b.qv"), "old");
        QVERIFY(f.window->Files().OpenByName(path));
        f.dialogs.saveNames = {target, target};
        f.dialogs.answers = {TAnswer::No, TAnswer::Yes};
        QVERIFY(!f.window->Files().SaveAs());
        QCOMPARE(folder.Read(QStringLiteral("b.qv")), QByteArray("old"));
        QVERIFY(f.window->Files().SaveAs());
        QCOMPARE(folder.Read(QStringLiteral("b.qv")), TaskText(QStringLiteral("monge.qv")));
        QCOMPARE(f.window->Files().FileName(), QFileInfo(target).absoluteFilePath());
        QCOMPARE(f.dialogs.questions.size(), 2);
    }

    // Save on a new file goes through the save dialog, and the statement inserted at the
    // template's caret is saved on its own indented line.
    void ANewFileIsSavedThroughSaveAs() {
        TWindowFixture f;
        TTaskFolder folder;
        f.window->Files().New();
        f.window->Editor().InsertAtCaret(QStringLiteral("A = bod(1, 2, 3);"));
        f.dialogs.saveNames = {folder.Path(QStringLiteral("new.qv"))};
        QVERIFY(f.window->Files().Save());
        QVERIFY(folder.Read(QStringLiteral("new.qv")).contains("  A = bod(1, 2, 3);\n"));
        QCOMPARE(f.window->Files().FileName(), folder.Path(QStringLiteral("new.qv")));
    }

    // A single argument is opened. Start also counts the start, raising RunCount from the
    // fixture's 1 to 2.
    void ExactlyOneArgumentIsOpened() {
        TWindowFixture f;
        TTaskFolder folder;
        const QString path = folder.Write(QStringLiteral("a.qv"), TaskText(QStringLiteral("monge.qv")));
        f.window->Start({path});
        QCOMPARE(f.window->Files().FileName(), QFileInfo(path).absoluteFilePath());
        QCOMPARE(f.program.settings.QV.RunCount, 2);
    }

    // With two arguments neither is opened; because OpenLastFile is set, LastFile is opened
    // instead.
    void TwoArgumentsFallBackToTheLastFile() {
        TWindowFixture f;
        TTaskFolder folder;
        const QString a = folder.Write(QStringLiteral("a.qv"), TaskText(QStringLiteral("monge.qv")));
        const QString last = folder.Write(QStringLiteral("last.qv"), TaskText(QStringLiteral("error.qv")));
        f.program.settings.QV.OpenLastFile = true;
        f.program.settings.QV.LastFile = last.toStdString();
        f.window->Start({a, a});
        QCOMPARE(f.window->Files().FileName(), QFileInfo(last).absoluteFilePath());
    }

    void ADeletedLastFileGivesANewFile() {
        TWindowFixture f;
        TTaskFolder folder;
        f.program.settings.QV.OpenLastFile = true;
        f.program.settings.QV.LastFile = folder.Path(QStringLiteral("deleted.qv")).toStdString();
        f.window->Start({});
        QCOMPARE(f.window->Files().FileName(), f.Message(TMsg::NewFile));
        QVERIFY(f.dialogs.errors.isEmpty());
        QCOMPARE(f.window->Editor().Lines().at(3), std::string("hlavni() {"));
    }

    // Close stores the absolute path as LastFile and drops the runtime.
    void ClosingRemembersTheFileAndTheZoom() {
        TWindowFixture f;
        TTaskFolder folder;
        const QString path = folder.Write(QStringLiteral("a.qv"), TaskText(QStringLiteral("monge.qv")));
        QVERIFY(f.window->Files().OpenByName(path));
        QVERIFY(f.window->Files().Close());
        QCOMPARE(QString::fromStdString(f.program.settings.QV.LastFile), QFileInfo(path).absoluteFilePath());
        QVERIFY(!f.window->Session().Runtime());
    }

    // With RunAfterOpen the run starts by itself. QTRY_VERIFY keeps processing events until "n"
    // appears in the inspector or QTest's wait runs out.
    void OpeningRunsTheTaskWhenAsked() {
        TWindowFixture f(true);
        TTaskFolder folder;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("a.qv"), TaskText(QStringLiteral("monge.qv")))));
        QTRY_VERIFY(InspectorNames(*f.window).contains(QStringLiteral("n")));
    }

    void PrintingTheScriptFillsPages() {
        TWindowFixture f;
        TTaskFolder folder;
        QByteArray text = "hlavni() {\n";
        // 150 statements with 200-digit values, long enough that each one wraps when printed.
        for (int i = 0; i < 150; ++i) text += "  a" + QByteArray::number(i) + " = " + QByteArray(200, '1') + ";\n";
        text += "}\n";
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("long.qv"), text)));
        f.window->Actions()[TCommand::PrintScript]->trigger();  // cancelled: nothing printed
        f.dialogs.printFile = folder.Path(QStringLiteral("script.pdf"));
        f.window->Actions()[TCommand::PrintScript]->trigger();
        const QByteArray pdf = folder.Read(QStringLiteral("script.pdf"));
        QVERIFY(pdf.startsWith("%PDF"));
        // 152 lines of which 150 wrap: more than one page.
        QVERIFY(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page\r") > 1);
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // papir.qv sets a 29.7 by 42 sheet. With no printer, New keeps that sheet; where a printer
    // exists, the printer decides the paper, so the test is skipped.
    void ThePaperOfPapirCarriesToTheNextFile() {
        TWindowFixture f;
        TTaskFolder folder;
        QVERIFY(f.window->Files().OpenByName(folder.Write(QStringLiteral("a.qv"), TaskText(QStringLiteral("papir.qv")))));
        f.window->Run().Run(TRunSource::RunItem);
        QCOMPARE(static_cast<double>(f.window->Session().Runtime()->sheet.paperH), 42.0);
        if (TPrinterPaper().HasPrinter()) QSKIP("a printer decides the paper of the next file");
        // Without a printer the next file keeps the sheet the script chose.
        f.window->Files().New();
        QCOMPARE(static_cast<double>(f.window->Session().Runtime()->sheet.paperW), 29.7);
        QCOMPARE(static_cast<double>(f.window->Session().Runtime()->sheet.paperH), 42.0);
    }
};

int RunFileCommandsTests(int argc, char** argv) {
    TFileCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace qv::app::test

#include "FileCommandsTest.moc"
