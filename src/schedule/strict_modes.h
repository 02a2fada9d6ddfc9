// Whether only root can change a file that root is going to run.
#pragma once

#include <string>

namespace tarn::schedule {

// Checks the file at `path` (absolute) and every folder above it, both
// along the path as given and along the path its links resolve to: each
// must be owned by root and writable by no one else; a folder with the
// sticky bit (such as /tmp) may be writable by others, since they cannot
// replace what root owns in it. Returns why not, naming the file or
// folder, or empty.
std::string WhoElseCanChange(const std::string& path);

}  // namespace tarn::schedule
