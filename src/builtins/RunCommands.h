// The run-control built-ins: "stop", "konec", "pocetkroku", "krok", and the conditional
// value "podm".
#pragma once

#include "script/Functions.h"

namespace qv {

// "stop": pauses the run after this statement, as a breakpoint would. Gives an empty list.
TQVSRef BuiltinStop(TRuntime& runtime, const TBuiltinCall& call);

// "konec": ends the run quietly after this statement. Gives an empty list.
TQVSRef BuiltinKonec(TRuntime& runtime, const TBuiltinCall& call);

// "pocetkroku"(n): the progress bar's maximum becomes the integer part of n, its position 0.
TQVSRef BuiltinPocetkroku(TRuntime& runtime, const TBuiltinCall& call);

// "krok"([k]): advances the progress position by the integer part of k (1 without it).
TQVSRef BuiltinKrok(TRuntime& runtime, const TBuiltinCall& call);

// "podm"(condition, a, b): for every number of the condition, the next two arguments are
// read and only the one it chooses (a when not exactly 0, else b) is evaluated.
TQVSRef BuiltinPodm(TRuntime& runtime, const TBuiltinCall& call);

}  // namespace qv
