// The operators of the language, applied element by element to value lists.
#pragma once

#include "script/Lexer.h"
#include "script/ValueList.h"

namespace qv {

class TRuntime;

// Applies operator [op] to [left] and [right] (null for the unary operators "!" and unary
// minus). Returns a new temporary, or one of the operands where the rules say so (an
// assignment gives the assigned variable), or null after reporting the failure. The caller
// releases the operands. Floating-point faults raised on the way throw EArithmeticFault
// (see Faults.h); "%" by an integer zero throws EScriptFailure.
TQVSRef Operate(TRuntime& runtime, TQVS* left, TToken op, TQVS* right);

}  // namespace qv
