// Making fresh memory present before it is filled.
#pragma once

#include <cstddef>

namespace tarn {

// Makes the whole pages of [begin, begin + size), fresh memory about to be
// written from its start to its end, present in one call: faulting in those
// of a large script one by one took a tenth of the time of loading it. The
// part that holds whole huge pages (2 MiB) asks for them (transparent huge
// pages are "madvise" on Debian): a page to clear and map per 2 MiB, where
// there were 512, and fewer misses of the processor's page cache. Meant for
// blocks of megabytes (a slab, a long text), which malloc maps apart from
// its heap. A kernel without these calls leaves the pages to the faults.
void PopulateFreshPages(void* begin, size_t size);

}  // namespace tarn
