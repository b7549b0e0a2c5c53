// Blocks: one activation of a piece of script text (a function body or the body of a
// control statement), with its position, line counter and scope.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "script/NameTree.h"
#include "script/Runtime.h"

namespace qv {

// The control statement a block ran last: "jinak" needs a "kdyz" before it.
enum class TLastKeyword : std::uint8_t { None, If, Else, While };

struct TBlock : TBlockFrame {
    // Keeps the text [body] points into. Null in the body of a control statement: its text
    // belongs to the block below it, which always ends later.
    std::shared_ptr<const std::string> source;
    std::string_view body;                      // the text executed, without braces
    int position = 0;                           // 1-based index of the last character consumed
    bool ownScope = false;                      // the block of a user-function call
    std::unique_ptr<TNameTree> scopeTree;       // the own scope, when there is one
    TLastKeyword lastKeyword = TLastKeyword::None;  // "kdyz", "jinak", "dokud" or none
    TQVSRef lastConditions;                     // the zero conditions waiting for "jinak"
};

// Makes a block running [body] (a view into [source], or into the text of a block below
// when [source] is null) for [function], with its own scope when [ownScope], starting at
// line [line]; pushes it and makes it current.
TBlock& MakeBlock(TRuntime& runtime, const std::string& function, bool ownScope,
                  std::shared_ptr<const std::string> source, std::string_view body, int line);

// Makes the block of a control statement's body [body] (a view into [parent]'s text),
// starting at line [line], for the function of [parent] and without a scope of its own;
// pushes it and makes it current.
TBlock& MakeBodyBlock(TRuntime& runtime, const TBlock& parent, std::string_view body, int line);

// Ends [block]: it leaves the block stack (the block below becomes current when it was
// current), releases its waiting conditions and, with its own scope, gives by-reference
// parameters their names back and destroys every other variable of the scope.
void EndBlock(TRuntime& runtime, TBlock& block);

// Frees [block] without ending it: the runtime's final clean-up of a block left running.
void FreeBlock(TRuntime& runtime, TBlock& block);

// Ends every block still on the stack, innermost first (after a run was interrupted).
void EndAllBlocks(TRuntime& runtime);

// The variable [name] as the running code sees it: the scopes of the blocks from the current
// one down (a called function sees its callers' variables, nearest first), then the global
// scope. Null when absent.
TQVS* LookupVariable(TRuntime& runtime, std::string_view name);

}  // namespace qv
