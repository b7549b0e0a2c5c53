// The built-ins that construct objects from existing ones by a geometric relation:
// parallels, perpendiculars, tangents, intersections and the divided drawing of lines
// and conics. They follow the calling pattern of CallPattern.h.
#pragma once

#include "script/Functions.h"

namespace qv {

// "rovnobezka"(ρ, p, d): the two lines of ρ parallel to p at the distance d;
// "rovnobezka"(p, A): the parallel to p through A.
TQVSRef BuiltinRovnobezka(TRuntime& runtime, const TBuiltinCall& call);

// "kolmice"(ρ, p, A): the perpendicular to p in ρ through A; (p, A): the perpendicular
// from A to p; (ρ, A): the normal of ρ through A.
TQVSRef BuiltinKolmice(TRuntime& runtime, const TBuiltinCall& call);

// "rovnobezna"(ρ, A): the plane through A parallel to ρ.
TQVSRef BuiltinRovnobezna(TRuntime& runtime, const TBuiltinCall& call);

// "kolma"(p, A): the plane through A perpendicular to p.
TQVSRef BuiltinKolma(TRuntime& runtime, const TBuiltinCall& call);

// "tecna"(k, T): the tangent of the conic section k at its point T.
TQVSRef BuiltinTecna(TRuntime& runtime, const TBuiltinCall& call);

// "p"(a, b): the intersection of every value of a with every value of b; a pair that does
// not meet gives the value nothing, so that the results stay aligned with the pairs.
TQVSRef BuiltinP(TRuntime& runtime, const TBuiltinCall& call);

// "rozdel"(objects, view, a1, b1, a2, b2, division points…): splits the drawing of lines
// and conic sections in view 1, 2 or both ("vse") into pieces, alternately drawn with the
// width a1 and line type b1 and with a2 and b2. Gives the objects.
TQVSRef BuiltinRozdel(TRuntime& runtime, const TBuiltinCall& call);

}  // namespace qv
