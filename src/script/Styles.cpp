// Draw styles: default styles, finding and storing a view's styles, colour names, line and
// point types, and shared style lists.
#include "script/Styles.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <initializer_list>

#include "core/Numeric.h"
#include "core/Settings.h"
#include "script/Object.h"

namespace qv {

// Grows clipEdges with default edges so index k exists; a reference from an earlier call may not
// survive a later call with a larger k.
TClipEdge& TDrawStyle::ClipEdge(int k) {
    assert(k >= 0);
    auto needed = static_cast<std::size_t>(k) + 1;
    if (clipEdges.size() < needed) clipEdges.resize(needed);
    return clipEdges[static_cast<std::size_t>(k)];
}

// Only a list the slot owns is released; a shared list stays with the other objects that hold it.
void TStyleSlot::DropOwnList() {
    if (mode == TStyleMode::Own) styleList.reset();
}

namespace {

// A width setting in pixels rounded halves to even; 0 when it is not a usable number.
int RoundWidth(Real pixels) {
    // Example: 2.5 gives 2 and 3.5 gives 4; results beyond the int range are clamped to it.
    auto rounded = RoundToInt64(pixels);
    if (!rounded) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(*rounded, INT_MIN, INT_MAX));
}

TDrawStyle DefaultStyle(TColour colour, int lineType, Real width, Real pointSize, int pointType,
                        TRegion region) {
    TDrawStyle style;
    style.colour = colour.rgb;
    style.penStyle = PenStyleFromLineType(lineType);
    style.width = RoundWidth(width);
    style.pointSize = pointSize;
    style.pointType = PointTypeFromNumber(pointType);
    style.region = region;
    return style;
}

// The first write gives the slot its own list. Index 5 on a list of two appends a third style.
// Index 0 overwrites the first styleCount styles, appending where the list is shorter. A Shared
// slot writes into the list its sharers also see.
void SetViewStyle(TStyleSlot& slot, int index, const TDrawStyle& style) {
    if (!slot.styleList) {
        slot.styleList = std::make_shared<TStyleList>();
        slot.mode = TStyleMode::Own;
    }
    TStyleList& list = *slot.styleList;
    if (index >= 1) {
        // Past the end only one style is added, whatever the index.
        if (list.size() < static_cast<std::size_t>(index)) list.push_back(style);
        else list[static_cast<std::size_t>(index) - 1] = style;
    } else {
        for (int k = 0; k < slot.styleCount; ++k) {
            if (static_cast<std::size_t>(k) < list.size()) list[static_cast<std::size_t>(k)] = style;
            else list.push_back(style);
        }
    }
    slot.styleCount = static_cast<int>(list.size());
}

}  // namespace

void ResetDefaultStyles(TDefaultStyles& styles, const TDrawingSettings& d, bool mongeMode) {
    // In Monge mode lines, planes and other objects keep to the NonNegative region; points always
    // use the whole one.
    const TRegion half = mongeMode ? TRegion::NonNegative : TRegion::Whole;
    // The point style's pen is never seen: symbols are drawn with a thin solid pen.
    styles.point = DefaultStyle(d.StdPointColor, d.StdOtherType, d.StdOtherSize, d.StdPointSize,
                                d.StdPointType, TRegion::Whole);
    // A line or plane trace seen end-on is drawn as a point with these point settings.
    styles.line = DefaultStyle(d.StdLineColor, d.StdLineType, d.StdLineSize, d.StdLinePointSize,
                               d.StdLinePointType, half);
    styles.plane = DefaultStyle(d.StdPlaneColor, d.StdPlaneType, d.StdPlaneSize,
                                d.StdLinePointSize, d.StdLinePointType, half);
    styles.other = DefaultStyle(d.StdOtherColor, d.StdOtherType, d.StdOtherSize, d.StdPointSize,
                                d.StdPointType, half);
    styles.hidden = styles.other;
    styles.hidden.hidden = true;
}

const TDrawStyle& DefaultStyleOf(const TDefaultStyles& styles, const TDrawObject& object) {
    switch (object.Kind()) {
        case TObjectKind::Point: return styles.point;
        case TObjectKind::Line: return styles.line;
        case TObjectKind::Plane: return styles.plane;
        default: return styles.other;
    }
}

// Views other than 1 and 2 give null. The index must lie within both styleCount and the list,
// since a sharing slot keeps the count it got when shared while the list may grow; otherwise the
// kind's default is used.
const TDrawStyle* GetStyle(const TDefaultStyles& defaults, const TDrawObject& object, int view, int index) {
    if (view != 1 && view != 2) return nullptr;
    const TStyleSlot& slot = object.Slot(view);
    switch (slot.mode) {
        case TStyleMode::Hidden:
            return &defaults.hidden;
        case TStyleMode::Own:
        case TStyleMode::Shared:
            if (slot.styleList && index >= 1 && index <= slot.styleCount &&
                static_cast<std::size_t>(index) <= slot.styleList->size())
                return &(*slot.styleList)[static_cast<std::size_t>(index) - 1];
            return &DefaultStyleOf(defaults, object);
        default:
            return &DefaultStyleOf(defaults, object);
    }
}

void SetStyle(TDrawObject& object, int view, int index, const TDrawStyle& style) {
    // View 0 writes both views; index 0 writes every style of the view.
    if (view < 0 || view > 2 || index < 0) return;
    if (view == 0) {
        SetViewStyle(object.Slot(1), index, style);
        SetViewStyle(object.Slot(2), index, style);
    } else {
        SetViewStyle(object.Slot(view), index, style);
    }
}

// Names match exactly, case included; an unknown name gives 0x000000.
TColourValue ColourFromName(std::string_view name) {
    struct TNamedColour {
        std::string_view name;
        TColourValue value;
    };
    static constexpr std::array<TNamedColour, 8> Colours = {{
        {"cerna", 0x000000},
        {"bila", 0xFFFFFF},
        {"modra", 0xFF0000},
        {"zelena", 0x008000},
        {"cervena", 0x0000FF},
        {"zluta", 0x00FFFF},
        {"svetlemodra", 0xFFFF00},
        {"seda", 0x808080},
    }};
    for (const TNamedColour& colour : Colours)
        if (colour.name == name) return colour.value;
    return 0x000000;
}

// -1 gives a clear pen; 0 and any number outside -1..4 give a solid one.
TPenStyle PenStyleFromLineType(int lineType) {
    switch (lineType) {
        case 1: return TPenStyle::Dash;
        case 2: return TPenStyle::DashDot;
        case 3: return TPenStyle::Dot;
        case 4: return TPenStyle::DashDotDot;
        case -1: return TPenStyle::Clear;
        default: return TPenStyle::Solid;
    }
}

// Numbers other than 1 to 3 give a cross.
TPointType PointTypeFromNumber(int pointType) {
    switch (pointType) {
        case 1: return TPointType::Circle;
        case 2: return TPointType::WhiteCircle;
        case 3: return TPointType::FilledCircle;
        default: return TPointType::Cross;
    }
}

// Each view's list is copied, so later writes to either object stay apart, while mode and
// styleSource are copied as they are, a Shared target still naming the original source.
void CopyStyleSlots(const TDrawObject& from, TDrawObject& to) {
    for (int view : {1, 2}) {
        const TStyleSlot& source = from.Slot(view);
        TStyleSlot& target = to.Slot(view);
        target.flag = source.flag;
        target.mode = source.mode;
        target.styleCount = source.styleCount;
        target.styleSource = source.styleSource;
        target.styleList = source.styleList ? std::make_shared<TStyleList>(*source.styleList) : nullptr;
    }
}

void TSharedStyles::Enter(std::shared_ptr<TStyleList> list, int count) {
    m_entries.push_back({std::move(list), count});
}

void ShareStyleSlot(TSharedStyles& registry, TDrawObject& source, TDrawObject& target, int view) {
    // Bad views and an object shared with itself are ignored; the target's own list is dropped
    // first.
    if ((view != 1 && view != 2) || &source == &target) return;
    TStyleSlot& from = source.Slot(view);
    TStyleSlot& to = target.Slot(view);
    to.DropOwnList();
    // An owned list becomes shared the first time, with [source] as its styleSource; later shares
    // find mode Shared and add no second registry entry.
    if (from.mode == TStyleMode::Own && from.styleList) {
        from.mode = TStyleMode::Shared;
        from.styleSource = &source;
        registry.Enter(from.styleList, from.styleCount);
    }
    to.mode = from.mode;
    to.styleCount = from.styleCount;
    // The target takes the same list only when the source is Shared; otherwise it gets the
    // source's mode with no list, so GetStyle falls back to the defaults.
    if (from.mode == TStyleMode::Shared) {
        to.styleList = from.styleList;
        to.styleSource = from.styleSource;
    } else {
        to.styleList.reset();
        to.styleSource = nullptr;
    }
}

}  // namespace qv
