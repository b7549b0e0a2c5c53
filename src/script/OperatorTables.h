// Inside the operators: the per-kind tables and the helpers that put result objects in place.
#pragma once

#include <string>
#include <utility>

#include "core/Real.h"
#include "script/Lexer.h"
#include "script/ObjectKinds.h"

namespace qv {

class TRuntime;

// Each helper below makes one new object at the end of [out] (stamped like every new object)
// with the value given.
inline void AddNumber(TQVS& out, Real value) { Make<TQVNumber>(out).value = value; }
// A truth value as the script counts it: -1 true, 0 false.
inline void AddTruth(TQVS& out, bool value) { AddNumber(out, value ? -1.0L : 0.0L); }
inline void AddText(TQVS& out, std::string text) { Make<TQVText>(out).text = std::move(text); }
inline void AddVector(TQVS& out, TVec3 components) { Make<TQVVector>(out).components = components; }
inline void AddPoint(TQVS& out, TVec3 position) { Make<TPoint>(out).position = position; }
inline void AddLine(TQVS& out, TVec3 p1, TVec3 p2, TLineKind kind) {
    TLine& line = Make<TLine>(out);
    line.p1 = p1;
    line.p2 = p2;
    line.lineKind = kind;
}
inline void AddPlane(TQVS& out, const TPlaneCoef& coef) { Make<TPlane>(out).coef = coef; }

// Applies the binary operator [op] to the pair [left], [right] of which at most one is a
// number, appending what the pair gives to [out]; a pair that fits no row gives nothing.
void ApplyObjectPair(TRuntime& runtime, TQVS& out, const TQVObject& left, TToken op,
                     const TQVObject& right);

// The member [name] of [conic] ("S", "typ", "a", "F" …) appended to [out]; an unknown name,
// or a central member of a parabola and the other way round, gives nothing.
void ConicMember(TQVS& out, const TQVConicSection& conic, const std::string& name);

// [conic] moved into z = 0 for [view] 1 when its plane is horizontal, into y = 0 for [view] 2
// when its plane is frontal; nothing otherwise. [view] is already truncated.
void ConicView(TQVS& out, const TQVConicSection& conic, Real view);

// The orthographic image of [circle] in [view] 1 (the plan) or 2 (the elevation) as a conic
// of z = 0 or y = 0; nothing for another view. [view] is already truncated.
void CircleView(TQVS& out, const TCircle& circle, Real view);

}  // namespace qv
