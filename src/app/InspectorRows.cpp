// The texts of the object inspector.
#include "app/InspectorRows.h"

#include "core/Numeric.h"
#include "script/MessageIds.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"

namespace qv::app {
namespace {

// One coordinate or coefficient.
std::string Coordinate(const TRuntime& runtime, Real x) {
    // The two number-format settings FmtOIL and FmtOIF are passed to FormatNumber for every
    // coordinate and coefficient.
    const TNumbersSettings& numbers = runtime.Settings().Numbers;
    return FormatNumber(numbers.FmtOIL, numbers.FmtOIF, x);
}

// Joins the three coordinates with ", " between [open] and [close]: brackets for a point's
// position, parentheses for a vector.
std::string Triple(const TRuntime& runtime, const TVec3& v, const char* open, const char* close) {
    return open + Coordinate(runtime, v.x) + ", " + Coordinate(runtime, v.y) + ", " + Coordinate(runtime, v.z) + close;
}

}  // namespace

std::string DisplayName(const TRuntime& runtime, const std::string& name) {
    return runtime.Languages().TranslateBack(runtime.Program().language, name);
}

// The kinds are tried in turn, and any kind not listed gives an empty text. An undefined number
// shows as "oo", and numbers use the FmtLogL and FmtLogF formats rather than the coordinate ones.
std::string ValueText(const TRuntime& runtime, const TQVObject& object) {
    if (auto* number = ObjectCast<TQVNumber>(&object)) {
        if (IsUndefined(number->value)) return "oo";
        const TNumbersSettings& numbers = runtime.Settings().Numbers;
        return FormatNumber(numbers.FmtLogL, numbers.FmtLogF, number->value);
    }
    if (auto* point = ObjectCast<TPoint>(&object)) return Triple(runtime, point->position, "[", "]");
    if (auto* vector = ObjectCast<TQVVector>(&object)) return Triple(runtime, vector->components, "(", ")");
    if (auto* text = ObjectCast<TQVText>(&object)) return text->text;
    if (auto* line = ObjectCast<TLine>(&object)) {
        // Only segments and half lines get a message prefix. Other line kinds show just the two
        // points.
        std::string prefix;
        if (line->lineKind == TLineKind::Segment) prefix = runtime.Messages().Text(TMsg::SegmentPrefix);
        else if (line->lineKind == TLineKind::HalfLine) prefix = runtime.Messages().Text(TMsg::HalfLinePrefix);
        return prefix + Triple(runtime, line->p1, "[", "]") + ", " + Triple(runtime, line->p2, "[", "]");
    }
    if (auto* plane = ObjectCast<TPlane>(&object)) {
        const TPlaneCoef& c = plane->coef;
        return "(" + Coordinate(runtime, c.a) + ", " + Coordinate(runtime, c.b) + ", " + Coordinate(runtime, c.c) +
               ", " + Coordinate(runtime, c.d) + ")";
    }
    if (auto* conic = ObjectCast<TQVConicSection>(&object)) {
        const TConicCoef& q = conic->coef;
        // The six coefficients are written as a polynomial in x and y, each coefficient followed
        // by its term name.
        return "(" + Coordinate(runtime, q.a11) + "x2 + " + Coordinate(runtime, q.a12) + "xy + " +
               Coordinate(runtime, q.a13) + "x + " + Coordinate(runtime, q.a22) + "y2 + " +
               Coordinate(runtime, q.a23) + "y + " + Coordinate(runtime, q.a33) + ")";
    }
    if (auto* label = ObjectCast<TQVLabel>(&object)) return "(" + label->text + ")";
    return {};
}

// The kind's name is passed through DisplayName like a variable's name. The fields go to the Row
// message in the order index, kind, value, line, step, and RowIndex reads the index back from the
// text before the first colon.
std::string ObjectRow(const TRuntime& runtime, int index, const TQVObject& object) {
    const std::string kind = DisplayName(runtime, std::string(KindName(&object)));
    return runtime.Messages().Format(TMsg::Row, {index, kind, ValueText(runtime, object),
                                              static_cast<long long>(object.line),
                                              static_cast<long long>(object.step)});
}

std::string HeaderRow(const TRuntime& runtime, const TQVS& list) {
    // The name of the function that owns the list is translated back into the program's script
    // language.
    const std::string function = runtime.Languages().TranslateFunctionBack(runtime.Program().language,
                                                                           list.OwnerFunction());
    return runtime.Messages().Text(TMsg::DefinedIn) + ": " + function;
}

// Gives nothing when the row has no colon. Otherwise it returns ParseInt of the text before the
// first colon, so "3: ..." gives ParseInt("3").
std::optional<int> RowIndex(const std::string& row) {
    const auto colon = row.find(':');
    if (colon == std::string::npos) return std::nullopt;
    return ParseInt(row.substr(0, colon));
}

}  // namespace qv::app
