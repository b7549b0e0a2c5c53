// The built-ins that edit variables and filter values: "zrus", "prepis", "zvetsi" and
// "zmensi", "beznic", "seradbnp" and "text".
#pragma once

#include "script/Functions.h"

namespace qv {

// "zrus"(x, …): destroys every argument's list (a variable with its objects). A name that
// did not exist gives a warning. Gives an empty list.
TQVSRef BuiltinZrus(TRuntime& runtime, const TBuiltinCall& call);

// "prepis"(x, v): drops every value of x, then assigns a deep copy of v to x with "=".
// Gives x.
TQVSRef BuiltinPrepis(TRuntime& runtime, const TBuiltinCall& call);

// "zvetsi" (variant 1) and "zmensi" (variant -1), (x [, k]): adds the variant, or the
// variant times every number of k, to every number of x in place. Gives x.
TQVSRef BuiltinZvetsi(TRuntime& runtime, const TBuiltinCall& call);

// "beznic"(x): the values of x that are not "nic", in order.
TQVSRef BuiltinBeznic(TRuntime& runtime, const TBuiltinCall& call);

// "seradbnp"(lines, points, …): for every line, the points ordered along it.
TQVSRef BuiltinSeradbnp(TRuntime& runtime, const TBuiltinCall& call);

// "text"(x): lists every text of x as a message under the current line; one value nothing
// per text.
TQVSRef BuiltinText(TRuntime& runtime, const TBuiltinCall& call);

}  // namespace qv
