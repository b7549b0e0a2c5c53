// Draw styles: the style record, the per-view style slots, the default styles built from
// the settings, the colour and line-type vocabularies and the registry of shared lists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Real.h"

namespace qv {

struct TDrawingSettings;
class TDrawObject;

// A colour value 0x00BBGGRR (red in the low byte).
using TColourValue = std::uint32_t;

// How lines are stroked; the numbers are those stored in object files.
enum class TPenStyle : std::uint8_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Clear = 5 };

// The symbol a point is drawn with.
enum class TPointType : std::uint8_t { Cross = 0, Circle = 1, WhiteCircle = 2, FilledCircle = 3 };

// The part of the sheet a style may use: all of it, or the half of the view where the view's
// vertical coordinate is >= 0 or <= 0. "videt" stores round(s), so other values can occur
// and are kept as they are.
enum class TRegion : std::uint8_t { Whole = 0, NonNegative = 1, NonPositive = 2 };

// When a view is described: never, when its slot's flag is set, or always.
enum class TDescribeMode : std::uint8_t { Never = 0, WhenFlagged = 1, Always = 2 };

// Where a view's styles come from: the default style of the object's kind, the shared hidden
// style, an own list owned by the object, or a list shared with other objects.
enum class TStyleMode : std::uint8_t { Default = 0, Hidden = 1, Own = 2, Shared = 3 };

// A clipping segment from model point a to b; ax … by are its pixel ends in the view being
// drawn, filled in by the drawer just before use.
struct TClipEdge {
    TVec3 a, b;
    int ax = 0, ay = 0, bx = 0, by = 0;

    friend bool operator==(const TClipEdge&, const TClipEdge&) = default;
};

// How one view of one object is drawn. A plain record, copied by value with its clip edges.
struct TDrawStyle {
    TColourValue colour = 0;
    TPenStyle penStyle = TPenStyle::Solid;
    int width = 1;                      // pixels; 0 or less draws no lines
    Real pointSize = 0;                 // half-size of the point symbol, cm
    TPointType pointType = TPointType::Cross;
    bool hidden = false;                // draws nothing and is not described
    TRegion region = TRegion::Whole;
    bool clipInside = true;             // false inverts the clipping test
    std::vector<TClipEdge> clipEdges;
    std::string descriptionText;        // empty: the automatic text
    TDescribeMode descriptionMode = TDescribeMode::WhenFlagged;

    // Clip edge [k] (0-based), creating zero-filled edges up to it when missing.
    TClipEdge& ClipEdge(int k);

    friend bool operator==(const TDrawStyle&, const TDrawStyle&) = default;
};

using TStyleList = std::vector<TDrawStyle>;

// The style slot of one view of a drawable object.
struct TStyleSlot {
    bool flag = true;                          // describe flag
    TStyleMode mode = TStyleMode::Default;
    std::shared_ptr<TStyleList> styleList;     // modes Own and Shared
    int styleCount = 1;                        // number of styles the view is drawn with
    const void* styleSource = nullptr;         // the object a shared list came from; only
                                               // compared, never followed (it may be gone)

    // Frees an own style list (mode Own); a shared list is left to its other holders.
    void DropOwnList();
};

// The five styles used where an object has no styles of its own.
struct TDefaultStyles {
    TDrawStyle point, line, plane, other, hidden;
};

// Rebuilds [styles] from the "Drawing" settings [drawing]; [mongeMode] (the drawer's view
// mode is 0) restricts the line, plane and other styles to their half of the sheet.
void ResetDefaultStyles(TDefaultStyles& styles, const TDrawingSettings& drawing, bool mongeMode);

// The default style of [object]'s kind: points, lines and planes have their own, everything
// else takes the other style.
const TDrawStyle& DefaultStyleOf(const TDefaultStyles& styles, const TDrawObject& object);

// Style [index] (from 1) of view [view] (1 plan, 2 elevation) of [object], falling back to
// [defaults] as the slot's mode says; null for a view other than 1 or 2. The pointer stays
// valid until the object's styles or the defaults change.
const TDrawStyle* GetStyle(const TDefaultStyles& defaults, const TDrawObject& object, int view, int index);

// Stores [style] as style [index] of view [view] of [object]: view 0 means both views and
// index 0 every existing entry; a missing entry is appended (one, whatever the index). A view
// without a list gets an own one. Views outside 0 … 2 and negative indices change nothing.
void SetStyle(TDrawObject& object, int view, int index, const TDrawStyle& style);

// The colour named [name] ("cerna", "bila", "modra", "zelena", "cervena", "zluta",
// "svetlemodra", "seda"; exact and case-sensitive); black for any other text.
TColourValue ColourFromName(std::string_view name);

// The pen style of line-type number [lineType]: 0 solid, 1 dash, 2 dash-dot, 3 dot,
// 4 dash-dot-dot, -1 clear, anything else solid.
TPenStyle PenStyleFromLineType(int lineType);

// The point symbol of point-type number [pointType]: 1, 2, 3 as themselves, anything else
// the cross.
TPointType PointTypeFromNumber(int pointType);

// Copies both style slots of [from] into [to] (flag, mode, count); a style list is copied
// record by record with its clip edges, so the copy owns its list.
void CopyStyleSlots(const TDrawObject& from, TDrawObject& to);

// The registry of style lists shared between objects: it keeps every shared list alive until
// the run starts over on a clean paper.
class TSharedStyles {
public:
    struct TEntry {
        std::shared_ptr<TStyleList> list;
        int count = 0;
    };

    // Records [list], shared with [count] styles.
    void Enter(std::shared_ptr<TStyleList> list, int count);

    // Lets go of every entry.
    void Clear() { m_entries.clear(); }

    const std::vector<TEntry>& Entries() const { return m_entries; }

private:
    std::vector<TEntry> m_entries;
};

// Makes view [view] (1 or 2) of [target] draw like that view of [source]: an own list of the
// target is freed first; a source in the default or hidden mode passes its mode on; a source
// with an own list turns it into a shared one, recorded once in [registry], and both share
// it; a source that already shares a list passes that list on.
void ShareStyleSlot(TSharedStyles& registry, TDrawObject& source, TDrawObject& target, int view);

}  // namespace qv
