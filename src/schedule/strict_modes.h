// Whether only root can change what root is going to run: the script, the
// program and the registry folder of a system run.
#pragma once

#include <functional>
#include <string>

namespace tarn::schedule {

// Checks the file at `path` and every folder above it, both along the path
// as given and along the path its links resolve to: each must be owned by
// root and writable by no one else, and each link on the way owned by
// root; a folder with the sticky bit (such as /tmp) may be writable by
// others, since they cannot replace what root owns in it. `what` names the
// file in the message ("the script", "the program"). Returns why not,
// naming the file or folder, or empty. A relative path is taken from the
// current folder.
std::string WhoElseCanChange(const std::string& path, const std::string& what = "the script");

// The same for a folder that root will make files in: the folder itself
// must not be writable by others even when sticky, and the registry files
// already in it must be root's and writable by root alone. A folder that
// does not exist yet is checked through the nearest one above it that
// does, where it would be made.
std::string WhoElseCanChangeRegistryFolder(const std::string& folder);

// The registry folder of a run: TARN_REGISTRY_DIR when set, else the
// folder of the machine's store.
std::string RegistryFolder();

// This program's file, by its absolute path with every link resolved;
// empty when the system does not say.
std::string RunningProgram();

// Opens the file at `path` for reading after WhoElseCanChange found
// nothing, so that what is read is what was checked: the file the links
// resolved to is opened without following a link, and it must still be
// the file checked, with the owner and modes checked. `betweenCheckAndOpen`
// runs after the check (for tests). Returns the descriptor, or -1 with
// `problem` set.
int OpenWhatOnlyRootCanChange(const std::string& path, const std::string& what,
                              std::string& problem,
                              const std::function<void()>& betweenCheckAndOpen = {});

}  // namespace tarn::schedule
