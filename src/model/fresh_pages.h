// Making fresh memory present before it is filled.
#pragma once

#include <cstddef>

namespace tarn {

// Makes the whole pages of [begin, begin + size), fresh memory about to be
// written from its start to its end, present in one call: faulting in those
// of a large script one by one took a tenth of the time of loading it. A
// kernel without the call leaves them to the faults.
void PopulateFreshPages(void* begin, size_t size);

}  // namespace tarn
