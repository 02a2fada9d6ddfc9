#include "platform/copy_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <vector>

#include "platform/dos_attributes.h"
#include "platform/file_identity.h"
#include "platform/last_error.h"

namespace tarn::platform {

namespace {

// Everything below works on descriptors of folders opened without following
// links, so that a link swapped in during a copy is never followed either.

constexpr size_t kCopyBufferSize = size_t{1} << 17;
constexpr size_t kCopyRangeChunk = size_t{1} << 30;

class Fd {
  public:
    explicit Fd(int fd) : mFd(fd) {}
    ~Fd() {
        if (mFd >= 0) close(mFd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return mFd; }
    // Closes now, reporting a failed close.
    bool Close() {
        const int fd = mFd;
        mFd = -1;
        return close(fd) == 0;
    }

  private:
    int mFd;
};

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirPtr = std::unique_ptr<DIR, DirCloser>;

// A folder listing over `fd`, which it owns from now on.
DirPtr OpenListing(int fd) {
    if (fd < 0) return nullptr;
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) close(fd);
    return DirPtr(dir);
}

bool IsDotName(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The names of a folder's entries, "." and ".." aside. False when it cannot
// be read to its end.
bool ReadNames(DIR* dir, std::vector<std::string>& names) {
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (entry == nullptr) return errno == 0 || FailFromErrno();
        if (!IsDotName(entry->d_name)) names.emplace_back(entry->d_name);
    }
}

// The access and modification times of `info`, for utimensat and futimens.
struct Times {
    explicit Times(const struct stat& info) : value{info.st_atim, info.st_mtim} {}
    timespec value[2];
};

bool CopyBytesPlainly(int in, int out) {
    std::vector<char> buffer(kCopyBufferSize);
    for (;;) {
        const ssize_t got = read(in, buffer.data(), buffer.size());
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return FailFromErrno();
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t written =
                write(out, buffer.data() + done, static_cast<size_t>(got - done));
            if (written < 0) {
                if (errno == EINTR) continue;
                return FailFromErrno();
            }
            done += written;
        }
    }
}

// copy_file_range lets the file system copy (or share) the blocks itself;
// where it cannot, before anything was copied, the bytes are moved plainly.
bool CopyBytes(int in, int out, const struct stat& info) {
    if (info.st_size == 0) return CopyBytesPlainly(in, out);  // sizeless files such as /proc's
    bool copiedAny = false;
    for (;;) {
        const ssize_t copied = copy_file_range(in, nullptr, out, nullptr, kCopyRangeChunk, 0);
        if (copied > 0) {
            copiedAny = true;
            continue;
        }
        if (copied == 0) return true;
        if (errno == EINTR) continue;
        const bool unsupported = errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                                 errno == EOPNOTSUPP || errno == ETXTBSY;
        if (unsupported && !copiedAny) return CopyBytesPlainly(in, out);
        return FailFromErrno();
    }
}

// Hidden, system and archive travel with the copy where the target's file
// system can keep them; a copy is not refused for want of them.
void CopyDosAttrib(int from, int to) {
    char value[256];
    const ssize_t length = fgetxattr(from, kDosAttribName, value, sizeof value);
    if (length > 0) fsetxattr(to, kDosAttribName, value, static_cast<size_t>(length), 0);
}

// A new copy gets its source's owner when root makes it, as `cp -p` does;
// one that ends up with another owner or group loses the setuid and setgid
// bits, so that a copy never gains privileges its source did not give.
bool SetOwnerAndMode(int fd, const struct stat& source) {
    if (geteuid() == 0) {
        // Where the file system cannot keep owners, the bits go below.
        [[maybe_unused]] const int ignored = fchown(fd, source.st_uid, source.st_gid);
    }
    struct stat copy {};
    if (fstat(fd, &copy) != 0) return FailFromErrno();
    mode_t mode = source.st_mode & 07777;
    if (copy.st_uid != source.st_uid || copy.st_gid != source.st_gid) {
        mode &= ~mode_t{S_ISUID | S_ISGID};
    }
    return fchmod(fd, mode) == 0 || FailFromErrno();
}

// The destination file, opened for writing without emptying it: an existing
// regular file, written in place so that it keeps its owner, group and hard
// links, or a new one. A link is followed only where `follow`; anything but
// a regular file in the way is refused, and so is a read-only one (EACCES),
// also for root. `existing` receives the status of an existing file.
int OpenTargetFile(int folder, const std::string& name, bool follow, bool& created,
                   struct stat& existing) {
    const int noFollow = follow ? 0 : O_NOFOLLOW;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A new file first: most copies make one. O_EXCL never follows a
        // link, so anything at the name, a link too, fails here.
        int fd =
            openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd >= 0) {
            created = true;
            return fd;
        }
        if (errno != EEXIST) return -1;
        // Not blocking on a FIFO in the way.
        fd = openat(folder, name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | noFollow);
        if (fd >= 0) {
            const bool regular = fstat(fd, &existing) == 0 && S_ISREG(existing.st_mode);
            if (!regular || (existing.st_mode & 0222) == 0) {
                close(fd);
                errno = regular ? EACCES : EEXIST;
                return -1;
            }
            created = false;
            return fd;
        }
        if ((errno == ELOOP && !follow) || errno == ENXIO) errno = EEXIST;
        if (errno != ENOENT) return -1;
    }
    // A link that points nowhere, or a name that keeps coming and going.
    errno = EEXIST;
    return -1;
}

// Whether an existing file keeps its setuid and setgid bits when the copy
// replaces its contents: only when the source gives the same privilege,
// having the same bits, owner and group.
bool KeepsPrivileges(const struct stat& source, const struct stat& target) {
    constexpr mode_t kBits = S_ISUID | S_ISGID;
    return (source.st_mode & kBits) == (target.st_mode & kBits) && source.st_uid == target.st_uid &&
           source.st_gid == target.st_gid;
}

bool CopyFile(int in, const struct stat& info, int folder, const std::string& name, bool follow) {
    bool created = false;
    struct stat existing {};
    Fd out(OpenTargetFile(folder, name, follow, created, existing));
    if (out.get() < 0) return FailFromErrno();
    // The space for the whole copy comes first, so that a full disk fails
    // the copy before anything of the old contents is lost (a new file has
    // none). File systems without the call go on without.
    if (!created && info.st_size > 0 && fallocate(out.get(), 0, 0, info.st_size) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        return FailFromErrno();
    }
    // An existing file keeps its owner, so new contents there must not run
    // with the privileges given to the old ones: a user's file copied onto
    // root's setuid program is not a setuid-root program.
    if (!created && !DropPrivileges(out.get(), existing, KeepsPrivileges(info, existing))) {
        return false;
    }
    if (!CopyBytes(in, out.get(), info)) return false;
    // An old file's contents beyond the copy's end go; a new one ends there.
    if (!created) {
        const off_t end = lseek(out.get(), 0, SEEK_CUR);
        if (end < 0 || ftruncate(out.get(), end) != 0) return FailFromErrno();
    }
    // The attributes go first: a read-only copy would not take them.
    CopyDosAttrib(in, out.get());
    if (created && !SetOwnerAndMode(out.get(), info)) return false;
    const Times times(info);
    if (futimens(out.get(), times.value) != 0) return FailFromErrno();
    return out.Close() || FailFromErrno();
}

bool CopyLink(int fromFolder, const char* fromName, const struct stat& info, int folder,
              const std::string& name) {
    // Links in /proc and the like give no size.
    std::vector<char> target(info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : PATH_MAX);
    const ssize_t length = readlinkat(fromFolder, fromName, target.data(), target.size());
    if (length < 0) return FailFromErrno();
    if (static_cast<size_t>(length) == target.size()) return FailWith(ENAMETOOLONG);
    target[static_cast<size_t>(length)] = '\0';
    if (symlinkat(target.data(), folder, name.c_str()) != 0) {
        struct stat existing {};
        if (errno != EEXIST || fstatat(folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) != 0 ||
            S_ISDIR(existing.st_mode)) {
            return FailWith(EEXIST);
        }
        if (unlinkat(folder, name.c_str(), 0) != 0 ||
            symlinkat(target.data(), folder, name.c_str()) != 0) {
            return FailFromErrno();
        }
    }
    if (geteuid() == 0) {
        [[maybe_unused]] const int ignored =
            fchownat(folder, name.c_str(), info.st_uid, info.st_gid, AT_SYMLINK_NOFOLLOW);
    }
    const Times times(info);
    utimensat(folder, name.c_str(), times.value, AT_SYMLINK_NOFOLLOW);
    return true;
}

bool CopyOpened(int in, int folder, const std::string& name, bool follow);

// One entry of a source folder, never through a link.
bool CopyEntry(int fromFolder, const std::string& fromName, int folder) {
    struct stat info {};
    if (fstatat(fromFolder, fromName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return FailFromErrno();
    if (S_ISLNK(info.st_mode))
        return CopyLink(fromFolder, fromName.c_str(), info, folder, fromName);
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return FailWith(EOPNOTSUPP);
    const int in = openat(fromFolder, fromName.c_str(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    return CopyOpened(in, folder, fromName, false);
}

// `in` is the source folder, owned from now on.
bool CopyFolder(int in, const struct stat& info, int folder, const std::string& name) {
    const DirPtr source = OpenListing(in);
    if (source == nullptr) return FailFromErrno();
    const bool created = mkdirat(folder, name.c_str(), 0700) == 0;
    if (!created && errno != EEXIST) return FailFromErrno();
    // What is in the way must be a folder itself, not a link to one.
    Fd out(openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (out.get() < 0) return FailWith(errno == ENOTDIR || errno == ELOOP ? EEXIST : errno);
    std::vector<std::string> names;
    if (!ReadNames(source.get(), names)) return false;
    for (const std::string& entry : names) {
        if (!CopyEntry(dirfd(source.get()), entry, out.get())) return false;
    }
    // The folder's own modes and times come last: a read-only folder could
    // not take its entries, and each entry changed its time.
    CopyDosAttrib(dirfd(source.get()), out.get());
    if (created && !SetOwnerAndMode(out.get(), info)) return false;
    const Times times(info);
    return futimens(out.get(), times.value) == 0 || FailFromErrno();
}

// `in` is the open source, owned from now on; its own status counts, so
// that an item swapped in after a look at its name is seen for what it is.
bool CopyOpened(int in, int folder, const std::string& name, bool follow) {
    if (in < 0) return FailFromErrno();
    struct stat info {};
    if (fstat(in, &info) != 0) {
        close(in);
        return FailFromErrno();
    }
    if (S_ISDIR(info.st_mode)) return CopyFolder(in, info, folder, name);
    const Fd file(in);
    if (!S_ISREG(info.st_mode)) return FailWith(EOPNOTSUPP);
    return CopyFile(in, info, folder, name, follow);
}

// `fd` is the folder, owned from now on.
bool RemoveContents(int fd) {
    const DirPtr dir = OpenListing(fd);
    if (dir == nullptr) return FailFromErrno();
    // The names are read first, so that removing entries cannot disturb
    // the reading of the folder.
    std::vector<std::string> names;
    if (!ReadNames(dir.get(), names)) return false;
    const int here = dirfd(dir.get());
    for (const std::string& name : names) {
        struct stat info {};
        if (fstatat(here, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return FailFromErrno();
        if (S_ISDIR(info.st_mode)) {
            const int inner =
                openat(here, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (!RemoveContents(inner)) return false;
        }
        if (unlinkat(here, name.c_str(), S_ISDIR(info.st_mode) ? AT_REMOVEDIR : 0) != 0) {
            return FailFromErrno();
        }
    }
    return true;
}

}  // namespace

bool CopyTree(const std::string& from, const struct stat& info, const CopyTarget& to) {
    const Fd folder(open(to.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) return FailFromErrno();
    if (S_ISLNK(info.st_mode)) return CopyLink(AT_FDCWD, from.c_str(), info, folder.get(), to.name);
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return FailWith(EOPNOTSUPP);
    const int in = open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    return CopyOpened(in, folder.get(), to.name, to.followName);
}

bool RemoveTree(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return FailFromErrno();
    if (!S_ISDIR(info.st_mode)) return unlink(path.c_str()) == 0 || FailFromErrno();
    if (!RemoveContents(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))) {
        return false;
    }
    return rmdir(path.c_str()) == 0 || FailFromErrno();
}

}  // namespace tarn::platform
