// The texts of the object inspector: display names, the value text of every object class,
// the rows of the properties list and the index read back from a row.
#pragma once

#include <optional>
#include <string>

namespace qv {
class TQVObject;
class TQVS;
class TRuntime;
}  // namespace qv

namespace qv::app {

// The name [name] as the user's language shows it.
std::string DisplayName(const TRuntime& runtime, const std::string& name);

// The value of [object] as the inspector shows it: numbers with the message widths
// (FmtLogL, FmtLogF), coordinates and coefficients with the inspector's (FmtOIL, FmtOIF);
// empty for classes without a value text.
std::string ValueText(const TRuntime& runtime, const TQVObject& object);

// The row of value [index] of a list: message 67 with the index, the kind name, the value
// text, the source line and the step.
std::string ObjectRow(const TRuntime& runtime, int index, const TQVObject& object);

// Row 0 of the properties list: message 71, ": " and the function [list] was made in.
std::string HeaderRow(const TRuntime& runtime, const TQVS& list);

// The index a row starts with: the decimal number before its first ":"; empty for a row
// without one.
std::optional<int> RowIndex(const std::string& row);

}  // namespace qv::app
