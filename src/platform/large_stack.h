// Running a piece of work on a stack larger than the main thread's.
#pragma once

#include <cstddef>
#include <functional>

namespace tarn::platform {

// Runs `work` on a thread of its own whose stack holds `bytes`, and waits
// for it; an exception it raises is raised again here. Only the pages the
// work touches are ever used. Where no such thread can be made, the work
// runs on the calling thread.
void RunOnLargeStack(size_t bytes, const std::function<void()>& work);

}  // namespace tarn::platform
