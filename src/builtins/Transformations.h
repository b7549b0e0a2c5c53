// The built-ins that move objects, and that revolve or lay points of a plane into a plane
// of projection and back. Every result is a copy of its argument (styles included); the
// arguments are never changed.
#pragma once

#include "script/Functions.h"

namespace qv {

// "posun"(objects, v): copies moved by the vector v; values that have no place (numbers,
// texts, vectors, groups, fills, styles) are copied unchanged.
TQVSRef BuiltinPosun(TRuntime& runtime, const TBuiltinCall& call);

// "otoc"(objects, α): points, lines and horizontal conics turned by α (radians) about the
// z-axis.
TQVSRef BuiltinOtoc(TRuntime& runtime, const TBuiltinCall& call);

// "soums"(objects, S): points and lines mirrored through the point S.
TQVSRef BuiltinSoums(TRuntime& runtime, const TBuiltinCall& call);

// "soumo"(objects, o): points and lines mirrored across the line o.
TQVSRef BuiltinSoumo(TRuntime& runtime, const TBuiltinCall& call);

// "otoceni" (variant 1, the plan) and "notoceni" (2, the elevation), (A, o): the two
// points where A lands when revolved about the trace o into the plane of projection.
TQVSRef BuiltinOtoceni(TRuntime& runtime, const TBuiltinCall& call);

// "otoceniz" (1) and "notoceniz" (2), (A0, ρ, o): the two points of ρ that revolve about
// its trace o to the point A0 of the plane of projection.
TQVSRef BuiltinOtoceniz(TRuntime& runtime, const TBuiltinCall& call);

// "sklopeni" (1) and "nsklopeni" (2), (A, o): the two rabatments of A about the axis o,
// laid off by A's distance from the plane of projection.
TQVSRef BuiltinSklopeni(TRuntime& runtime, const TBuiltinCall& call);

// "sklopeniz" (1) and "nsklopeniz" (2), (A0, o): the point whose rabatment about o is A0.
TQVSRef BuiltinSklopeniz(TRuntime& runtime, const TBuiltinCall& call);

}  // namespace qv
