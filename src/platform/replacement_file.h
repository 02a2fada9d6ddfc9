// The new file of a write that replaces a file whole: written beside it
// without a name and put in its place only once complete, so that neither a
// failure nor a kill leaves a half-written file where a whole one was.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/cleanup_files.h"

namespace tarn::platform {

class ReplacementFile {
  public:
    ReplacementFile() = default;
    // Removes a named file that was not put in place; the descriptor is the
    // caller's to close.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Opens a new file in the folder of `target` (whose links are resolved
    // already) with the modes `mode` and returns its descriptor, or -1 with
    // the last error: an O_TMPFILE, which no one can see and which goes
    // with the process however it ends, where the file system makes them;
    // else `.NAME.XXXXXX`, created exclusively and removed by a signal.
    int Create(const std::string& target, mode_t mode);

    // Puts the file open as `fd` in the target's place: an unnamed file is
    // linked under a short-lived unique name (a link cannot replace a
    // name), which is renamed over the target, with the termination signals
    // held back in between. Flushing to disk is the caller's choice.
    bool Commit(int fd);

  private:
    std::string mTarget;
    std::string mFolder;  // ends in '/'
    std::string mName;    // the hidden name of a file made without O_TMPFILE
    std::optional<CleanupFile> mCleanup;
};

}  // namespace tarn::platform
