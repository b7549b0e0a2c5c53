// The list built-ins: "m", "skup", "nic" and "usp".
#include "Lists.h"

#include <cstdlib>
#include <optional>

#include "CallPattern.h"
#include "script/MessageIds.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// At most this many groups: the residues are chosen by numbers of one argument each.
constexpr int MaxGroups = 32;

// The value of argument [i] when it is exactly one number.
std::optional<Real> SingleNumber(const TCallPattern& call, int i) {
    if (i >= call.Supplied()) return std::nullopt;
    const TQVS& argument = call.Argument(i);
    if (argument.Count() != 1) return std::nullopt;
    const auto* number = ObjectCast<TQVNumber>(argument.At(0));
    if (!number) return std::nullopt;
    return number->value;
}

}  // namespace

TQVSRef BuiltinM(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern pattern(runtime, call);
    if (!pattern.ReadAllArguments()) return {};
    TQVSRef result = MakeTemporary(runtime);
    for (TQVObject* object : pattern.ValuesFrom(0)) result->Add(object);
    return result;
}

TQVSRef BuiltinSkup(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern pattern(runtime, call);
    if (!pattern.ReadAllArguments()) return {};
    TQVSRef items = MakeTemporary(runtime);
    for (TQVObject* object : pattern.ValuesFrom(0)) items->Add(object);
    TQVSRef result = MakeTemporary(runtime);
    Make<TQVQVS>(*result).SetItems(std::move(items));
    return result;
}

TQVSRef BuiltinNic(TRuntime& runtime, const TBuiltinCall&) { return MakeNothing(runtime); }

// usp(n, k1, …, kn, values…): copies of the values, regrouped by their position c (from 0)
// modulo n: first those with residue |k1| - 1, then |k2| - 1, and so on; a negative k takes
// its group from the last position back.
TQVSRef BuiltinUsp(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern pattern(runtime, call);
    if (!pattern.ReadAllArguments()) return {};
    std::optional<Real> groups = SingleNumber(pattern, 0);
    if (!groups) {
        pattern.Report(TMsg::NotSingleNumber);
        return pattern.Finish(TMsg::BuiltinFailed);
    }
    std::optional<std::int32_t> n = RoundToInt32(*groups);
    if (!n || *n < 1 || *n > MaxGroups) {
        pattern.Report(TMsg::GroupCount);
        return pattern.Finish(TMsg::BuiltinFailed);
    }
    std::vector<std::int64_t> keys;
    for (int i = 1; i <= *n; ++i) {
        std::optional<Real> key = SingleNumber(pattern, i);
        if (!key) {
            pattern.Report(TMsg::NotSingleNumber);
            return pattern.Finish(TMsg::BuiltinFailed);
        }
        // Far beyond any residue: such a key selects nothing, and stays in range here.
        keys.push_back(RoundClamped(*key));
    }
    TQVSRef copies = MakeTemporary(runtime);
    for (TQVObject* object : pattern.ValuesFrom(*n + 1)) object->CloneInto(*copies);
    const int count = copies->Count();
    for (std::int64_t key : keys) {
        const std::int64_t residue = std::llabs(key) - 1;
        if (residue < 0 || residue >= *n) continue;
        if (key > 0) {
            for (int c = 0; c < count; ++c)
                if (c % *n == residue) pattern.Result().Add(copies->At(c));
        } else {
            for (int c = count - 1; c >= 0; --c)
                if (c % *n == residue) pattern.Result().Add(copies->At(c));
        }
    }
    return pattern.Finish(TMsg::BuiltinFailed);
}

}  // namespace qv
