// Statements: finding the function definitions of a source text and running one statement
// of a block at a time.
#pragma once

#include <string_view>

#include "script/ValueList.h"

namespace qv {

class TRuntime;
struct TBlock;

// Finds every function definition in [source] and stores its parameters and body in the
// runtime's function table. Stops with success at the first character that cannot start a
// name; fails after a fatal report (a function defined twice, missing parentheses or
// braces).
bool ScanFunctions(TRuntime& runtime, std::string_view source);

struct TStatementResult {
    TQVSRef result;         // the value of a "vrat", else null
    bool finished = false;  // the block is to end
};

// Runs the next statement of [block]: "kdyz", "jinak", "dokud", "vrat" or an expression.
TStatementResult ExecuteStatement(TRuntime& runtime, TBlock& block);

}  // namespace qv
