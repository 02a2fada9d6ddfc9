/*
 * Decides whether a user other than root could alter a path, by walking from the file up to "/"
 * and testing owner and write bits at each name. An empty string means no problem was found;
 * otherwise the text names the first obstacle, and later steps are skipped. The public checks
 * share one walk, done along the absolute path and again along the resolved one. Opening a file
 * builds on the same walk, then compares the descriptor with the stat data the walk saved.
 */
#include "schedule/strict_modes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace tarn::schedule {

namespace {

// Reads errno, so it must be called right after the call that failed, before anything else can
// change it.
std::string Failed(const std::string& path) { return path + ": " + std::strerror(errno); }

std::string Absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char buffer[PATH_MAX];
    return (getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : "") + "/" + path;
}

// Works on the text alone: "/opt/a" gives "/opt", and "/opt" gives "/". Every absolute path
// therefore ends at "/", which is what stops the loop in ChainProblem.
std::string Parent(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// Why `info`, what `path` names, lets another user than root change it.
std::string ModeProblem(const struct stat& info, const std::string& what, const std::string& path,
                        bool stickyMayBeShared) {
    // Ownership comes first because an owner can grant himself write access whatever the mode bits
    // say now.
    if (info.st_uid != 0) return what + " " + path + " is owned by another user than root";
    const bool shared = stickyMayBeShared && (info.st_mode & S_ISVTX) != 0;
    if ((info.st_mode & S_IWOTH) != 0 && !shared)
        return what + " " + path + " is writable by others";
    if ((info.st_mode & S_IWGRP) != 0 && !shared) {
        return what + " " + path + " is writable by its group";
    }
    return {};
}

// One name on the way: a link there must be root's (its owner may re-point
// it where the folder is sticky), and what it names must pass ModeProblem.
// `checked` receives what was found.
std::string Problem(const std::string& path, const std::string& what, bool stickyMayBeShared,
                    struct stat* checked = nullptr) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return Failed(path);
    // The link's own owner has to be tested before stat overwrites `info` with the target's data.
    // A dangling link fails in stat and is reported as an error.
    if (S_ISLNK(info.st_mode)) {
        if (info.st_uid != 0) return "the link " + path + " is owned by another user than root";
        if (stat(path.c_str(), &info) != 0) return Failed(path);
    }
    if (checked != nullptr) *checked = info;
    return ModeProblem(info, what, path, stickyMayBeShared);
}

// The file, then each folder above it up to "/".
std::string ChainProblem(const std::string& path, const std::string& what, bool stickyMayBeShared,
                         struct stat* checked = nullptr) {
    std::string problem = Problem(path, what, stickyMayBeShared, checked);
    // For "/opt/a/run" this tests "/opt/a", "/opt" and then "/" itself, since the condition is
    // checked before the step up. Folders above may be sticky and shared, whatever the caller
    // allows for the path itself.
    for (std::string folder = path; problem.empty() && folder != "/";) {
        folder = Parent(folder);
        problem = Problem(folder, "the folder", true);
    }
    return problem;
}

// Both chains: the path's as given and, where links make it another, the
// resolved path's, into which `resolved` and `checked` are set.
std::string BothChainsProblem(const std::string& path, const std::string& what,
                              bool stickyMayBeShared, std::string& resolved, struct stat& checked) {
    const std::string absolute = Absolute(path);
    std::string problem = ChainProblem(absolute, what, stickyMayBeShared, &checked);
    if (!problem.empty()) return problem;
    char buffer[PATH_MAX];
    if (realpath(absolute.c_str(), buffer) == nullptr) return Failed(absolute);
    resolved = buffer;
    // The folders holding a link's target may not appear in the path as given, so they need a walk
    // of their own.
    return resolved == absolute ? std::string()
                                : ChainProblem(resolved, what, stickyMayBeShared, &checked);
}

// The files the registry store keeps in its folder.
constexpr const char* kRegistryFiles[] = {"user.db", "machine.db"};
constexpr const char* kRegistrySideFiles[] = {"", "-lock", "-journal", "-wal", "-shm"};

}  // namespace

std::string WhoElseCanChange(const std::string& path, const std::string& what) {
    std::string resolved;
    struct stat checked {};
    return BothChainsProblem(path, what, false, resolved, checked);
}

std::string WhoElseCanChangeRegistryFolder(const std::string& folder) {
    std::string existing = Absolute(folder);
    struct stat info {};
    // Only ENOENT moves up a level. Any other failure, such as EACCES, stops here and is then
    // reported by the check below. With "/var/lib" present but "tarn" missing, "/var/lib/tarn"
    // ends at "/var/lib".
    while (lstat(existing.c_str(), &info) != 0 && errno == ENOENT && existing != "/") {
        existing = Parent(existing);
    }
    std::string resolved;
    struct stat checked {};
    if (existing != Absolute(folder)) {
        // Sticky does not excuse a shared folder here: another user could create the missing
        // folder first and so own it.
        const std::string problem =
            BothChainsProblem(existing, "the folder", false, resolved, checked);
        return problem.empty()
                   ? problem
                   : problem + ", where the registry folder " + folder + " would be made";
    }
    std::string problem =
        BothChainsProblem(existing, "the registry folder", false, resolved, checked);
    for (const char* file : kRegistryFiles) {
        for (const char* side : kRegistrySideFiles) {
            const std::string path = resolved + "/" + file + side;
            // Files that do not exist are passed over, and the first problem found is kept.
            if (problem.empty() && lstat(path.c_str(), &info) == 0) {
                problem = Problem(path, "the registry file", false);
            }
        }
    }
    return problem;
}

std::string RegistryFolder() {
    const char* folder = std::getenv("TARN_REGISTRY_DIR");
    // A variable set to nothing counts as unset.
    return folder != nullptr && *folder != '\0' ? Absolute(folder) : "/var/lib/tarn";
}

std::string RunningProgram() {
    char path[PATH_MAX];
    return realpath("/proc/self/exe", path) != nullptr ? path : "";
}

int OpenWhatOnlyRootCanChange(const std::string& path, const std::string& what,
                              std::string& problem,
                              const std::function<void()>& betweenCheckAndOpen) {
    std::string resolved;
    struct stat checked {};
    problem = BothChainsProblem(path, what, false, resolved, checked);
    if (!problem.empty()) return -1;
    if (betweenCheckAndOpen) betweenCheckAndOpen();
    const int fd = open(resolved.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        problem = "cannot open " + Failed(resolved);
        return -1;
    }
    // The name may have come to mean another file since the check, so device and inode are
    // compared through the descriptor.
    struct stat opened {};
    if (fstat(fd, &opened) != 0) {
        problem = "cannot read " + Failed(resolved);
    } else if (opened.st_dev != checked.st_dev || opened.st_ino != checked.st_ino) {
        problem = what + " " + resolved + " was replaced after it was checked";
    } else {
        // The same inode may have changed owner or mode meanwhile, so these are tested again.
        problem = ModeProblem(opened, what, resolved, false);
    }
    if (problem.empty()) return fd;
    close(fd);
    return -1;
}

}  // namespace tarn::schedule
