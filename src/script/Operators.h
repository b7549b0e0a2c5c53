// The operators of the language, applied element by element to value lists.
#pragma once

#include <cstdint>

#include "script/Lexer.h"
#include "script/ValueList.h"

namespace qv {

class TRuntime;

// What the caller of Operate does with the result.
enum class TResultUse : std::uint8_t {
    Kept,       // it is a value of the script
    Discarded,  // it is released at once, only whether there is one counts (the outermost
                // operator of an expression statement)
};

// Applies operator [op] to [left] and [right] (null for the unary operators "!" and unary
// minus). Returns a new temporary, or one of the operands where the rules say so (an
// assignment gives the assigned variable), or null after reporting the failure. The caller
// releases the operands. Floating-point faults raised on the way throw EArithmeticFault
// (see Faults.h); "%" by an integer zero throws EScriptFailure. With [use] Discarded, ":=" on
// a variable gives the variable instead of a copy that nobody would read.
TQVSRef Operate(TRuntime& runtime, TQVS* left, TToken op, TQVS* right, TResultUse use = TResultUse::Kept);

}  // namespace qv
