// Files that must not outlive the program when a signal ends it: the
// temporary file of a save in progress and Execute's script file. The
// signal handlers (platform/termination.h) remove them, so the table is
// fixed and removing needs nothing but unlink.
#pragma once

#include <string>

namespace tarn::platform {

// Registers `path` for removal by a signal while the object lives; it does
// not remove the file itself. A path longer than the table holds, or one
// beyond its size, goes unregistered.
class CleanupFile {
  public:
    explicit CleanupFile(const std::string& path);
    ~CleanupFile();
    CleanupFile(const CleanupFile&) = delete;
    CleanupFile& operator=(const CleanupFile&) = delete;

  private:
    int mSlot;
};

// Unlinks every registered file. Async-signal-safe.
void RemoveCleanupFiles();

}  // namespace tarn::platform
