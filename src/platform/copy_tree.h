// Copying and removing whole items with the system calls: the work behind
// Copy and Move of the Linux file system.
#pragma once

#include <sys/stat.h>

#include <string>

namespace tarn::platform {

// Where a copy goes: the entry `name` of `folder`. The folder is reached as
// its path says, links and all; below it no link is followed, except that a
// file copy may write through a link at `name` itself when `followName`
// (the destination the script named).
struct CopyTarget {
    std::string folder;
    std::string name;
    bool followName = false;
};

// Copies the item at `from`, whose status is `info` (a regular file, a
// folder with everything below it, or a symbolic link, which stays a link),
// to `to`, keeping modes, access and modification times and the stored DOS
// attributes. Root gives the copies the owners of their sources; a copy that
// does not have its source's owner and group loses the setuid and setgid
// bits. An existing regular file is written in place and keeps its owner,
// group, modes and hard links, but loses the setuid and setgid bits and any
// file capability unless the source has the same bits, owner and group; a
// read-only one fails with EACCES. An existing folder receives the folder's
// entries. Anything else in the way (a link below the top, a device, a FIFO)
// fails with EEXIST. Links below the top are copied as links, never
// followed. Other kinds of source fail with EOPNOTSUPP.
bool CopyTree(const std::string& from, const struct stat& info, const CopyTarget& to);

// Removes a file, a link, or a folder with everything below it, never
// following a link.
bool RemoveTree(const std::string& path);

}  // namespace tarn::platform
