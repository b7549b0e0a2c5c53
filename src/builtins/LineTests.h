// Small tests on line objects shared by the constructions and the relations.
#pragma once

#include "core/Real.h"
#include "geometry/Relations.h"
#include "geometry/Vector.h"
#include "script/ObjectKinds.h"

namespace qv {

// The direction p2 - p1 of [line].
inline TVec3 Direction(const TLine& line) { return VecSub(line.p2, line.p1); }

// Whether [x], a point of the line through [line]'s points, also lies on the part the line
// stands for: the segment, the half-line from p1 through p2, or anywhere on a full line.
inline bool PassesKindTest(const TLine& line, TVec3 x) {
    switch (line.lineKind) {
    case TLineKind::Segment: return PointOnSegment(line.p1, line.p2, x);
    case TLineKind::HalfLine: return PointOnHalfLine(line.p1, line.p2, x);
    case TLineKind::Full: return true;
    }
    return true;
}

// Whether [x] lies on [line] taken by its kind: on the segment, on the half-line, or on the
// full line.
inline bool LiesOn(const TLine& line, TVec3 x) {
    return line.lineKind == TLineKind::Full ? PointOnLine(x, line.p1, line.p2) : PassesKindTest(line, x);
}

}  // namespace qv
