// Argument reading and the shared failure report of the command built-ins.
#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Real.h"
#include "script/Functions.h"
#include "script/ObjectKinds.h"

namespace qv {

// The evaluated arguments of one call, in order.
struct TArguments {
    std::vector<TQVSRef> lists;
    bool failed = false;  // an argument reported a fatal error; the handler gives none

    int Count() const { return static_cast<int>(lists.size()); }
    TQVS& operator[](int i) const { return *lists[static_cast<size_t>(i)]; }
};

// Evaluates the arguments of [call] one by one, at most [maxCount] of them. Reading stops
// at the first argument that gives nothing (the end of the list, or an empty argument), so
// a trailing comma is ignored; what follows [maxCount] is not evaluated.
TArguments ReadArguments(TRuntime& runtime, const TBuiltinCall& call, int maxCount = INT_MAX);

// Reports message 25 for [call]: its name in the script's current language and its
// argument text as written. Returns none, so a handler can end with it.
TQVSRef ReportFailure(TRuntime& runtime, const TBuiltinCall& call);

// The number [object] holds, or empty when it is not a number.
inline std::optional<Real> NumberValue(const TQVObject* object) {
    if (const auto* number = ObjectCast<TQVNumber>(object)) return number->value;
    return std::nullopt;
}

// [x] rounded halves to even and clamped into [low] … [high]; empty for NaN.
std::optional<int> RoundClamped(Real x, int low = INT_MIN, int high = INT_MAX);

// [x] truncated towards zero and clamped into [low] … [high]; empty for NaN.
std::optional<int> TruncClamped(Real x, int low = INT_MIN, int high = INT_MAX);

// Calls [visit] with every combination of one object from each of [lists] (the first list
// outermost, each in its own order). The entries are read before the first visit, so the
// visitor may change the objects but must not destroy them.
template <class TVisit>
void ForEachCombination(const std::vector<const TQVS*>& lists, TVisit&& visit) {
    std::vector<std::vector<TQVObject*>> values;
    values.reserve(lists.size());
    for (const TQVS* list : lists) {
        if (!list || list->Empty()) return;
        values.emplace_back(list->begin(), list->end());
    }
    std::vector<size_t> at(values.size(), 0);
    std::vector<TQVObject*> combination(values.size());
    while (true) {
        for (size_t i = 0; i < values.size(); ++i) combination[i] = values[i][at[i]];
        visit(combination);
        // An odometer: the last list turns fastest.
        size_t i = values.size();
        while (i > 0) {
            --i;
            if (++at[i] < values[i].size()) break;
            at[i] = 0;
            if (i == 0) return;
        }
        if (values.empty()) return;
    }
}

}  // namespace qv
