// "rozdel": the drawing of lines and conic sections divided into pieces, each drawn with a
// style of its own.
//
// Piece k of an object becomes style k of its view: a copy of the view's first style as
// it was before, clipped to the piece by two clip edges, with the width and line type of
// the odd pieces (a1, b1) or of the even ones (a2, b2). The drawer keeps a pixel of a
// style only on the inner side of every clip edge (or, with clipInside 0, only outside).
#include "Constructions.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "CallPattern.h"
#include "core/Numeric.h"
#include "geometry/Conic.h"
#include "geometry/Vector.h"
#include "script/Evaluator.h"
#include "script/MessageIds.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// The widest pen a piece gets, as the style commands allow.
constexpr int MaxPieceWidth = 100;

// The evaluated arguments of the call in order; an empty argument is null.
struct TDivideArguments {
    std::vector<TQVSRef> lists;
    bool failed = false;  // an argument ended the run; the call gives nothing more
};

TDivideArguments ReadDivideArguments(TRuntime& runtime, std::string_view text) {
    TDivideArguments out;
    const int size = static_cast<int>(text.size());
    // The argument text starts with its bracket: reading starts after it.
    int position = 1;
    while (position < size) {
        const int before = position;
        TQVSRef value = EvaluateExpression(runtime, text, position);
        if (runtime.run.error) {
            out.failed = true;
            return out;
        }
        out.lists.push_back(std::move(value));
        if (position <= before) break;  // never read the same text twice
    }
    return out;
}

// The width and line type of the odd or the even pieces; Undefined ("?") keeps the field.
struct TPiecePen {
    Real width, lineType;
};

// One piece of one view: the clip edges, the side kept and the pen.
void SetPiece(TDrawObject& object, int view, int piece, const TDrawStyle& base, const std::array<TPiecePen, 2>& pens,
              std::vector<TClipEdge> edges, bool inside) {
    TDrawStyle style = base;
    style.clipEdges = std::move(edges);
    style.clipInside = inside;
    const TPiecePen& pen = pens[piece % 2 == 1 ? 0 : 1];
    if (!IsUndefined(pen.width)) style.width = std::clamp(RoundClamped(pen.width), 0, MaxPieceWidth);
    if (!IsUndefined(pen.lineType)) style.penStyle = PenStyleFromLineType(RoundClamped(pen.lineType));
    SetStyle(object, view, piece, style);
}

TClipEdge Edge(TVec3 a, TVec3 b) {
    TClipEdge edge;
    edge.a = a;
    edge.b = b;
    return edge;
}

// --- lines -----------------------------------------------------------------------------

// The pieces of [line] at the points [cuts], in the order given (along p1 -> p2). G turns
// the direction by a right angle within the view, so each cut is a short edge across the
// line's image whose inner side lies towards the piece.
void DivideLine(TLine& line, int view, const TDrawStyle& base, const std::array<TPiecePen, 2>& pens,
                const std::vector<TVec3>& cuts) {
    const TVec3 u = VecSub(line.p2, line.p1);
    const TVec3 g = view == 1 ? TVec3{-u.y, u.x, 0} : TVec3{u.z, 0, -u.x};
    const int n = static_cast<int>(cuts.size());
    const auto across = [&](TVec3 t, Real sign) { return Edge(VecAdd(t, VecScale(g, sign)), VecSub(t, VecScale(g, sign))); };
    SetPiece(line, view, 1, base, pens, {across(cuts[0], 1)}, true);
    for (int k = 2; k <= n; ++k)
        SetPiece(line, view, k, base, pens, {across(cuts[static_cast<std::size_t>(k - 2)], -1), across(cuts[static_cast<std::size_t>(k - 1)], 1)}, true);
    SetPiece(line, view, n + 1, base, pens, {across(cuts[static_cast<std::size_t>(n - 1)], -1)}, true);
}

// --- conic sections --------------------------------------------------------------------

// A model point as the drawer sees it in [view]: h across, w up, with the view's signs.
struct TViewPoint {
    Real h, w;
};
TViewPoint InView(const TSheetState& sheet, int view, TVec3 x) {
    const TViewSigns& signs = sheet.signs[static_cast<std::size_t>(view - 1)];
    return {signs.h * x.x, signs.v * (view == 1 ? x.y : x.z)};
}

// The drawer's clip test made in model coordinates: [x] lies on the inner side of the
// edge, or on its line.
bool Passes(const TSheetState& sheet, int view, const TClipEdge& edge, TVec3 x) {
    const TViewPoint a = InView(sheet, view, edge.a), b = InView(sheet, view, edge.b), p = InView(sheet, view, x);
    const Real side = (b.w - a.w) * (p.h - a.h) - (b.h - a.h) * (p.w - a.w);
    return side > 0 || Eq(side, 0);
}

// The edge from a to b turned so that [inner] lies on its inner side.
TClipEdge Facing(const TSheetState& sheet, int view, TClipEdge edge, TVec3 inner) {
    if (!Passes(sheet, view, edge, inner)) std::swap(edge.a, edge.b);
    return edge;
}

// The pieces of [conic] between consecutive division points, each the arc inside the
// angle at the centre C that holds the midpoint of its chord; a number sets the mark that
// makes the next piece the rest of the curve instead. A conic without a centre takes its
// centre far away, so that the cuts run almost parallel.
void DivideConic(const TSheetState& sheet, TQVConicSection& conic, int view, const TDrawStyle& base,
                 const std::array<TPiecePen, 2>& pens, const std::vector<TQVObject*>& division) {
    const TConicCentre centre = ConicCentre(conic.coef);
    const TVec3 uv = centre.found ? centre.centre : TVec3{Undefined, Undefined, 0};
    const TVec3 c = view == 1 ? TVec3{uv.x, uv.y, 0} : TVec3{uv.x, 0, uv.y};
    bool complement = false;
    std::optional<TVec3> previous;
    TVec3 previousRay;
    int piece = 0;
    for (const TQVObject* value : division) {
        if (const auto* number = ObjectCast<TQVNumber>(value)) {
            complement = number->value != 0;
            continue;
        }
        const auto* point = ObjectCast<TPoint>(value);
        if (!point) continue;
        const TVec3 m = point->position;
        const TVec3 ray = VecSub(m, c);
        if (previous) {
            const TVec3 e = *previous;
            const TVec3 middle = VecScale(VecAdd(e, m), 0.5L);
            std::vector<TClipEdge> edges = {
                Facing(sheet, view, Edge(VecAdd(e, previousRay), VecSub(e, previousRay)), middle),
                Facing(sheet, view, Edge(VecSub(m, ray), VecAdd(m, ray)), middle),
            };
            SetPiece(conic, view, ++piece, base, pens, std::move(edges), !complement);
            complement = false;
        }
        previous = m;
        previousRay = ray;
    }
}

}  // namespace

// rozdel(objects, view, a1, b1, a2, b2, division…). The six first arguments must be there
// and the numbers must have values; the division values come from every further argument.
// Other objects than lines and conic sections are left as they are.
TQVSRef BuiltinRozdel(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern messages(runtime, call);
    // The styles change under objects already drawn: the next drawing starts afresh.
    runtime.run.redrawAll = true;
    TDivideArguments arguments = ReadDivideArguments(runtime, call.arguments);
    if (arguments.failed) return {};
    std::vector<TQVObject*> division;
    for (std::size_t i = 6; i < arguments.lists.size(); ++i)
        if (arguments.lists[i])
            for (TQVObject* object : *arguments.lists[i]) division.push_back(object);
    bool complete = arguments.lists.size() >= 6 && !division.empty();
    for (std::size_t i = 0; complete && i < 6; ++i)
        complete = arguments.lists[i] && (i < 2 || !arguments.lists[i]->Empty());
    if (!complete || arguments.lists[0]->Empty()) return messages.Finish(TMsg::BuiltinFailed);

    std::array<Real, 5> numbers{};  // view, a1, b1, a2, b2
    for (std::size_t i = 1; i < 6; ++i) {
        const TQVS& list = *arguments.lists[i];
        const auto* number = list.Empty() ? nullptr : ObjectCast<TQVNumber>(list.At(0));
        if (!number) return std::move(arguments.lists[0]);
        numbers[i - 1] = number->value;
    }
    std::vector<int> views;
    if (IsUndefined(numbers[0])) views = {1, 2};
    else if (truncl(numbers[0]) == 1 || truncl(numbers[0]) == 2) views = {static_cast<int>(truncl(numbers[0]))};
    const std::array<TPiecePen, 2> pens = {TPiecePen{numbers[1], numbers[2]}, TPiecePen{numbers[3], numbers[4]}};

    std::vector<TVec3> cuts;
    bool pointsOnly = true;
    for (const TQVObject* value : division) {
        if (const auto* point = ObjectCast<TPoint>(value)) cuts.push_back(point->position);
        else pointsOnly = false;
    }
    const std::vector<TQVObject*> objects(arguments.lists[0]->begin(), arguments.lists[0]->end());
    for (TQVObject* object : objects) {
        auto* line = ObjectCast<TLine>(object);
        auto* conic = ObjectCast<TQVConicSection>(object);
        if ((!line && !conic) || views.empty()) continue;
        // A line is cut at points only: any other value leaves it undivided.
        if (line && !pointsOnly) {
            messages.ReportGeneric();
            continue;
        }
        for (int view : views) {
            const TDrawStyle base = *GetStyle(runtime.defaultStyles, *object->AsDrawable(), view, 1);
            if (line) DivideLine(*line, view, base, pens, cuts);
            else DivideConic(runtime.sheet, *conic, view, base, pens, division);
        }
    }
    return std::move(arguments.lists[0]);
}

}  // namespace qv
