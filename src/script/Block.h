// Blocks: one activation of a piece of script text (a function body or the body of a
// control statement), with its position, line counter and scope.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "script/NameTree.h"
#include "script/Runtime.h"

namespace qv {

struct TBlock : TBlockFrame {
    std::shared_ptr<const std::string> source;  // keeps the text [body] points into
    std::string_view body;                      // the text executed, without braces
    int position = 0;                           // 1-based index of the last character consumed
    bool ownScope = false;                      // the block of a user-function call
    std::unique_ptr<TNameTree> scopeTree;       // the own scope, when there is one
    std::string lastKeyword;                    // "kdyz", "jinak", "dokud" or empty
    TQVSRef lastConditions;                     // the zero conditions waiting for "jinak"
};

// Makes a block running [body] (a view into [source]) for [function], with its own scope
// when [ownScope], starting at line [line]; pushes it and makes it current.
TBlock& MakeBlock(TRuntime& runtime, std::string function, bool ownScope,
                  std::shared_ptr<const std::string> source, std::string_view body, int line);

// Ends [block]: it leaves the block stack (the block below becomes current when it was
// current), releases its waiting conditions and, with its own scope, gives by-reference
// parameters their names back and destroys every other variable of the scope.
void EndBlock(TRuntime& runtime, TBlock& block);

// Ends every block still on the stack, innermost first (after a run was interrupted).
void EndAllBlocks(TRuntime& runtime);

// The variable [name] as the running code sees it: the scopes of the blocks from the current
// one down (a called function sees its callers' variables, nearest first), then the global
// scope. Null when absent.
TQVS* LookupVariable(TRuntime& runtime, std::string_view name);

}  // namespace qv
