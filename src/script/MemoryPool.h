// The memory of one runtime's value lists, objects and blocks, kept for reuse.
#pragma once

#include <array>
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QV_POOL_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define QV_POOL_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define QV_POOL_POISON(block, size) ((void)(block), (void)(size))
#define QV_POOL_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace qv {

// A loop of the script makes and frees several value lists and objects in every pass (an
// operand, a result, the value of a statement) and a block for every pass through a body.
// With the heap each of them costs a malloc and a free; this pool keeps freed blocks in one
// free list per size class (multiples of Granule bytes) and hands them out again, so a
// running loop stops calling the heap once it has reached its largest live set. Every block
// is a separate heap allocation of its class's size: a block may come from the heap (the
// plain operator new of an object, see TQVObject) and still be given back here, and it
// leaves for the heap on its own when the pool goes. The runtime owns the pool, so it is
// used from the runtime's thread only and needs no lock. Under AddressSanitizer kept blocks
// are poisoned: a use after free is reported as it would be with the heap.
class TMemoryPool {
public:
    static constexpr std::size_t Granule = 16;        // every class is a multiple; the alignment
    static constexpr std::size_t MaxPooledSize = 512; // larger blocks go to the heap and back

    TMemoryPool() = default;
    TMemoryPool(const TMemoryPool&) = delete;
    TMemoryPool& operator=(const TMemoryPool&) = delete;
    ~TMemoryPool() {
        for (TFreeBlock*& head : m_free) {
            std::size_t size = static_cast<std::size_t>(&head - m_free.data() + 1) * Granule;
            while (TFreeBlock* block = head) {
                QV_POOL_UNPOISON(block, size);
                head = block->next;
                ::operator delete(block);
            }
        }
    }

    // The size a block of [size] bytes really has: what HeapBlock allocates and Free expects.
    static constexpr std::size_t BlockSize(std::size_t size) {
        return size <= MaxPooledSize ? (size + Granule - 1) / Granule * Granule : size;
    }

    // A block of at least [size] bytes from the heap, of the size the pool can take back.
    static void* HeapBlock(std::size_t size) { return ::operator new(BlockSize(size == 0 ? 1 : size)); }

    // A block of at least [size] bytes, aligned to Granule.
    void* Allocate(std::size_t size) {
        if (size == 0 || size > MaxPooledSize) return HeapBlock(size);
        TFreeBlock*& head = m_free[ClassOf(size)];
        TFreeBlock* block = head;
        if (!block) return HeapBlock(size);
        QV_POOL_UNPOISON(block, BlockSize(size));
        head = block->next;
        return block;
    }

    // Takes back [block], which was made for [size] bytes by Allocate or HeapBlock.
    void Free(void* block, std::size_t size) {
        if (!block) return;
        if (size == 0 || size > MaxPooledSize) return ::operator delete(block);
        TFreeBlock*& head = m_free[ClassOf(size)];
        auto* free = ::new (block) TFreeBlock{head};
        head = free;
        QV_POOL_POISON(block, BlockSize(size));
    }

private:
    struct TFreeBlock {
        TFreeBlock* next;
    };
    static_assert(alignof(std::max_align_t) <= Granule);

    static std::size_t ClassOf(std::size_t size) { return (size - 1) / Granule; }

    std::array<TFreeBlock*, MaxPooledSize / Granule> m_free{};
};

}  // namespace qv
