// The built-ins that edit variables and filter values.
#include "ListCommands.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "CommandArguments.h"
#include "core/Numeric.h"
#include "geometry/Vector.h"
#include "script/Evaluator.h"
#include "script/MessageIds.h"
#include "script/Operators.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// The parameter of [point] along the line p1 + t·u, measured in the first coordinate in
// which u is not ≈ 0; empty for a line without direction.
std::optional<Real> LineParameter(const TVec3& p1, const TVec3& u, const TVec3& point) {
    for (int k = 0; k < 3; ++k)
        if (!Eq(Coord(u, k), 0)) return (Coord(point, k) - Coord(p1, k)) / Coord(u, k);
    return std::nullopt;
}

}  // namespace

TQVSRef BuiltinZrus(TRuntime& runtime, const TBuiltinCall& call) {
    const int length = static_cast<int>(call.arguments.size());
    int position = 1;
    // Each list goes before the next argument is read, so «zrus(a, a)» finds the second
    // "a" gone instead of destroying it twice.
    while (position < length) {
        TQVSRef value = EvaluateExpression(runtime, call.arguments, position);
        if (runtime.run.error) return {};
        if (!value) break;
        if (value->IsUnbound()) runtime.Report(TMsg::DeletingUnknownName, {}, false);
        // «a = zrus(a)», «a + zrus(a)», «m(a, zrus(a))»: an evaluation or a call in progress
        // has read the variable and still holds it besides this call.
        if (value->Holders() > 1) return ReportFailure(runtime, call);
        DestroyList(value.Release());
    }
    runtime.run.redrawAll = true;
    return MakeTemporary(runtime);
}

TQVSRef BuiltinPrepis(TRuntime& runtime, const TBuiltinCall& call) {
    TArguments args = ReadArguments(runtime, call, 2);
    if (args.failed) return {};
    if (args.Count() < 2) return ReportFailure(runtime, call);
    // Only x's references go: an object that another list shares (a parameter passed by
    // value) stays there.
    args[0].Clear();
    TQVSRef copy = args[1].Clone({}, true);
    TQVSRef result = Operate(runtime, args.lists[0].Get(), TToken::Assign, copy.Get());
    if (!result) return {};
    if (result->Empty()) return ReportFailure(runtime, call);
    return result;
}

TQVSRef BuiltinZvetsi(TRuntime& runtime, const TBuiltinCall& call) {
    TArguments args = ReadArguments(runtime, call, 2);
    if (args.failed) return {};
    if (args.Count() == 0) return ReportFailure(runtime, call);
    const Real sign = call.variant;
    bool changed = false;
    for (TQVObject* object : args[0]) {
        auto* number = ObjectCast<TQVNumber>(object);
        if (!number) continue;
        if (args.Count() == 1) {
            number->value += sign;
            changed = true;
            continue;
        }
        for (const TQVObject* step : args[1])
            if (auto k = NumberValue(step)) {
                number->value += sign * *k;
                changed = true;
            }
    }
    if (!changed) return ReportFailure(runtime, call);
    return std::move(args.lists[0]);
}

TQVSRef BuiltinBeznic(TRuntime& runtime, const TBuiltinCall& call) {
    TArguments args = ReadArguments(runtime, call, 1);
    if (args.failed) return {};
    TQVSRef result = MakeTemporary(runtime);
    if (args.Count() == 1)
        for (TQVObject* object : args[0])
            if (object->Kind() != TObjectKind::Nothing) result->Add(object);
    return result;
}

TQVSRef BuiltinSeradbnp(TRuntime& runtime, const TBuiltinCall& call) {
    TArguments args = ReadArguments(runtime, call);
    if (args.failed) return {};
    TQVSRef result = MakeTemporary(runtime);
    if (args.Count() == 0) return result;
    std::vector<TPoint*> points;
    for (int i = 1; i < args.Count(); ++i)
        for (TQVObject* object : args[i])
            if (auto* point = ObjectCast<TPoint>(object)) points.push_back(point);

    struct TPlaced {
        Real t;
        TPoint* point;
    };
    // NaN parameters sort last, so the order stays a strict weak one.
    auto before = [](const TPlaced& a, const TPlaced& b) {
        if (std::isnan(a.t)) return false;
        return std::isnan(b.t) || a.t < b.t;
    };
    std::vector<TPlaced> placed;
    for (const TQVObject* object : args[0]) {
        const auto* line = ObjectCast<TLine>(object);
        if (!line) continue;
        const TVec3 u = VecSub(line->p2, line->p1);
        placed.clear();
        for (TPoint* point : points) {
            auto t = LineParameter(line->p1, u, point->position);
            if (!t) break;
            placed.push_back({*t, point});
        }
        if (placed.size() != points.size()) continue;  // a line without direction orders nothing
        // Stable: of equal parameters the earlier point comes first.
        std::stable_sort(placed.begin(), placed.end(), before);
        for (const TPlaced& p : placed) result->Add(p.point);
    }
    return result;
}

TQVSRef BuiltinText(TRuntime& runtime, const TBuiltinCall& call) {
    TArguments args = ReadArguments(runtime, call, 1);
    if (args.failed) return {};
    TQVSRef result = MakeTemporary(runtime);
    if (args.Count() == 1)
        for (const TQVObject* object : args[0])
            if (const auto* text = ObjectCast<TQVText>(object)) {
                runtime.ReportError(runtime.CurrentLine(), text->text, false);
                Make<TQVObject>(*result);
            }
    return result;
}

}  // namespace qv
