/*
 * Checks that root owns a script and the folders above it, and that neither group nor others can
 * write to them. WhoElseCanChange returns the first problem as text, or empty.
 */
#include "schedule/strict_modes.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace tarn::schedule {

namespace {

std::string Problem(const std::string& path, bool isFile) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return path + ": " + std::strerror(errno);
    const char* what = isFile ? "the script " : "the folder ";
    if (info.st_uid != 0) return what + path + " is owned by another user than root";
    // In a sticky folder users cannot rename or delete entries of others, so a root-owned folder
    // with mode 1777 passes.
    const bool sticky = !isFile && (info.st_mode & S_ISVTX) != 0;
    if ((info.st_mode & S_IWOTH) != 0 && !sticky) return what + path + " is writable by others";
    if ((info.st_mode & S_IWGRP) != 0 && !sticky) {
        return what + path + " is writable by its group";
    }
    return {};
}

// The file, then each folder above it up to "/".
std::string ChainProblem(const std::string& path) {
    std::string problem = Problem(path, true);
    // For "/srv/run" this checks "/srv", then "/". The path must be absolute, as the climb ends at
    // "/".
    for (std::string folder = path; problem.empty() && folder != "/";) {
        const size_t slash = folder.rfind('/');
        folder = slash == 0 ? "/" : folder.substr(0, slash);
        problem = Problem(folder, false);
    }
    return problem;
}

}  // namespace

std::string WhoElseCanChange(const std::string& path) {
    std::string problem = ChainProblem(path);
    if (!problem.empty()) return problem;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return path + ": " + std::strerror(errno);
    // Where links lead elsewhere, the folders of the real path are checked as well.
    return resolved == path ? std::string() : ChainProblem(resolved);
}

}  // namespace tarn::schedule
