// The run-control built-ins and "podm".
#include "RunCommands.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "CommandArguments.h"
#include "script/Evaluator.h"
#include "script/Runtime.h"

namespace qv {

TQVSRef BuiltinStop(TRuntime& runtime, const TBuiltinCall&) {
    // Step into lets the pause happen whichever block runs next.
    runtime.run.paused = true;
    runtime.run.stepInto = true;
    return MakeTemporary(runtime);
}

TQVSRef BuiltinKonec(TRuntime& runtime, const TBuiltinCall&) {
    // The error flag unwinds every block; suppressing messages keeps the end quiet.
    runtime.run.paused = false;
    runtime.run.stepMode = false;
    runtime.run.error = true;
    runtime.run.suppressMessages = true;
    return MakeTemporary(runtime);
}

TQVSRef BuiltinPocetkroku(TRuntime& runtime, const TBuiltinCall& call) {
    TArguments args = ReadArguments(runtime, call, 1);
    if (args.failed) return {};
    bool set = false;
    if (args.Count() == 1)
        for (const TQVObject* object : args[0])
            if (auto n = NumberValue(object))
                if (auto maximum = TruncClamped(*n, 0, INT_MAX)) {
                    runtime.run.progressMaximum = *maximum;
                    runtime.run.progressPosition = 0;
                    set = true;
                }
    if (!set) return ReportFailure(runtime, call);
    runtime.Host().UpdateProgress(runtime.run);
    return MakeTemporary(runtime);
}

TQVSRef BuiltinKrok(TRuntime& runtime, const TBuiltinCall& call) {
    TArguments args = ReadArguments(runtime, call, 1);
    if (args.failed) return {};
    std::vector<int> steps;
    if (args.Count() == 0) {
        steps.push_back(1);
    } else {
        for (const TQVObject* object : args[0])
            if (auto n = NumberValue(object))
                if (auto k = TruncClamped(*n)) steps.push_back(*k);
        if (steps.empty()) return ReportFailure(runtime, call);
    }
    for (int k : steps) {
        // Kept within 0 … INT_MAX: a progress bar has no negative positions.
        std::int64_t position = std::int64_t{runtime.run.progressPosition} + k;
        runtime.run.progressPosition = static_cast<int>(std::clamp<std::int64_t>(position, 0, INT_MAX));
    }
    runtime.Host().UpdateProgress(runtime.run);
    return MakeTemporary(runtime);
}

TQVSRef BuiltinPodm(TRuntime& runtime, const TBuiltinCall& call) {
    int position = 1;
    TQVSRef condition = EvaluateExpression(runtime, call.arguments, position);
    if (runtime.run.error) return {};
    // The numbers are read before any branch runs: a branch may change the condition's list.
    std::vector<bool> choices;
    if (condition)
        for (const TQVObject* object : *condition)
            if (auto n = NumberValue(object)) choices.push_back(*n != 0);
    condition.Reset();
    // Without a number nothing is chosen; the one value nothing keeps the statement alive.
    if (choices.empty()) return MakeNothing(runtime);

    TQVSRef single;
    TQVSRef combined = choices.size() > 1 ? MakeTemporary(runtime) : TQVSRef();
    for (bool first : choices) {
        for (int branch = 0; branch < 2; ++branch) {
            const bool evaluate = (branch == 0) == first;
            TQVSRef value = EvaluateExpression(runtime, call.arguments, position, !evaluate);
            if (runtime.run.error) return {};
            if (!evaluate || !value) continue;
            if (combined) {
                for (TQVObject* object : *value) combined->Add(object);
            } else {
                single = std::move(value);
            }
        }
    }
    if (combined) return combined;
    return single ? std::move(single) : MakeNothing(runtime);
}

}  // namespace qv
