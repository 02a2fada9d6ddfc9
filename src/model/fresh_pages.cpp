/*
 * Advises the kernel about a range rounded inward to whole pages, leaving neighbouring memory out.
 */
#include "model/fresh_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace tarn {

namespace {

constexpr uintptr_t kHugePageSize = uintptr_t{2} << 20;

// The whole `unit`s within [start, start + size), or an empty range.
void Advise(uintptr_t start, size_t size, uintptr_t unit, int advice) {
    // With 4 KiB units, start 0x1800 and size 0x2000 give first 0x2000, end 0x3000: one page.
    const uintptr_t first = (start + unit - 1) & ~(unit - 1);
    const uintptr_t end = (start + size) & ~(unit - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, advice);
}

}  // namespace

void PopulateFreshPages(void* begin, size_t size) {
    static const auto kPageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(begin);
    // Comes before populating, because the advice steers the faults that populating triggers.
    Advise(start, size, kHugePageSize, MADV_HUGEPAGE);
    Advise(start, size, kPageSize, MADV_POPULATE_WRITE);
}

}  // namespace tarn
