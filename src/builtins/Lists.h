// The list built-ins: "m" (every value of every argument), "skup" (a group), "nic" and
// "usp" (values regrouped by their position).
#pragma once

#include "script/Functions.h"

namespace qv {

TQVSRef BuiltinM(TRuntime& runtime, const TBuiltinCall& call);
TQVSRef BuiltinSkup(TRuntime& runtime, const TBuiltinCall& call);
TQVSRef BuiltinNic(TRuntime& runtime, const TBuiltinCall& call);
TQVSRef BuiltinUsp(TRuntime& runtime, const TBuiltinCall& call);

}  // namespace qv
