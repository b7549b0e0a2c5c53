// The function table, descriptions, constants and calls with their statement loop.
#include "Functions.h"

#include "core/TextFile.h"
#include "script/Block.h"
#include "script/Evaluator.h"
#include "script/Faults.h"
#include "script/MessageIds.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"
#include "script/Statements.h"

namespace qv {
namespace {

// Strips every byte of value 32 or below from both ends, so spaces, tabs and other control
// characters go; an all-blank string becomes empty.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return s.substr(b, e - b);
}

// Keeps the call depth while a call runs, also when a fault unwinds it.
struct TCallDepth {
    // The destructor undoes the increment on every exit, including an EArithmeticFault thrown from
    // a built-in or a nested call.
    int& depth;
    explicit TCallDepth(int& d) : depth(d) { ++depth; }
    ~TCallDepth() { --depth; }
};

// Binds the arguments of a call of [function] to the parameters of its new [block]; the
// arguments are evaluated with the caller's block current. False when binding failed.
bool BindArguments(TRuntime& runtime, TFunction& function, TBlock& block, std::string_view arguments,
                   int callerLine) {
    const auto& parameters = function.parameters;
    size_t bound = 0;
    int position = 1;
    while (position < static_cast<int>(arguments.size())) {
        // The new block is taken off the stack while an argument is evaluated so its names resolve
        // in the caller's scope, then pushed back so the parameter is bound in the callee's block.
        runtime.RemoveBlock(block);
        TQVSRef argument = EvaluateExpression(runtime, arguments, position);
        runtime.PushBlock(block);
        // More arguments than parameters, or an argument that gave no value, ends binding with
        // false; the caller then reports wrong arguments.
        if (bound >= parameters.size() || !argument) return false;
        const std::string& parameter = parameters[bound];
        // A leading "*" marks a by-reference parameter: the argument's own variable gets the name
        // without the star, bound in the current scope, which is the callee's block.
        if (parameter[0] == '*') {
            TQVS* variable = argument.Get();
            if (argument->IsUnbound()) {
                // An unknown name passed by reference becomes a new variable; the block is removed
                // again so MakeVariable works in the caller's scope.
                runtime.RemoveBlock(block);
                variable = &MakeVariable(runtime, argument->Name());
                runtime.PushBlock(block);
            } else if (argument->IsTemporary()) {
                runtime.ReportError(callerLine, runtime.Messages().Format(TMsg::NotAVariable, {argument->Name()}), true);
                return false;
            }
            variable->BindName(parameter.substr(1), function.name, runtime.CurrentScope());
        } else {
            // A by-value parameter needs an existing value, so an unknown name is reported here at
            // the caller's line.
            if (argument->IsUnbound()) {
                runtime.ReportError(callerLine, runtime.Messages().Format(TMsg::UnknownName, {argument->Name()}), true);
                return false;
            }
            argument->Share(parameter, false);
        }
        ++bound;
    }
    // Too few arguments also fails: with two parameters and one argument, bound ends at 1 and the
    // result is false.
    return bound == parameters.size();
}

// Holds the statement loop while the run is paused and the pause belongs to this call.
void PauseIfAsked(TRuntime& runtime, const TFunction& function) {
    TRunState& run = runtime.run;
    TBlockFrame* current = runtime.CurrentBlock();
    // Nothing happens unless the run is paused and the current block's function has this
    // function's name.
    if (!run.paused || !current || current->function != function.name) return;
    // Staying in the block last paused at pauses again; moving to another block pauses only when
    // stepInto is set, and it is cleared here.
    if (current != runtime.lastPausedBlock && !run.stepInto) return;
    runtime.lastPausedBlock = current;
    run.stepInto = false;
    TRunHost& host = runtime.Host();
    host.UpdateObjectList();
    host.UpdateProgress(run);
    run.shownSteps = static_cast<int>(run.stepList.size());
    if (run.redrawAll) run.redrawFrom = 0;
    host.Redraw();
    host.ShowLine(current->line);
    host.StatisticsLine(8, "!: " + std::to_string(runtime.AnonymousListCount()));
    run.redrawAll = false;
    // The statement loop is held here until the host ends the pause.
    host.WaitWhilePaused(run);
}

TQVSRef CallUserFunction(TRuntime& runtime, TFunction& function, std::string_view arguments) {
    // Read before MakeBlock makes the function's block current, so binding errors point at the
    // call site.
    const int callerLine = runtime.CurrentLine();
    TBlock& block = MakeBlock(runtime, function.name, function.name != "hlavni", function.body,
                              function.Body(), function.startLine);
    // Taken after MakeBlock, so it counts the function's own block: from a caller at depth 3 the
    // loop runs while the depth is 4 or more and stops when that block ends.
    const int depth = runtime.BlockDepth();
    if (!BindArguments(runtime, function, block, arguments, callerLine)) {
        // The block is ended before the report, so a failed call leaves the block stack as it was.
        EndBlock(runtime, block);
        runtime.ReportError(callerLine,
                            runtime.Messages().Format(TMsg::WrongArguments) + " '" + function.name + "'.", true);
        return {};
    }

    TRunState& run = runtime.run;
    TRunHost& host = runtime.Host();
    TQVSRef result;
    while (runtime.BlockDepth() >= depth) {
        auto& current = static_cast<TBlock&>(*runtime.CurrentBlock());
        const int line = current.line;
        TStatementResult statement;
        // A breakpoint line is first skipped with resumeLine set to it and the run paused; the
        // next pass over that line executes it and clears resumeLine, so the same breakpoint does
        // not stop it twice.
        if (line == run.resumeLine) {
            statement = ExecuteStatement(runtime, current);
            run.resumeLine = -1;
        } else if (host.HasBreakpoint(line)) {
            run.paused = run.stepInto = true;
            run.resumeLine = line;
        } else {
            statement = ExecuteStatement(runtime, current);
        }
        // Progress goes to the host only when executedLines is a multiple of 100, not after every
        // statement.
        if (run.executedLines % 100 == 0) host.UpdateProgress(run);
        // The last statement that produced a result gives the call's value; earlier results are
        // replaced.
        if (statement.result) result = std::move(statement.result);
        // Ending the function's own block drops BlockDepth below depth and ends the loop.
        if (statement.finished) EndBlock(runtime, current);
        host.ProcessEvents();
        // In step mode every statement sets paused, so PauseIfAsked can stop after each one.
        if (run.stepMode) run.paused = true;
        PauseIfAsked(runtime, function);
    }

    // A function that produced no result still returns a value from MakeNothing, so a successful
    // call never yields null.
    if (!result) result = MakeNothing(runtime);
    // After the function's block has ended, CurrentFunction is the caller's, which becomes the
    // owner of the result.
    result->SetOwnerFunction(runtime.CurrentFunction());
    if (function.name != "hlavni" && run.stepMode) run.redrawAll = true;
    return result;
}

}  // namespace

TFunction* TFunctionTable::Find(std::string_view name) const { return m_names.Find(name).As<TFunction>(); }

TFunction& TFunctionTable::Make(std::string name, TFunctionKind kind) {
    // An earlier record of that name is destroyed, so pointers to it are no longer valid after
    // Make.
    if (TFunction* old = Find(name)) Destroy(old);
    auto record = std::make_unique<TFunction>();
    record->kind = kind;
    record->name = std::move(name);
    m_names.Insert(record->name, Item::Ref(record.get()));
    m_records.push_back(std::move(record));
    return *m_records.back();
}

void TFunctionTable::Destroy(TFunction* function) {
    // The trie entry is removed only when it maps to this very record, so a record of the same
    // name elsewhere in the trie keeps its entry.
    if (Find(function->name) == function) m_names.Remove(function->name);
    std::erase_if(m_records, [&](const auto& r) { return r.get() == function; });
}

TFunction& TFunctionTable::RegisterBuiltin(std::string name, TBuiltinHandler handler, int variant) {
    TFunction& f = Make(std::move(name), TFunctionKind::Builtin);
    f.handler = handler;
    f.variant = variant;
    return f;
}

void LoadDescriptions(TRuntime& runtime, const std::string& folder, int language) {
    // Slot 0 is the default file and 1 to 10 are languages; any other number loads nothing.
    if (language < 0 || language >= TFunction::DescriptionSlots) return;
    std::string file = language == 0 ? "default" : runtime.Languages().Name(language);
    auto text = ReadTextFile(folder + file + ".fds");
    if (!text) return;
    for (const std::string& raw : text->lines) {
        std::string line = Trim(raw);
        // Blank lines and lines starting with "//" are skipped, as are lines without a tab or with
        // nothing before it.
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        std::string name = Trim(line.substr(0, tab));
        if (name.empty()) continue;
        // File names are translated to canonical names; descriptions of unknown functions are
        // dropped, and a repeated name overwrites the earlier description.
        std::string canonical = runtime.Languages().TranslateFunction(language, name);
        if (TFunction* function = runtime.functions.Find(canonical))
            function->descriptions[static_cast<size_t>(language)] = Trim(line.substr(tab + 1));
    }
}

void DefineConstants(TRuntime& runtime) {
    const std::pair<const char*, Real> constants[] = {
        {"nek", Undefined}, {"?", Undefined}, {"vse", Undefined}, {"pi", Pi}};
    for (const auto& [name, value] : constants) {
        TQVS& list = MakeVariable(runtime, name);
        Make<TQVNumber>(list).value = value;
    }
}

TQVSRef CallFunction(TRuntime& runtime, TFunction& function, std::string_view arguments) {
    // Checked before TCallDepth increments, so calls nest at most MaxCallDepth deep and the next
    // one is reported and returns null.
    if (runtime.callDepth >= MaxCallDepth) {
        runtime.Report(TMsg::CallsTooDeep, {function.name});
        return {};
    }
    TCallDepth depth(runtime.callDepth);
    if (function.IsUser()) return CallUserFunction(runtime, function, arguments);
    if (!function.handler) return {};
    // Flags are cleared before the handler and checked after it, so a floating-point fault raised
    // inside a built-in throws EArithmeticFault here.
    ClearFloatFlags();
    TQVSRef result = function.handler(runtime, {function.name, arguments, function.variant});
    CheckFloatFlags();
    return result;
}

}  // namespace qv
