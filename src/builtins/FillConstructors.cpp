// Fill areas: "vypln" and "vypln2".
#include "Constructors.h"

#include "CallPattern.h"
#include "script/MessageIds.h"
#include "script/Runtime.h"
#include "script/Styles.h"

namespace qv {
namespace {

// The colour of a fill: a number is the colour value itself, a text a colour name.
TColourValue ColourOf(const TQVObject* value) {
    if (const auto* number = ObjectCast<TQVNumber>(value)) return ColourFromNumber(number->value);
    return ColourFromName(static_cast<const TQVText*>(value)->text);
}

}  // namespace

// vypln(A, view, colour, pattern [, boundary]): one fill for every combination of a seed
// point, a view (1, 2, or "vse" for both), a colour (number or name) and a pattern number;
// each shares the values of the boundary argument as a whole. Variant 0 draws the boundary
// solid and thin while filling, so a dashed boundary still holds the fill; "vypln2"
// (variant 2) does not.
TQVSRef BuiltinVypln(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern pattern(runtime, call);
    if (!pattern.ReadArguments(5)) return {};
    const bool bounded = pattern.Supplied() == 5;
    if (pattern.Supplied() >= 4) {
        using namespace Accepts;
        const TForm seedForm{{Point, Number, Number | Text, Number}, nullptr};
        pattern.ForEachCombination(0, 4, [&](const TCombination& v) {
            if (!seedForm.Fits(v.Values())) return;
            TFillArea& fill = pattern.Make<TFillArea>();
            fill.seed = v.Point(0);
            fill.view = RoundClamped(v.Number(1));
            fill.colour = ColourOf(v[2]);
            fill.number = RoundClamped(v.Number(3));
            fill.flag = pattern.Variant() == 0 ? 1 : 0;
            if (bounded) fill.SetBoundary(pattern.Argument(4).Share({}, true));
        });
    }
    // The fill paints over what is drawn: the next drawing starts on a clean paper.
    if (pattern.MadeAny()) runtime.run.redrawFrom = 0;
    return pattern.Finish(TMsg::BuiltinFailed);
}

}  // namespace qv
