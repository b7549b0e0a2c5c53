// Blocks and the variables they see.
#include "Block.h"

#include "script/Object.h"

namespace qv {

TBlock& MakeBlock(TRuntime& runtime, const std::string& function, bool ownScope,
                  std::shared_ptr<const std::string> source, std::string_view body, int line) {
    // Blocks live in the runtime's memory pool: a loop makes one for every pass.
    auto* block = new (runtime.Pool().Allocate(sizeof(TBlock))) TBlock;
    block->function = function;
    block->line = line;
    block->source = std::move(source);
    block->body = body;
    block->ownScope = ownScope;
    block->ownedByRuntime = true;
    // Only a call's block gets a scope; body blocks leave it unset, so LookupVariable skips them
    // and reaches the call's names below.
    if (ownScope) {
        block->scopeTree = std::make_unique<TNameTree>();
        block->scope = block->scopeTree.get();
    }
    runtime.PushBlock(*block);
    return *block;
}

TBlock& MakeBodyBlock(TRuntime& runtime, const TBlock& parent, std::string_view body, int line) {
    auto* block = new (runtime.Pool().Allocate(sizeof(TBlock))) TBlock;
    // No source is kept: the view points into the parent's text, and the parent ends later.
    block->function = parent.function;
    block->ownerName = parent.ownerName;
    block->line = line;
    block->body = body;
    block->ownedByRuntime = true;
    runtime.PushBlock(*block);
    return *block;
}

void EndBlock(TRuntime& runtime, TBlock& block) {
    runtime.RemoveBlock(block);
    block.lastConditions.Reset();
    if (block.ownScope) {
        // Locals go with their call; by-reference parameters get their callers' names back.
        for (TQVS* list : runtime.Lists().InScope(block.scope)) {
            // A parameter whose caller's name comes back stays alive for the caller; anything else
            // in the scope is destroyed.
            if (!list->SavedNames().empty() && list->RestoreName()) continue;
            DestroyList(list);
        }
    }
    // The destructor run by FreeBlock frees scopeTree, so the scope's lists must be handled first.
    FreeBlock(runtime, block);
}

void FreeBlock(TRuntime& runtime, TBlock& block) {
    // The block was made with placement new in the pool, so the pool's Free alone would skip the
    // destructor.
    block.~TBlock();
    runtime.Pool().Free(&block, sizeof(TBlock));
}

void EndAllBlocks(TRuntime& runtime) {
    while (TBlockFrame* frame = runtime.CurrentBlock()) EndBlock(runtime, static_cast<TBlock&>(*frame));
}

TQVS* LookupVariable(TRuntime& runtime, std::string_view name) {
    const auto& blocks = runtime.Blocks();
    // Counting down with i-- > 0 visits size-1 to 0, innermost first, and never wraps below zero.
    for (std::size_t i = blocks.size(); i-- > 0;) {
        const TNameTree* scope = blocks[i]->scope;
        if (!scope) continue;
        if (void* list = scope->FindReference(name)) return static_cast<TQVS*>(list);
    }
    return static_cast<TQVS*>(runtime.GlobalScope().FindReference(name));
}

}  // namespace qv
