// What a file is besides its contents (owner, group, modes, extended
// attributes, privileges), for the writes that replace the contents whole.
#pragma once

#include <sys/stat.h>

namespace tarn::platform {

// Gives the file open as `file` the owner, group, extended attributes and
// modes of the file open as `old`, whose status is `info`, but not its
// setuid and setgid bits nor its file capabilities: new contents do not
// inherit privileges given to the old ones. False, with the last error,
// when any of it cannot be kept.
bool TakeOverIdentity(int file, int old, const struct stat& info);

// Takes any file capability, and unless `keepSetIdBits` the setuid and
// setgid bits, off the file open as `file`, whose status is `info`, before
// its contents are replaced.
bool DropPrivileges(int file, const struct stat& info, bool keepSetIdBits);

}  // namespace tarn::platform
