// Memory for command objects, which CBaseCmd's operator new and delete take
// from here.
//
// Why: loading a script makes one command per record, and malloc took a
// fifth of the instructions of loading a chain of Comments (85 of 420 per
// command). The pool hands out blocks of 16-byte size classes from a free
// list per class and thread, inline in a few instructions, and takes them
// back the same way.
//
// Cost: blocks come from slabs that are never given back, of 64 KiB and, for
// a class with many blocks, of a huge page each; freed blocks are kept for
// the next commands, so the pages the largest tree took stay with the
// program after it is destroyed.
//
// Threads: a command may be destroyed on another thread than the one that
// made it. Each thread keeps its own free lists, touched by it alone; a
// freed block joins the list of the thread that frees it. A list longer
// than two batches hands a batch to a shared depot (under a lock), and an
// empty list takes a batch from the depot before it carves a new slab, so
// blocks migrate between threads and freed memory is always reused: the
// pool holds at most the most commands alive at once, plus two batches per
// class and thread. A thread's lists go to the depot when it ends.
//
// Builds with AddressSanitizer take every block from the global operator
// new instead, so that use after free and leaks of commands are found.
#pragma once

#include <array>
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TARN_COMMAND_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARN_COMMAND_POOL 0
#endif
#endif
#ifndef TARN_COMMAND_POOL
#define TARN_COMMAND_POOL 1
#endif

namespace tarn::command_pool {

#if TARN_COMMAND_POOL

// The common paths are inline: where a command is made, its size is known
// and they come to a few instructions.
namespace detail {

inline constexpr size_t kGranule = 16;  // the alignment operator new promises
inline constexpr size_t kLargestBlock = 512;
inline constexpr size_t kClassCount = kLargestBlock / kGranule;

struct FreeBlock {
    FreeBlock* next;
};

struct FreeList {
    FreeBlock* head = nullptr;
    size_t count = 0;
};

// Trivially destructible, so that it stays usable while the thread ends.
// `limit` is 0 until the thread first uses the pool and again after its
// lists went to the depot; then every block goes straight to the depot.
struct ThreadCache {
    std::array<FreeList, kClassCount> lists{};
    size_t limit = 0;
    bool registered = false;
};
extern constinit thread_local ThreadCache tCache;

constexpr size_t ClassOf(size_t size) { return (size - 1) / kGranule; }

// The list of `sizeClass` is empty: fills it from the depot or a new slab.
void Refill(size_t sizeClass);
// The list of `sizeClass` has grown past the thread's limit.
void Drain(size_t sizeClass) noexcept;

}  // namespace detail

inline void* Allocate(size_t size) {
    using namespace detail;
    if (size == 0 || size > kLargestBlock) return ::operator new(size);
    FreeList& list = tCache.lists[ClassOf(size)];
    if (list.head == nullptr) Refill(ClassOf(size));
    FreeBlock* const block = list.head;
    list.head = block->next;
    --list.count;
    return block;
}

// The bytes of the huge slabs, mapped apart from malloc, whose figures do
// not count them.
size_t MappedBytes();

inline void Release(void* block, size_t size) noexcept {
    using namespace detail;
    if (block == nullptr) return;
    if (size == 0 || size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    FreeList& list = tCache.lists[ClassOf(size)];
    auto* const free = static_cast<FreeBlock*>(block);
    free->next = list.head;
    list.head = free;
    if (++list.count > tCache.limit) Drain(ClassOf(size));
}

#else  // AddressSanitizer: every block from the global operator new.

inline void* Allocate(size_t size) { return ::operator new(size); }
inline void Release(void* block, size_t) noexcept { ::operator delete(block); }
inline size_t MappedBytes() { return 0; }

#endif

}  // namespace tarn::command_pool
