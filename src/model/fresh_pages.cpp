#include "model/fresh_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace tarn {

void PopulateFreshPages(void* begin, size_t size) {
    static const auto kPageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(begin);
    const uintptr_t first = (start + kPageSize - 1) & ~(kPageSize - 1);
    const uintptr_t end = (start + size) & ~(kPageSize - 1);
    constexpr uintptr_t kHuge = uintptr_t{2} << 20;
    const uintptr_t hugeFirst = (start + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t hugeEnd = (start + size) & ~(kHuge - 1);
    if (hugeEnd > hugeFirst) madvise(reinterpret_cast<void*>(hugeFirst), hugeEnd - hugeFirst, MADV_HUGEPAGE);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

}  // namespace tarn
