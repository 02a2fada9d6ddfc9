/*
 * Keeps a fixed table of paths that a signal handler can unlink without locks or allocation. A
 * slot passes from kFree through kFilling to kArmed, and its path is used only when armed.
 */
#include "platform/cleanup_files.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstring>

namespace tarn::platform {

namespace {

enum SlotState : int { kFree, kFilling, kArmed };
// An atomic built on a lock could hang a handler that interrupted the lock's holder.
static_assert(std::atomic<int>::is_always_lock_free);

// A few are ever in use at once: one save, one Execute.
constexpr size_t kSlots = 16;

struct Slot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX];
};

std::array<Slot, kSlots> gSlots;

}  // namespace

CleanupFile::CleanupFile(const std::string& path) : mSlot(-1) {
    if (path.size() >= PATH_MAX) return;
    for (size_t i = 0; i < kSlots; ++i) {
        int expected = kFree;
        // The exchange gives the slot one owner; a signal during the copy sees kFilling and skips
        // it.
        if (!gSlots[i].state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(gSlots[i].path, path.c_str(), path.size() + 1);
        gSlots[i].state.store(kArmed);
        mSlot = static_cast<int>(i);
        return;
    }
}

CleanupFile::~CleanupFile() {
    if (mSlot >= 0) gSlots[static_cast<size_t>(mSlot)].state.store(kFree);
}

void RemoveCleanupFiles() {
    for (Slot& slot : gSlots) {
        if (slot.state.load() == kArmed) unlink(slot.path);
    }
}

}  // namespace tarn::platform
