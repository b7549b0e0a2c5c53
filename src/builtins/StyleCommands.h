// The built-ins that edit the draw styles of objects: "videt" and "popis", "barva", "sek"
// and "styl". A view argument is 1, 2 or "vse" (both); a part is a style number from 1, or
// "vse" for every style of the view; a style number "?" leaves its field as it is.
#pragma once

#include "script/Functions.h"

namespace qv {

// "videt" (variant 0), (objects, view, s [, colour, symbol, width, pen]) or (objects, part,
// view, s, colour, symbol, width, pen): shows (s not 0, in the sheet region round(s)) or
// hides (s = 0) a view, and sets the pen. "popis" (variant 1), (objects, view, d [, text]):
// the describe flag, the description mode trunc(d) and the description text. Both give the
// objects.
TQVSRef BuiltinVidet(TRuntime& runtime, const TBuiltinCall& call);

// "barva"(objects, [[part,] view,] colour): the colour, a number or a colour name. Gives the
// objects.
TQVSRef BuiltinBarva(TRuntime& runtime, const TBuiltinCall& call);

// "sek"(objects, [part,] view, A, B, keep): adds the clip edge from point A to point B;
// keep not 0 draws what lies inside the edges, 0 the rest. Gives the objects.
TQVSRef BuiltinSek(TRuntime& runtime, const TBuiltinCall& call);

// "styl"(objects, [view,] source) makes the objects draw like the source (sharing its
// styles); "styl"(source) gives a style value copied from the source; "styl"() a default one.
TQVSRef BuiltinStyl(TRuntime& runtime, const TBuiltinCall& call);

}  // namespace qv
