// Label texts of objects: the automatic text (name, indices, cotated height, plane traces),
// the substitution of Greek names and placeholders, and the table that gathers the labels
// of one drawing pass by pixel.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Real.h"
#include "script/HashTable.h"

namespace qv {

class TDrawObject;

// The pieces a label is made of.
struct TLabelParts {
    std::string name;        // the name, blanks for "_"
    std::string upper;       // upper index: "|", "{||}", a number, or empty
    std::string lower;       // lower index: "1", "2", "{12}", or empty
    std::string coordinate;  // the height of a point in the cotated projection, or empty
};

// The parts of the label of element [index] (from 0) of a value of [count] elements named
// [name], in view [view] (1 or 2) of [views] described views; [viewMode] is the drawer's
// (0 Monge, 1 paper, 2 cotated). [height] is the formatted z of a point in the cotated
// projection (used only there).
TLabelParts LabelParts(std::string_view name, int index, int count, int view, int views, int viewMode,
                       bool isPlane, bool isPoint, const std::string& height);

// [text] with the Greek names ("Alfa" -> "@A", "beta" -> "@b", …) and the placeholders
// "#^", "#_", "#(", "#N", "#n", "#m" replaced, scanning from the left; the scan goes on
// after the first character of each inserted text.
std::string SubstituteLabel(std::string_view text, const TLabelParts& parts);

// The label of a view: [own] (a style's description text) substituted when it gives
// anything, else the automatic text; a plane's automatic text is the exponent of its trace,
// p_1 in the plan and n_2 in the elevation.
std::string LabelText(std::string_view own, const TLabelParts& parts, bool isPlane, int view);

// One queued label of one view of one object.
struct TDescription {
    TDrawObject* object = nullptr;
    Real x = 0, y = 0;     // the view's anchor pixel when queued
    std::string text;
    bool isView2 = false;
};

// The labels of one pass keyed by anchor pixel, in the fixed order of the label hash table.
class TDescriptionTable {
public:
    // A table for a sheet of [drawables] drawable objects: 2 x drawables + 2 buckets.
    explicit TDescriptionTable(int drawables);

    // The key of an anchor: "x,y", with "p" for a point or a line seen end-on.
    static std::string Key(Real x, Real y, bool asPoint);

    // Appends [description] to the entry of [key]; dropped when the table is full.
    void Add(const std::string& key, TDescription description);

    // The entries in bucket order, each in queueing order.
    std::vector<const std::vector<TDescription>*> Entries() const;

private:
    THashTable m_table;
    std::vector<std::vector<TDescription>> m_lists;
};

}  // namespace qv
