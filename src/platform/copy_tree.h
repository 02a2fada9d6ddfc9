// Copying and removing whole items with the system calls: the work behind
// Copy and Move of the Linux file system.
#pragma once

#include <sys/stat.h>

#include <string>

namespace tarn::platform {

// Copies the item at `from`, whose status is `info` (a regular file, a
// folder with everything below it, or a symbolic link, which stays a link),
// to exactly `to`, keeping modes, access and modification times and the
// stored DOS attributes. An existing file at `to` is replaced; an existing
// folder receives the folder's entries. Links below the top are copied as
// links, never followed. Other kinds of file fail with EOPNOTSUPP.
bool CopyTree(const std::string& from, const struct stat& info, const std::string& to);

// Removes a file, a link, or a folder with everything below it.
bool RemoveTree(const std::string& path);

}  // namespace tarn::platform
