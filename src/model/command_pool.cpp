#include "model/command_pool.h"

#include <sys/mman.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include "model/fresh_pages.h"

namespace tarn::command_pool {

#if TARN_COMMAND_POOL

namespace detail {

constinit thread_local ThreadCache tCache;

}  // namespace detail

namespace {

using namespace detail;

constexpr size_t kBatch = 64;  // blocks moved between a thread and the depot at once
constexpr size_t kSlabSize = 64 * 1024;
// Once a class has taken this many slabs of kSlabSize, it takes slabs of a
// huge page each, mapped apart: a large tree then faults one page per 2 MiB
// where it faulted one per 4 KiB, and a small one never fills a huge page.
constexpr size_t kSmallSlabsPerClass = 32;
constexpr size_t kHugeSlabSize = size_t{2} << 20;

struct Chain {
    FreeBlock* first;
    FreeBlock* last;
    size_t count;
};

// Batches are kept whole, so that moving one costs no walk through blocks
// that have long left the cache.
struct Depot {
    std::mutex mutex;
    std::array<std::vector<Chain>, kClassCount> batches;
    std::array<size_t, kClassCount> smallSlabs{};
    void* slabs = nullptr;  // each slab's first granule links to the one before
    std::atomic<size_t> mappedBytes{0};
};

// Never destroyed: commands may be released during static destruction.
Depot& TheDepot() {
    static Depot* const depot = new Depot;
    return *depot;
}

size_t BlockSize(size_t sizeClass) { return (sizeClass + 1) * kGranule; }

// Unlinks up to `count` blocks (at least one) from the front of `from`.
Chain Split(FreeList& from, size_t count) {
    Chain chain{from.head, from.head, 1};
    for (; chain.count < count && chain.last->next != nullptr; ++chain.count) {
        chain.last = chain.last->next;
    }
    from.head = chain.last->next;
    from.count -= chain.count;
    chain.last->next = nullptr;
    return chain;
}

void Prepend(FreeList& to, const Chain& chain) {
    chain.last->next = to.head;
    to.head = chain.first;
    to.count += chain.count;
}

// A huge page's worth of memory on a boundary of its size, where the kernel
// can back it with one; null when there is no room.
char* MapHugeSlab() {
    const size_t span = 2 * kHugeSlabSize;
    void* const mapped =
        mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kHugeSlabSize - 1) & ~(kHugeSlabSize - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    const uintptr_t end = aligned + kHugeSlabSize;
    if (start + span > end) munmap(reinterpret_cast<void*>(end), start + span - end);
    return reinterpret_cast<char*>(aligned);
}

// A new slab, cut into batches of blocks of one class. They are handed out
// in the order of their addresses, which the caches follow best.
void CarveSlab(Depot& depot, size_t sizeClass) {
    char* slab = nullptr;
    size_t slabSize = kHugeSlabSize;
    if (depot.smallSlabs[sizeClass] >= kSmallSlabsPerClass) slab = MapHugeSlab();
    if (slab != nullptr) {
        depot.mappedBytes += kHugeSlabSize;
    } else {
        slabSize = kSlabSize;
        slab = static_cast<char*>(::operator new(kSlabSize));
        ++depot.smallSlabs[sizeClass];
    }
    // The carving below writes to every page of it at once.
    PopulateFreshPages(slab, slabSize);
    *reinterpret_cast<void**>(slab) = depot.slabs;
    depot.slabs = slab;
    const size_t size = BlockSize(sizeClass);
    const size_t count = (slabSize - kGranule) / size;
    std::vector<Chain>& batches = depot.batches[sizeClass];
    // The last batch first: batches are taken from the back.
    for (size_t end = count; end > 0;) {
        const size_t begin = end > kBatch ? end - kBatch : 0;
        const auto blockAt = [&](size_t i) {
            return reinterpret_cast<FreeBlock*>(slab + kGranule + i * size);
        };
        for (size_t i = begin; i + 1 < end; ++i) blockAt(i)->next = blockAt(i + 1);
        blockAt(end - 1)->next = nullptr;
        batches.push_back({blockAt(begin), blockAt(end - 1), end - begin});
        end = begin;
    }
}

void ReturnAllToDepot() {
    Depot& depot = TheDepot();
    const std::lock_guard<std::mutex> lock(depot.mutex);
    for (size_t c = 0; c < kClassCount; ++c) {
        FreeList& list = tCache.lists[c];
        if (list.head == nullptr) continue;
        try {
            depot.batches[c].push_back(Split(list, list.count));
        } catch (const std::bad_alloc&) {
            list = {};  // out of memory as the thread ends: the blocks are lost
        }
    }
    tCache.limit = 0;
}

struct ThreadEnd {
    ~ThreadEnd() { ReturnAllToDepot(); }
};

void RegisterThread() {
    static thread_local ThreadEnd end;
    tCache.registered = true;
    tCache.limit = 2 * kBatch;
}

}  // namespace

size_t MappedBytes() { return TheDepot().mappedBytes.load(std::memory_order_relaxed); }

void detail::Refill(size_t sizeClass) {
    if (!tCache.registered) RegisterThread();
    Depot& depot = TheDepot();
    const std::lock_guard<std::mutex> lock(depot.mutex);
    std::vector<Chain>& batches = depot.batches[sizeClass];
    if (batches.empty()) CarveSlab(depot, sizeClass);
    Chain batch = batches.back();
    batches.pop_back();
    if (tCache.limit == 0 && batch.count > 1) {
        // A thread that has ended keeps nothing: it takes one block.
        FreeList rest{batch.first, batch.count};
        const Chain one = Split(rest, 1);
        batches.push_back({rest.head, batch.last, rest.count});
        batch = one;
    }
    Prepend(tCache.lists[sizeClass], batch);
}

void detail::Drain(size_t sizeClass) noexcept {
    if (!tCache.registered) {
        RegisterThread();
        return;
    }
    FreeList& list = tCache.lists[sizeClass];
    // A thread that has ended keeps nothing.
    const Chain drained = Split(list, tCache.limit == 0 ? list.count : kBatch);
    Depot& depot = TheDepot();
    const std::lock_guard<std::mutex> lock(depot.mutex);
    try {
        depot.batches[sizeClass].push_back(drained);
    } catch (const std::bad_alloc&) {
        Prepend(list, drained);  // kept by the thread until there is room
    }
}

#endif

}  // namespace tarn::command_pool
