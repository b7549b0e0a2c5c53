// The built-ins that set the sheet the drawer reads.
#include "SheetCommands.h"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "CommandArguments.h"
#include "core/Numeric.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// The paper sizes a sheet may have, cm: beyond them the paper images cannot be allocated,
// and a size of 0 would divide by zero.
constexpr Real MinPaperSize = 1;
constexpr Real MaxPaperSize = 200;

// Borders, line widths and origin shifts beyond this many units are refused, so that their
// pixel positions stay far inside the integer range at any resolution.
constexpr Real MaxSheetMeasure = 1000;

struct TProjection {
    std::string_view name;
    int viewMode;
    bool mirrored;  // the plan's y upwards and the elevation's z downwards
};

// Any other name is the Monge projection with the default signs.
constexpr TProjection Projections[] = {
    {"kotovane", 2, false},
    {"papir", 1, false},
    {"mongeovo2", 0, true},
    {"kotovane2", 2, true},
};

// Every number among the values of [args], in order; false when a value is not a number.
bool AllNumbers(const TArguments& args, std::vector<TQVObject*>& numbers) {
    for (const TQVSRef& list : args.lists)
        for (TQVObject* object : *list) {
            if (!ObjectCast<TQVNumber>(object)) return false;
            numbers.push_back(object);
        }
    return true;
}

// The numbers among the values of [args], in order; other values are passed over.
std::vector<TQVObject*> NumbersAmong(const TArguments& args) {
    std::vector<TQVObject*> numbers;
    for (const TQVSRef& list : args.lists)
        for (TQVObject* object : *list)
            if (ObjectCast<TQVNumber>(object)) numbers.push_back(object);
    return numbers;
}

Real ValueOf(const TQVObject* object) { return static_cast<const TQVNumber*>(object)->value; }

bool WithinMeasure(Real x) { return std::isfinite(x) && std::fabs(x) <= MaxSheetMeasure; }

// The ground line "x" that the planes of projection bring: shown and never labelled in the
// Monge projection, hidden in the others.
void ShowGroundLine(TRuntime& runtime, bool shown) {
    TQVS* list = runtime.GlobalScope().Find("x").As<TQVS>();
    if (!list) return;
    for (TQVObject* object : *list) {
        auto* line = ObjectCast<TLine>(object);
        if (!line) continue;
        TDrawStyle style = *GetStyle(runtime.defaultStyles, *line, 1, 1);
        style.hidden = !shown;
        SetStyle(*line, 0, 1, style);
        line->Slot(1).flag = false;
        line->Slot(2).flag = false;
        return;
    }
}

}  // namespace

TQVSRef BuiltinZobrazeni(TRuntime& runtime, const TBuiltinCall& call) {
    TArguments args = ReadArguments(runtime, call, 1);
    if (args.failed) return {};
    bool any = false;
    TSheetState& sheet = runtime.sheet;
    if (args.Count() == 1)
        for (const TQVObject* object : args[0]) {
            const auto* text = ObjectCast<TQVText>(object);
            if (!text) continue;
            any = true;
            sheet.signs = {DefaultPlanSigns, DefaultElevationSigns};
            sheet.viewMode = 0;
            for (const TProjection& projection : Projections) {
                if (projection.name != text->text) continue;
                sheet.viewMode = projection.viewMode;
                if (projection.mirrored) {
                    sheet.signs[0].v = -1;
                    sheet.signs[1].v = 1;
                }
            }
        }
    if (!any) return ReportFailure(runtime, call);
    // Lines, planes and the rest keep to their half of the sheet only in the Monge projection.
    runtime.ResetDefaultStyles();
    ShowGroundLine(runtime, sheet.viewMode == 0);
    runtime.run.redrawAll = true;
    return std::move(args.lists[0]);
}

TQVSRef BuiltinPapir(TRuntime& runtime, const TBuiltinCall& call) {
    TArguments args = ReadArguments(runtime, call, 6);
    if (args.failed) return {};
    std::vector<TQVObject*> numbers;
    if (!AllNumbers(args, numbers) || numbers.size() < 3) return ReportFailure(runtime, call);
    const Real width = ValueOf(numbers[0]);
    const Real height = ValueOf(numbers[1]);
    auto orientation = RoundClamped(ValueOf(numbers[2]));
    auto inRange = [](Real size) { return size >= MinPaperSize && size <= MaxPaperSize; };
    if (!inRange(width) || !inRange(height) || !orientation) return ReportFailure(runtime, call);
    // The axis scales: the fourth number for all three, then y and z on their own.
    std::array<Real, 3> scale{1, 1, 1};
    if (numbers.size() > 3) scale.fill(ValueOf(numbers[3]));
    if (numbers.size() > 4) scale[1] = ValueOf(numbers[4]);
    if (numbers.size() > 5) scale[2] = ValueOf(numbers[5]);
    // A scale of 0 would divide the drawing area by zero; a huge one leaves no picture.
    for (Real s : scale)
        if (!WithinMeasure(s) || Eq(s, 0)) return ReportFailure(runtime, call);

    // Length and width in hundredths of a centimetre, as the printer takes them.
    const int length = static_cast<int>(RoundHalfEven(height * 100));
    const int across = static_cast<int>(RoundHalfEven(width * 100));
    TSheetState& sheet = runtime.sheet;
    if (*orientation == 1) {
        sheet.paperW = across / 100.0L;
        sheet.paperH = length / 100.0L;
    } else {
        sheet.paperW = length / 100.0L;
        sheet.paperH = across / 100.0L;
    }
    sheet.axisScale = scale;
    runtime.run.redrawAll = true;
    runtime.Host().PaperFormat(length, across, *orientation);
    return MakeNothing(runtime);
}

TQVSRef BuiltinOkraj(TRuntime& runtime, const TBuiltinCall& call) {
    TArguments args = ReadArguments(runtime, call);
    if (args.failed) return {};
    std::vector<TQVObject*> numbers = NumbersAmong(args);
    if (numbers.size() > 7) numbers.resize(7);
    if (numbers.empty()) return ReportFailure(runtime, call);
    for (const TQVObject* number : numbers)
        if (!WithinMeasure(ValueOf(number))) return ReportFailure(runtime, call);

    TSheetState& sheet = runtime.sheet;
    Real* measures[] = {&sheet.borderTop, &sheet.borderBottom, &sheet.borderLeft, &sheet.borderRight,
                        &sheet.innerMargin};
    TQVSRef result = MakeTemporary(runtime);
    for (size_t i = 0; i < numbers.size(); ++i) {
        const Real value = ValueOf(numbers[i]);
        if (i < 5) *measures[i] = value;
        else if (i == 5) sheet.borderLineWidth = *RoundClamped(value);
        else sheet.borderLineType = *RoundClamped(value);
        result->Add(numbers[i]);
    }
    runtime.run.redrawAll = true;
    return result;
}

TQVSRef BuiltinPosunutipss(TRuntime& runtime, const TBuiltinCall& call) {
    TArguments args = ReadArguments(runtime, call, 2);
    if (args.failed) return {};
    std::vector<TQVObject*> numbers = NumbersAmong(args);
    if (numbers.size() < 2) return ReportFailure(runtime, call);
    const Real x = ValueOf(numbers[0]);
    const Real y = ValueOf(numbers[1]);
    if (!WithinMeasure(x) || !WithinMeasure(y)) return ReportFailure(runtime, call);
    // The drawer subtracts the offsets, so the construction moves by (x, y).
    runtime.sheet.originShiftCm = {-x, -y};
    runtime.run.redrawAll = true;
    return MakeNothing(runtime);
}

TQVSRef BuiltinStranka(TRuntime& runtime, const TBuiltinCall&) {
    const TSheetState& s = runtime.sheet;
    const Real frame = s.innerMargin;
    const Real ox = s.originShiftCm[0];
    const Real oy = s.originShiftCm[1];
    const Real limits[] = {
        -s.paperW / 2 + frame + s.borderLeft + ox,
        s.paperW / 2 - frame - s.borderRight + ox,
        -s.paperH / 2 + frame + s.borderTop + oy,
        s.paperH / 2 - frame - s.borderBottom + oy,
    };
    TQVSRef result = MakeTemporary(runtime);
    for (Real limit : limits) Make<TQVNumber>(*result).value = limit;
    return result;
}

TQVSRef BuiltinNadpis(TRuntime& runtime, const TBuiltinCall& call) {
    TArguments args = ReadArguments(runtime, call);
    if (args.failed) return {};
    auto& titles = runtime.sheet.titles;
    size_t position = 0;
    for (const TQVSRef& list : args.lists)
        for (const TQVObject* object : *list) {
            if (position >= titles.size()) break;
            if (const auto* text = ObjectCast<TQVText>(object)) titles[position] = text->text;
            ++position;
        }
    runtime.run.redrawAll = true;
    return MakeNothing(runtime);
}

}  // namespace qv
