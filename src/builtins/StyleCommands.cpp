// The built-ins that edit the draw styles of objects.
#include "StyleCommands.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CommandArguments.h"
#include "core/Numeric.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// Wider pens only stall the drawer, which stamps a square of this side per pixel.
constexpr int MaxStyleWidth = 100;

constexpr int VariantPopis = 1;

// The views a view argument names: 1, 2, or both for "vse"; none for anything else.
struct TViews {
    int first = 1, last = 0;
};

TViews ViewsOf(const TQVObject* object) {
    auto n = NumberValue(object);
    if (!n) return {};
    if (IsUndefined(*n)) return {1, 2};
    auto view = RoundClamped(*n, 0, 3);
    if (view == 1 || view == 2) return {*view, *view};
    return {};
}

// The styles a part argument names: one style number (from 1), or every style of the view.
struct TPart {
    int index = 1;
    bool all = false;
};

constexpr TPart FirstStyle{1, false};

std::optional<TPart> PartOf(const TQVObject* object) {
    auto n = NumberValue(object);
    if (!n) return std::nullopt;
    if (IsUndefined(*n)) return TPart{1, true};
    auto index = RoundClamped(*n, 1, INT_MAX);  // below 1 counts as 1
    if (!index) return std::nullopt;
    return TPart{*index, false};
}

// A colour argument: a number (its low 24 bits) or a colour name; "?" leaves the colour.
struct TColourArgument {
    bool valid = false;
    std::optional<TColourValue> colour;  // empty: unchanged
};

TColourArgument ColourOf(const TQVObject* object, bool namesToo) {
    if (auto n = NumberValue(object)) {
        if (IsUndefined(*n)) return {true, std::nullopt};
        auto value = RoundToInt64(*n);
        if (!value) return {};
        return {true, static_cast<TColourValue>(static_cast<std::uint64_t>(*value) & 0xFFFFFFu)};
    }
    if (const auto* text = ObjectCast<TQVText>(object); text && namesToo)
        return {true, ColourFromName(text->text)};
    return {};
}

// Fetches every style [part] names of view [view] of [object], lets [change] edit it and
// stores it back; a style number past the list appends one style.
template <class TChange>
void EditStyles(TRuntime& runtime, TDrawObject& object, int view, TPart part, TChange&& change) {
    const int first = part.all ? 1 : part.index;
    const int last = part.all ? std::max(1, object.Slot(view).styleCount) : part.index;
    for (int index = first;; ++index) {
        TDrawStyle style = *GetStyle(runtime.defaultStyles, object, view, index);
        change(style);
        SetStyle(object, view, index, style);
        if (index >= last) break;
    }
}

// The pen arguments of the long forms of "videt"; the part form maps unknown symbols and
// line types to their first entries, the other form leaves them unchanged.
struct TPen {
    Real colour, symbol, width, lineType;
    bool unknownToFirst;
};

void ApplyPen(TDrawStyle& style, const TPen& pen) {
    if (!IsUndefined(pen.colour))
        if (auto value = RoundToInt64(pen.colour))
            style.colour = static_cast<TColourValue>(static_cast<std::uint64_t>(*value) & 0xFFFFFFu);
    if (!IsUndefined(pen.symbol)) {
        auto symbol = RoundClamped(pen.symbol);
        if (symbol && *symbol >= 0 && *symbol <= 3) style.pointType = PointTypeFromNumber(*symbol);
        else if (pen.unknownToFirst) style.pointType = TPointType::Cross;
    }
    if (!IsUndefined(pen.width))
        if (auto width = RoundClamped(pen.width, 0, MaxStyleWidth)) style.width = *width;
    if (!IsUndefined(pen.lineType)) {
        auto type = RoundClamped(pen.lineType);
        if (type && *type >= -1 && *type <= 4) style.penStyle = PenStyleFromLineType(*type);
        else if (pen.unknownToFirst) style.penStyle = TPenStyle::Solid;
    }
}

// "videt" on one view: s = 0 gives the view the shared hidden style and drops its own
// styles; any other s shows the styles of [part] in the sheet region round(s); "?" keeps
// the visibility. [pen], when given, then sets the pen of those styles.
void ApplyVisibility(TRuntime& runtime, TDrawObject& object, int view, TPart part, Real s, const TPen* pen) {
    TStyleSlot& slot = object.Slot(view);
    if (s == 0) {
        slot.styleList.reset();
        slot.mode = TStyleMode::Hidden;
        slot.styleCount = 1;
        slot.styleSource = nullptr;
        return;
    }
    const bool keep = IsUndefined(s);
    if (!keep && slot.mode == TStyleMode::Hidden) slot.mode = TStyleMode::Default;
    auto region = RoundToInt64(s);
    EditStyles(runtime, object, view, part, [&](TDrawStyle& style) {
        if (!keep) {
            style.hidden = false;
            // Codes other than 0 … 2 are kept as they are; the drawer reads them.
            if (region) style.region = static_cast<TRegion>(static_cast<std::uint8_t>(*region));
        }
        if (pen) ApplyPen(style, *pen);
    });
}

// "popis" on one view: the describe flag d not 0, the description mode trunc(d) when it is
// 0, 1 or 2, and the text; a view drawn with the hidden style keeps its styles.
void ApplyDescription(TRuntime& runtime, TDrawObject& object, int view, Real d, const std::string* text) {
    TStyleSlot& slot = object.Slot(view);
    const bool keep = IsUndefined(d);
    if (!keep) slot.flag = d != 0;
    if (slot.mode == TStyleMode::Hidden) return;
    EditStyles(runtime, object, view, FirstStyle, [&](TDrawStyle& style) {
        if (!keep)
            if (auto mode = TruncClamped(d); mode && *mode >= 0 && *mode <= 2)
                style.descriptionMode = static_cast<TDescribeMode>(*mode);
        if (text) style.descriptionText = *text;
    });
}

std::vector<const TQVS*> Lists(const TArguments& args) {
    std::vector<const TQVS*> lists;
    for (const TQVSRef& list : args.lists) lists.push_back(list.Get());
    return lists;
}

// What every style editor ends with: the objects, or message 25 when nothing was changed.
TQVSRef Finish(TRuntime& runtime, const TBuiltinCall& call, TArguments& args, bool changed) {
    if (!changed) return ReportFailure(runtime, call);
    runtime.run.redrawAll = true;
    return std::move(args.lists[0]);
}

TQVSRef Popis(TRuntime& runtime, const TBuiltinCall& call, TArguments& args) {
    bool changed = false;
    if (args.Count() == 3 || args.Count() == 4)
        ForEachCombination(Lists(args), [&](const std::vector<TQVObject*>& c) {
            TDrawObject* object = c[0]->AsDrawable();
            TViews views = ViewsOf(c[1]);
            auto d = NumberValue(c[2]);
            const auto* text = c.size() > 3 ? ObjectCast<TQVText>(c[3]) : nullptr;
            if (!object || !d || (c.size() > 3 && !text)) return;
            for (int view = views.first; view <= views.last; ++view) {
                ApplyDescription(runtime, *object, view, *d, text ? &text->text : nullptr);
                changed = true;
            }
        });
    return Finish(runtime, call, args, changed);
}

}  // namespace

TQVSRef BuiltinVidet(TRuntime& runtime, const TBuiltinCall& call) {
    TArguments args = ReadArguments(runtime, call, 8);
    if (args.failed) return {};
    if (call.variant == VariantPopis) return Popis(runtime, call, args);
    // The forms: (objects, view, s), (objects, view, s, pen…), (objects, part, view, s, pen…).
    const int count = args.Count();
    const bool withPart = count == 8;
    bool changed = false;
    if (count == 3 || count == 7 || count == 8)
        ForEachCombination(Lists(args), [&](const std::vector<TQVObject*>& c) {
            TDrawObject* object = c[0]->AsDrawable();
            std::optional<TPart> part = withPart ? PartOf(c[1]) : FirstStyle;
            const size_t at = withPart ? 2 : 1;  // the view's position
            TViews views = ViewsOf(c[at]);
            auto s = NumberValue(c[at + 1]);
            if (!object || !part || !s) return;
            std::optional<TPen> pen;
            if (count > 3) {
                auto colour = NumberValue(c[at + 2]), symbol = NumberValue(c[at + 3]);
                auto width = NumberValue(c[at + 4]), type = NumberValue(c[at + 5]);
                if (!colour || !symbol || !width || !type) return;
                pen = TPen{*colour, *symbol, *width, *type, withPart};
            }
            for (int view = views.first; view <= views.last; ++view) {
                ApplyVisibility(runtime, *object, view, *part, *s, pen ? &*pen : nullptr);
                changed = true;
            }
        });
    return Finish(runtime, call, args, changed);
}

TQVSRef BuiltinBarva(TRuntime& runtime, const TBuiltinCall& call) {
    TArguments args = ReadArguments(runtime, call, 4);
    if (args.failed) return {};
    // The forms: (objects, colour), (objects, view, colour), (objects, part, view, colour).
    const int count = args.Count();
    bool changed = false;
    if (count >= 2)
        ForEachCombination(Lists(args), [&](const std::vector<TQVObject*>& c) {
            TDrawObject* object = c[0]->AsDrawable();
            std::optional<TPart> part = count == 4 ? PartOf(c[1]) : FirstStyle;
            TViews views = count == 2 ? TViews{1, 2} : ViewsOf(c[static_cast<size_t>(count) - 2]);
            TColourArgument colour = ColourOf(c.back(), true);
            if (!object || !part || !colour.valid) return;
            for (int view = views.first; view <= views.last; ++view) {
                EditStyles(runtime, *object, view, *part, [&](TDrawStyle& style) {
                    if (colour.colour) style.colour = *colour.colour;
                });
                changed = true;
            }
        });
    return Finish(runtime, call, args, changed);
}

TQVSRef BuiltinSek(TRuntime& runtime, const TBuiltinCall& call) {
    TArguments args = ReadArguments(runtime, call, 6);
    if (args.failed) return {};
    // The forms: (objects, view, A, B, keep) and (objects, part, view, A, B, keep).
    const int count = args.Count();
    bool changed = false;
    if (count == 5 || count == 6)
        ForEachCombination(Lists(args), [&](const std::vector<TQVObject*>& c) {
            TDrawObject* object = c[0]->AsDrawable();
            std::optional<TPart> part = count == 6 ? PartOf(c[1]) : FirstStyle;
            const size_t at = count == 6 ? 2 : 1;
            TViews views = ViewsOf(c[at]);
            const auto* a = ObjectCast<TPoint>(c[at + 1]);
            const auto* b = ObjectCast<TPoint>(c[at + 2]);
            auto keep = NumberValue(c[at + 3]);
            if (!object || !part || !a || !b || !keep) return;
            for (int view = views.first; view <= views.last; ++view) {
                EditStyles(runtime, *object, view, *part, [&](TDrawStyle& style) {
                    style.clipEdges.push_back({a->position, b->position});
                    if (!IsUndefined(*keep)) style.clipInside = *keep != 0;
                });
                changed = true;
            }
        });
    return Finish(runtime, call, args, changed);
}

TQVSRef BuiltinStyl(TRuntime& runtime, const TBuiltinCall& call) {
    TArguments args = ReadArguments(runtime, call, 3);
    if (args.failed) return {};
    const int count = args.Count();
    if (count == 0) {
        TQVSRef result = MakeTemporary(runtime);
        Make<TStyle>(*result);
        return result;
    }
    if (count == 1) {
        TQVSRef result = MakeTemporary(runtime);
        for (const TQVObject* object : args[0])
            if (const TDrawObject* source = object->AsDrawable())
                CopyStyleSlots(*source, Make<TStyle>(*result));
        if (result->Empty()) return ReportFailure(runtime, call);
        return result;
    }
    // The forms: (objects, source) for both views and (objects, view, source).
    bool changed = false;
    ForEachCombination(Lists(args), [&](const std::vector<TQVObject*>& c) {
        TDrawObject* target = c[0]->AsDrawable();
        TDrawObject* source = c.back()->AsDrawable();
        TViews views = count == 2 ? TViews{1, 2} : ViewsOf(c[1]);
        if (!target || !source) return;
        for (int view = views.first; view <= views.last; ++view) {
            ShareStyleSlot(runtime.sharedStyles, *source, *target, view);
            changed = true;
        }
    });
    return Finish(runtime, call, args, changed);
}

}  // namespace qv
