#include "model/command_pool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace tarn::command_pool {

#if TARN_COMMAND_POOL

namespace detail {

constinit thread_local ThreadCache tCache;

}  // namespace detail

namespace {

using namespace detail;

constexpr size_t kBatch = 64;  // blocks moved between a thread and the depot at once
constexpr size_t kSlabSize = 64 * 1024;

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
    void* slabs = nullptr;  // each slab's first granule links to the one before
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

// A new slab's whole pages, made present in one call: the carving below
// writes to every one of them at once, and faulting them in one by one took
// a tenth of the time of loading a large script. A kernel without the call
// leaves them to the faults. (The model links no platform code, so this is
// not the platform's own helper for read buffers.)
void PopulateSlab(char* slab) {
    static const auto kPageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<uintptr_t>(slab) + kPageSize - 1) & ~(kPageSize - 1);
    const auto end = (reinterpret_cast<uintptr_t>(slab) + kSlabSize) & ~(kPageSize - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

// A new slab, cut into batches of blocks of one class. They are handed out
// in the order of their addresses, which the caches follow best.
void CarveSlab(Depot& depot, size_t sizeClass) {
    char* const slab = static_cast<char*>(::operator new(kSlabSize));
    PopulateSlab(slab);
    *reinterpret_cast<void**>(slab) = depot.slabs;
    depot.slabs = slab;
    const size_t size = BlockSize(sizeClass);
    const size_t count = (kSlabSize - kGranule) / size;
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
