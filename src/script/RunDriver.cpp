// The run driver: source, compile, incremental or full run, and the clean-up afterwards.
#include "RunDriver.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>

#include "core/Numeric.h"
#include "core/TextFile.h"
#include "script/Block.h"
#include "script/Faults.h"
#include "script/Functions.h"
#include "script/MessageIds.h"
#include "script/Object.h"
#include "script/Runtime.h"
#include "script/SourceAssembly.h"
#include "script/Statements.h"

namespace qv {
namespace {

// Overflow has no message of its own and shares the general arithmetic one, as does a value
// outside the enumeration.
TMsg MessageOf(TArithmeticFault fault) {
    switch (fault) {
        case TArithmeticFault::DivisionByZero: return TMsg::DivisionByZero;
        case TArithmeticFault::Overflow: return TMsg::Arithmetic;
        case TArithmeticFault::InvalidOperation: return TMsg::InvalidOperation;
        case TArithmeticFault::MathArgument: return TMsg::MathArgument;
    }
    return TMsg::Arithmetic;
}

long long HeapKilobytes() {
    // Heap in use according to glibc: bytes in allocated ordinary chunks plus bytes in mmapped
    // blocks, in kilobytes.
    struct mallinfo2 info = mallinfo2();
    return static_cast<long long>((info.uordblks + info.hblkhd) / 1024);
}

// Destroys every object of a step after [lastValidStep], scanning each variable from its
// last reference to its first, and every variable left empty. Step 0 always survives.
void DestroyObjectsAfter(TRuntime& runtime, int lastValidStep) {
    // The variables are copied first because DestroyList changes the named registry that would
    // otherwise be iterated.
    std::vector<TQVS*> variables;
    for (TQVS* list : runtime.Lists().Named()) variables.push_back(list);
    for (TQVS* list : variables) {
        bool changed = false;
        // The index is clamped to the current count before stepping down because a destruction may
        // leave the list shorter: with 5 entries, destroying at 4 so that 2 remain makes the next
        // index 1.
        for (int i = list->Count() - 1; i >= 0; i = std::min(i, list->Count()) - 1) {
            TQVObject* object = list->At(i);
            if (object->step > lastValidStep && object->step != 0) {
                DestroyObject(object);
                changed = true;
            }
        }
        // Only a list emptied by this pass is destroyed; a variable that was already empty stays.
        if (changed && list->Empty()) DestroyList(list);
    }
}

// With [onlyUndefined] only user functions the latest scan did not define go; otherwise every user
// function goes.
void RemoveUserFunctions(TRuntime& runtime, bool onlyUndefined) {
    std::vector<TFunction*> doomed;
    for (const auto& f : runtime.functions.All())
        if (f->IsUser() && (!onlyUndefined || !f->definedThisCompile)) doomed.push_back(f.get());
    for (TFunction* f : doomed) runtime.functions.Destroy(f);
}

// Compiles [source] and runs "hlavni": everything between the source and the clean-up.
void Compile(TRuntime& runtime, const std::string& source) {
    TRunState& run = runtime.run;
    runtime.ResetDefaultStyles();
    run.mainChanged = run.otherChanged = false;
    run.redrawAll = false;
    runtime.lastPausedBlock = nullptr;
    run.stepInto = true;
    // The flags are cleared so that ScanFunctions can mark each function it defines in this
    // compile.
    for (const auto& f : runtime.functions.All())
        if (f->IsUser()) f->definedThisCompile = false;
    // After a failed scan every user function is removed and nothing runs.
    if (!ScanFunctions(runtime, source)) {
        RemoveUserFunctions(runtime, false);
        return;
    }
    RemoveUserFunctions(runtime, true);

    // Old objects stay valid only when every step is shown: after stepping back the
    // objects of the hidden steps would be destroyed and never made again.
    if (run.fullRun || run.shownSteps != static_cast<int>(run.stepList.size())) {
        run.mainChanged = run.otherChanged = true;
        run.redrawFrom = 0;
    }
    run.error = false;
    TFunction* main = runtime.functions.Find("hlavni");
    if (!main || !main->IsUser()) {
        runtime.ReportError(0, runtime.Messages().Format(TMsg::NoMain), true);
        return;
    }
    if (run.otherChanged) run.redrawFrom = 0;

    // Lines appended to "hlavni" run alone, keeping their line numbers.
    bool appendedOnly = false;
    std::string fullBody;
    if (run.mainChanged && !run.otherChanged) {
        const std::string old = main->previousBody;
        const std::string now = main->Body();
        // A body of spaces and control characters only counts as blank.
        bool blank = std::all_of(old.begin(), old.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
        // The appended-only run needs a non-zero redraw point, a non-blank old body and a new body
        // that starts with the whole old one.
        if (run.redrawFrom == 0 || blank || now.compare(0, old.size(), old) != 0) {
            run.redrawFrom = 0;
        } else {
            // One carriage return per old line keeps line numbers: an old body with 3 breaks and
            // "x\r" appended runs as "\r\r\rx\r", so x is still counted on the fourth line.
            std::string filler(static_cast<size_t>(std::count(old.begin(), old.end(), '\r')), '\r');
            fullBody = now;
            // The stored text becomes the whole new body, so the next compile compares against it.
            main->previousBody = now;
            main->SetBody(filler + now.substr(old.size()));
            appendedOnly = true;
        }
    }
    // Nothing changed: no run, and the steps and objects stay as they are.
    if (!run.mainChanged && !run.otherChanged) return;

    if (run.redrawFrom == 0) {
        run.stepList.clear();
        runtime.sharedStyles.Clear();
    }
    // With a redraw point of 0 every object goes except those of step 0.
    DestroyObjectsAfter(runtime, run.redrawFrom);
    TQVSRef result = CallFunction(runtime, *main, "");
    result.Reset();
    if (appendedOnly) {
        // Only the appended lines ran; the whole body is put back for later compiles.
        if (TFunction* again = runtime.functions.Find("hlavni")) again->SetBody(fullBody);
    }
}

std::string ElapsedText(std::chrono::steady_clock::duration elapsed, double& totalSeconds) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    totalSeconds = static_cast<double>(ms) / 1000.0;
    // Hours are dropped and the milliseconds are not padded: 75 500 ms gives "1:15.500".
    long long minutes = (ms / 60000) % 60, seconds = (ms / 1000) % 60, millis = ms % 1000;
    return std::to_string(minutes) + ":" + std::to_string(seconds) + "." + std::to_string(millis);
}

void WriteErrorLog(const TRuntime& runtime) {
    // Without a log path nothing is written.
    if (runtime.errorLogPath.empty()) return;
    std::string text;
    for (const TErrorLine& line : runtime.ErrorList()) text += line.Display() + "\n";
    WriteFileAtomic(runtime.errorLogPath, text);  // a failure to write is ignored
}

}  // namespace

std::string AssembleSource(TRuntime& runtime, const std::vector<std::string>& lines) {
    if (lines.empty()) return {};
    std::string source;
    bool inComment = false;
    for (const std::string& line : lines) {
        // Each line is preceded by a carriage return and [inComment] carries over, so a comment
        // spanning lines is stripped throughout: {"a", "b"} gives "\ra\rb\r" before preprocessing.
        source += '\r';
        source += StripComments(line, inComment);
    }
    source += '\r';
    TSourceAssembler assembler(runtime.Languages(), runtime.Messages(), runtime, runtime.sourcePaths);
    source = assembler.Preprocess(source);
    if (assembler.Failed()) source.clear();  // nothing is compiled or run
    return source;
}

void RunScript(TRuntime& runtime, const std::vector<std::string>& lines) {
    TRunState& run = runtime.run;
    TRunHost& host = runtime.Host();
    const TMessages& messages = runtime.Messages();

    runtime.ClearErrorList();
    host.RunStarting();
    // An error in the previous run forces a full run now.
    if (run.error) run.fullRun = true;
    run.error = false;
    run.progressMaximum = 1;
    run.progressPosition = 0;
    host.StatusText(3, messages.Text(TMsg::RunStarting));
    run.resumeLine = 0;
    run.startTime = std::chrono::steady_clock::now();
    run.running = true;
    run.suppressMessages = false;
    host.UpdateProgress(run);

    const std::string source = AssembleSource(runtime, lines);
    const size_t codeLength = source.size();
    run.executedLines = 0;
    run.processedCharacters = 0;

    // An empty source means no lines or a failed include; the compile and clean-up are skipped.
    if (!source.empty()) {
        try {
            Compile(runtime, source);
        } catch (const EArithmeticFault& fault) {
            runtime.Report(MessageOf(fault.Kind()));
        } catch (const std::exception&) {
            runtime.Report(TMsg::OtherFailure);
        }
        // Whatever way the compile ended, the float flags, the open blocks and the call depth are
        // reset for the next run.
        ClearFloatFlags();
        EndAllBlocks(runtime);
        runtime.callDepth = 0;
    }
    run.fullRun = false;

    // After an error the next drawing starts on a clean paper; otherwise the progress is shown as
    // complete.
    if (run.error) run.redrawFrom = 0;
    else run.progressPosition = run.progressMaximum;
    host.UpdateProgress(run);

    double totalSeconds = 0;
    std::string elapsed = ElapsedText(std::chrono::steady_clock::now() - run.startTime, totalSeconds);
    host.StatisticsLine(4, "Doba běhu: " + elapsed);
    host.StatisticsLine(5, "Délka kódu: " + std::to_string(codeLength) + " znaků");
    host.StatisticsLine(6, "Zpracováno znaků: " + std::to_string(run.processedCharacters) + " znaků");
    // Guards the division: a run under one millisecond shows no speed line.
    if (totalSeconds != 0)
        host.StatisticsLine(7, "Rychlost: " +
                                   FormatNumber(10, 1, static_cast<Real>(run.processedCharacters) / totalSeconds) +
                                   " znaků/s");
    const std::string anonymous = "!: " + std::to_string(runtime.AnonymousListCount());
    host.StatisticsLine(8, anonymous + " A: " + std::to_string(HeapKilobytes()) + " KB");
    host.StatusText(3, messages.Text(TMsg::RunEnded));

    // With messages suppressed the error list is replaced by one unnumbered closing line.
    if (run.suppressMessages) runtime.SetClosingLine(messages.Text(TMsg::RunStopped), run.error);
    WriteErrorLog(runtime);

    run.drawing = true;
    host.UpdateProgress(run);
    host.UpdateObjectList();
    // Marking every step as shown lets the next compile keep the old objects.
    run.shownSteps = static_cast<int>(run.stepList.size());
    if (run.redrawAll) run.redrawFrom = 0;
    host.Redraw();
    run.running = false;
    // The heap is measured again after the redraw.
    host.StatisticsLine(8, anonymous + " A: " + std::to_string(HeapKilobytes()));
    host.UpdateObjectList();
    run.drawing = false;
    host.UpdateProgress(run);
    host.RunEnded(run.error);
    // The completion list is rebuilt only when functions other than "hlavni" changed.
    if (run.otherChanged) host.RebuildCompletion();
}

}  // namespace qv
