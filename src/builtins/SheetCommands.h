// The built-ins that set the sheet the drawer reads: "zobrazeni", "papir", "okraj",
// "posunutipss", "stranka" and "nadpis".
#pragma once

#include "script/Functions.h"

namespace qv {

// "zobrazeni"(kind): the projection ("kotovane", "papir", "mongeovo2", "kotovane2", any other
// text the Monge projection) with its view signs; shows the ground line only in the Monge
// projection. Gives the argument.
TQVSRef BuiltinZobrazeni(TRuntime& runtime, const TBuiltinCall& call);

// "papir"(width, height, orientation [, s [, sy [, sz]]]): the paper size in cm and the axis
// scales. Gives one value nothing.
TQVSRef BuiltinPapir(TRuntime& runtime, const TBuiltinCall& call);

// "okraj"(top, bottom, left, right, inner, width, type): the borders and the border line, by
// position; positions not given stay. Gives the numbers taken.
TQVSRef BuiltinOkraj(TRuntime& runtime, const TBuiltinCall& call);

// "posunutipss"(x, y): moves the drawing by x and y cm. Gives one value nothing.
TQVSRef BuiltinPosunutipss(TRuntime& runtime, const TBuiltinCall& call);

// "stranka"(): the drawing area in model coordinates: left, right, top, bottom.
TQVSRef BuiltinStranka(TRuntime& runtime, const TBuiltinCall& call);

// "nadpis"(…): the texts among the first five values become the titles at their positions.
// Gives one value nothing.
TQVSRef BuiltinNadpis(TRuntime& runtime, const TBuiltinCall& call);

}  // namespace qv
