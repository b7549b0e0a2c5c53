// The list built-ins.
#include "Lists.h"

#include "script/Evaluator.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// Every value of every argument, in order, shared into [into].
void CollectArguments(TRuntime& runtime, const TBuiltinCall& call, TQVS& into) {
    int position = 1;
    while (position < static_cast<int>(call.arguments.size())) {
        TQVSRef value = EvaluateExpression(runtime, call.arguments, position);
        if (value)
            for (TQVObject* object : *value) into.Add(object);
        if (runtime.run.error) return;
    }
}

}  // namespace

TQVSRef BuiltinM(TRuntime& runtime, const TBuiltinCall& call) {
    TQVSRef result = MakeTemporary(runtime);
    CollectArguments(runtime, call, *result);
    return result;
}

TQVSRef BuiltinSkup(TRuntime& runtime, const TBuiltinCall& call) {
    TQVSRef items = MakeTemporary(runtime);
    CollectArguments(runtime, call, *items);
    TQVSRef result = MakeTemporary(runtime);
    Make<TQVQVS>(*result).SetItems(std::move(items));
    return result;
}

TQVSRef BuiltinNic(TRuntime& runtime, const TBuiltinCall&) { return MakeNothing(runtime); }

}  // namespace qv
