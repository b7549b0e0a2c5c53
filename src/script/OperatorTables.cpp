// The operator rows for points, vectors, lines, planes, circles and texts, and the member
// and projection operator "." on them.
#include "script/OperatorTables.h"

#include <cmath>
#include <cstdint>

#include "core/Numeric.h"
#include "geometry/Intersect.h"
#include "geometry/Relations.h"
#include "geometry/Vector.h"
#include "script/Runtime.h"

namespace qv {

namespace {

bool IsSum(TToken op) { return op == TToken::Plus || op == TToken::Minus; }
// Only "==" and "<>" count as comparisons between objects; "<", ">" and the rest apply to numbers
// alone, in ApplyNumbers.
bool IsComparison(TToken op) { return op == TToken::Equal || op == TToken::NotEqual; }

// a + b for "+", a - b for "-".
TVec3 SumOrDifference(TToken op, TVec3 a, TVec3 b) {
    return op == TToken::Plus ? VecAdd(a, b) : VecSub(a, b);
}

// The truth of "==" for [equal], or of "<>".
void AddComparison(TQVS& out, TToken op, bool equal) { AddTruth(out, op == TToken::Equal ? equal : !equal); }

// [p] seen in [view]: 1 the plan drops z, 2 the elevation drops y, 3 the side view drops x;
// any other view leaves it whole.
TVec3 ProjectToView(TVec3 p, Real view) {
    // The view is compared exactly, so only 1, 2 and 3 project, and callers pass a truncated
    // value. Example: (1, 2, 3) in view 2 gives (1, 0, 3).
    if (view == 1) p.z = 0;
    else if (view == 2) p.y = 0;
    else if (view == 3) p.x = 0;
    return p;
}

// Character [position] (1-based, in characters, not bytes) of the UTF-8 [text]; empty when
// the position lies outside the text.
std::string CharacterAt(const std::string& text, Real position) {
    // NaN fails both tests, so it is outside as well.
    if (!(position >= 1 && position <= static_cast<Real>(text.size()))) return {};
    // The test above bounds the position by the byte count, which is never below the character
    // count. A position past the last character but within the bytes therefore ends the loop and
    // returns empty: a text of two characters in three bytes, asked for position 3, gives "".
    auto wanted = static_cast<std::size_t>(position);
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        // Continuation bytes (10xxxxxx) belong to the character before them.
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
        if (++count == wanted) return text.substr(i, length);
        i += length;
    }
    return {};
}

// The component named [name] ("x", "y", "z") of [v]; 0 for any other name.
Real NamedCoordinate(TVec3 v, const std::string& name) {
    if (name == "x") return v.x;
    if (name == "y") return v.y;
    if (name == "z") return v.z;
    return 0;
}

// The trace of [plane] in [view]: where it meets z = 0, y = 0 or x = 0. A bare object when
// there is no such line (parallel or identical planes, another view).
void PlaneTrace(TQVS& out, const TPlaneCoef& plane, Real view) {
    // Views 1, 2 and 3 map to the principal planes z = 0, y = 0 and x = 0. Any other view leaves
    // the pair default-built, with no intersection computed.
    const TPlaneCoef* principal = view == 1 ? &HorizontalPlane
                                : view == 2 ? &FrontalPlane
                                : view == 3 ? &SidePlane
                                            : nullptr;
    TPointPair trace = principal ? IntersectPlanes(plane, *principal) : TPointPair{};
    // Identical planes come back as found with both points at the origin.
    if (trace.found && !(trace.x1 == trace.x2)) {
        AddLine(out, trace.x1, trace.x2, TLineKind::Full);
    } else {
        // The bare object, made into [out], keeps the result from being empty. Operate therefore
        // does not report the operator as undefined for a plane without a trace.
        new TQVObject(out.Runtime(), &out);
    }
}

// "." with a number: the image of [left] in view [view] (already truncated).
void Projection(TQVS& out, const TQVObject& left, Real view) {
    // Kinds without a case here, such as numbers, texts and ellipses, add nothing.
    switch (left.Kind()) {
        case TObjectKind::Point:
            AddPoint(out, ProjectToView(static_cast<const TPoint&>(left).position, view));
            break;
        case TObjectKind::Vector:
            AddVector(out, ProjectToView(static_cast<const TQVVector&>(left).components, view));
            break;
        case TObjectKind::Line: {
            const TLine& line = static_cast<const TLine&>(left);
            TVec3 p1 = ProjectToView(line.p1, view), p2 = ProjectToView(line.p2, view);
            // A line along the dropped axis collapses to a point. For example, (1, 2, 0)-(1, 2, 5)
            // in view 1 gives (1, 2, 0) twice, so a point is added instead of a degenerate line.
            if (PointsEqual(p1, p2)) AddPoint(out, p1);
            else AddLine(out, p1, p2, line.lineKind);
            break;
        }
        case TObjectKind::Plane: PlaneTrace(out, static_cast<const TPlane&>(left).coef, view); break;
        case TObjectKind::Circle: CircleView(out, static_cast<const TCircle&>(left), view); break;
        case TObjectKind::Conic: ConicView(out, static_cast<const TQVConicSection&>(left), view); break;
        default: break;
    }
}

// "." with a text: the member [name] of [left].
void Member(TQVS& out, const TQVObject& left, const std::string& name) {
    switch (left.Kind()) {
        case TObjectKind::Point:
            // An unknown name still yields a number here, 0. Lines, planes and circles give
            // nothing for a name they do not know.
            AddNumber(out, NamedCoordinate(static_cast<const TPoint&>(left).position, name));
            break;
        case TObjectKind::Vector:
            AddNumber(out, NamedCoordinate(static_cast<const TQVVector&>(left).components, name));
            break;
        case TObjectKind::Line: {
            const TLine& line = static_cast<const TLine&>(left);
            if (name == "A") AddPoint(out, line.p1);
            else if (name == "B") AddPoint(out, line.p2);
            else if (name == "v") AddVector(out, VecSub(line.p2, line.p1));
            break;
        }
        case TObjectKind::Plane: {
            const TPlaneCoef& coef = static_cast<const TPlane&>(left).coef;
            if (name == "a") AddNumber(out, coef.a);
            else if (name == "b") AddNumber(out, coef.b);
            else if (name == "c") AddNumber(out, coef.c);
            else if (name == "d") AddNumber(out, coef.d);
            else if (name == "v") AddVector(out, PlaneNormal(coef));
            break;
        }
        case TObjectKind::Circle: {
            const TCircle& circle = static_cast<const TCircle&>(left);
            if (name == "S") AddPoint(out, circle.centre);
            else if (name == "r") AddNumber(out, circle.radius);
            else if (name == "ro") AddPlane(out, circle.plane);
            break;
        }
        case TObjectKind::Conic: ConicMember(out, static_cast<const TQVConicSection&>(left), name); break;
        default: break;
    }
}

// Two points add, subtract and compare, a point moves by a vector, and a point times or over a
// number scales its coordinates. Any other operator or right kind adds nothing.
void PointRows(TQVS& out, const TPoint& left, TToken op, const TQVObject& right) {
    if (const TPoint* point = ObjectCast<TPoint>(&right)) {
        if (IsSum(op)) AddPoint(out, SumOrDifference(op, left.position, point->position));
        else if (IsComparison(op)) AddComparison(out, op, PointsEqual(left.position, point->position));
    } else if (const TQVVector* vector = ObjectCast<TQVVector>(&right)) {
        if (IsSum(op)) AddPoint(out, SumOrDifference(op, left.position, vector->components));
    } else if (const TQVNumber* number = ObjectCast<TQVNumber>(&right)) {
        // The number is on the right here. Number times point is handled in NumberRows, and number
        // over point has no row.
        if (op == TToken::Times) AddPoint(out, VecScale(left.position, number->value));
        else if (op == TToken::Divide) AddPoint(out, VecDivide(left.position, number->value));
    }
}

void VectorRows(TQVS& out, const TQVVector& left, TToken op, const TQVObject& right) {
    const TVec3& a = left.components;
    if (const TPoint* point = ObjectCast<TPoint>(&right)) {
        if (IsSum(op)) AddPoint(out, SumOrDifference(op, a, point->position));
    } else if (const TQVVector* vector = ObjectCast<TQVVector>(&right)) {
        // For two vectors the operator decides the kind of the result: "==" and "<>" give a truth,
        // Cross a vector, Times the dot product as a number, and "+" and "-" a vector.
        const TVec3& b = vector->components;
        if (IsComparison(op)) AddComparison(out, op, PointsEqual(a, b));
        else if (op == TToken::Cross) AddVector(out, Cross(a, b));
        else if (op == TToken::Times) AddNumber(out, Dot(a, b));
        else if (IsSum(op)) AddVector(out, SumOrDifference(op, a, b));
    } else if (const TQVNumber* number = ObjectCast<TQVNumber>(&right)) {
        if (op == TToken::Times) AddVector(out, VecScale(a, number->value));
        else if (op == TToken::Divide) AddVector(out, VecDivide(a, number->value));
    }
}

void LineRows(TQVS& out, const TLine& left, TToken op, const TQVObject& right) {
    // [shift] points at the coordinates of a point or a vector on the right, and both move the two
    // ends alike. Example: (0, 0, 0)-(1, 0, 0) plus (0, 2, 0) gives (0, 2, 0)-(1, 2, 0).
    const TVec3* shift = nullptr;
    if (const TPoint* point = ObjectCast<TPoint>(&right)) shift = &point->position;
    else if (const TQVVector* vector = ObjectCast<TQVVector>(&right)) shift = &vector->components;
    if (shift && IsSum(op)) {
        AddLine(out, SumOrDifference(op, left.p1, *shift), SumOrDifference(op, left.p2, *shift),
                left.lineKind);
    } else if (const TLine* line = ObjectCast<TLine>(&right); line && IsComparison(op)) {
        // Lines compare by LinesIdentical on their defining points; lineKind takes no part in the
        // test.
        AddComparison(out, op, LinesIdentical(left.p1, left.p2, line->p1, line->p2));
    }
}

void NumberRows(TQVS& out, const TQVNumber& left, TToken op, const TQVObject& right) {
    // Only "*" has rows with a number on the left. A pair of two numbers never arrives here, since
    // Binary sends it to ApplyNumbers.
    if (op != TToken::Times) return;
    if (const TQVVector* vector = ObjectCast<TQVVector>(&right))
        AddVector(out, VecScale(vector->components, left.value));
    else if (const TPoint* point = ObjectCast<TPoint>(&right))
        AddPoint(out, VecScale(point->position, left.value));
}

void TextRows(TRuntime& runtime, TQVS& out, const TQVText& left, TToken op, const TQVObject& right) {
    if (const TQVText* text = ObjectCast<TQVText>(&right)) {
        if (op == TToken::Plus) AddText(out, left.text + text->text);
        else if (IsComparison(op)) AddComparison(out, op, left.text == text->text);
    } else if (const TQVNumber* number = ObjectCast<TQVNumber>(&right)) {
        if (op == TToken::Plus) {
            const TNumbersSettings& format = runtime.Settings().Numbers;
            // The number is formatted with the two format settings under Numbers, read at each
            // call.
            AddText(out, left.text + FormatNumber(format.FmtLogL, format.FmtLogF, number->value));
        } else if (op == TToken::Cross) {
            // Cross picks a character: "abc" with 2.9 truncates to 2 and gives "b", while 0 or 4
            // gives an empty text object.
            AddText(out, CharacterAt(left.text, truncl(number->value)));
        }
    }
}

}  // namespace

void ApplyObjectPair(TRuntime& runtime, TQVS& out, const TQVObject& left, TToken op, const TQVObject& right) {
    // The member operator is handled for every left kind before the kind switch. A number on the
    // right asks for a projection, a text for a member, and any other right kind adds nothing.
    if (op == TToken::Member) {
        if (const TQVNumber* number = ObjectCast<TQVNumber>(&right))
            Projection(out, left, truncl(number->value));
        else if (const TQVText* text = ObjectCast<TQVText>(&right)) Member(out, left, text->text);
        return;
    }
    switch (left.Kind()) {
        case TObjectKind::Point: PointRows(out, static_cast<const TPoint&>(left), op, right); break;
        case TObjectKind::Vector: VectorRows(out, static_cast<const TQVVector&>(left), op, right); break;
        case TObjectKind::Line: LineRows(out, static_cast<const TLine&>(left), op, right); break;
        case TObjectKind::Plane:
            // Planes have no arithmetic rows, only a comparison with another plane.
            if (const TPlane* plane = ObjectCast<TPlane>(&right); plane && IsComparison(op))
                AddComparison(out, op, PlanesIdentical(static_cast<const TPlane&>(left).coef, plane->coef));
            break;
        case TObjectKind::Number: NumberRows(out, static_cast<const TQVNumber&>(left), op, right); break;
        case TObjectKind::Text: TextRows(runtime, out, static_cast<const TQVText&>(left), op, right); break;
        // The remaining kinds, circles and conics among them, have rows only under the member
        // operator.
        default: break;
    }
}

}  // namespace qv
