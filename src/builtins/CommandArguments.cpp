// Argument reading and the shared failure report of the command built-ins.
#include "CommandArguments.h"

#include <cmath>
#include <string>

#include "core/Numeric.h"
#include "script/Evaluator.h"
#include "script/MessageIds.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// Clamping happens before the cast, so the cast only sees values inside [low, high]. NaN gives
// empty.
std::optional<int> Clamped(Real x, int low, int high) {
    if (std::isnan(x)) return std::nullopt;
    if (x <= static_cast<Real>(low)) return low;
    if (x >= static_cast<Real>(high)) return high;
    return static_cast<int>(x);
}

}  // namespace

TArguments ReadArguments(TRuntime& runtime, const TBuiltinCall& call, int maxCount) {
    TArguments args;
    const int length = static_cast<int>(call.arguments.size());
    // This skips the opening bracket the argument text starts with.
    int position = 1;
    while (args.Count() < maxCount && position < length) {
        TQVSRef value = EvaluateExpression(runtime, call.arguments, position);
        if (runtime.run.error) {
            // The argument has already reported. The handler is expected to check failed and give
            // nothing.
            args.failed = true;
            break;
        }
        // The first argument that gives nothing ends reading, even if more text follows.
        if (!value) break;
        args.lists.push_back(std::move(value));
    }
    return args;
}

TQVSRef ReportFailure(TRuntime& runtime, const TBuiltinCall& call) {
    const std::string name =
        runtime.Languages().TranslateFunctionBack(runtime.Program().language, std::string(call.name));
    // The argument text starts with the opening bracket, which the message leaves out.
    std::string_view text = call.arguments.empty() ? call.arguments : call.arguments.substr(1);
    runtime.Report(TMsg::BuiltinFailed, {name, std::string(text)});
    return {};
}

// The value is rounded before clamping: 2.5 gives 2, and 300.5 with 0 … 255 gives 255.
std::optional<int> RoundClamped(Real x, int low, int high) { return Clamped(RoundHalfEven(x), low, high); }

// -1.7 gives -1.
std::optional<int> TruncClamped(Real x, int low, int high) { return Clamped(std::trunc(x), low, high); }

}  // namespace qv
