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
#include "platform/last_error.h"

namespace tarn::platform {

namespace {

constexpr size_t kCopyBufferSize = size_t{1} << 17;
constexpr size_t kCopyRangeChunk = size_t{1} << 30;

bool Fail() {
    SetLastErrorFromErrno();
    return false;
}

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

bool IsDotName(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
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
            return Fail();
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t written =
                write(out, buffer.data() + done, static_cast<size_t>(got - done));
            if (written < 0) {
                if (errno == EINTR) continue;
                return Fail();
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
        return Fail();
    }
}

// Hidden, system and archive travel with the copy where the target's file
// system can keep them; a copy is not refused for want of them.
void CopyDosAttrib(const std::string& from, const std::string& to) {
    char value[256];
    const ssize_t length = getxattr(from.c_str(), kDosAttribName, value, sizeof value);
    if (length > 0) {
        setxattr(to.c_str(), kDosAttribName, value, static_cast<size_t>(length), 0);
    }
}

bool CopyFile(const std::string& from, const struct stat& info, const std::string& to) {
    Fd in(open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (in.get() < 0) return Fail();
    Fd out(open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0600));
    if (out.get() < 0) return Fail();
    if (!CopyBytes(in.get(), out.get(), info)) return false;
    // The attributes go first: a read-only copy would not take them.
    CopyDosAttrib(from, to);
    const Times times(info);
    if (fchmod(out.get(), info.st_mode & 07777) != 0) return Fail();
    if (futimens(out.get(), times.value) != 0) return Fail();
    return out.Close() || Fail();
}

bool CopyLink(const std::string& from, const struct stat& info, const std::string& to) {
    // Links in /proc and the like give no size.
    std::vector<char> target(info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : PATH_MAX);
    const ssize_t length = readlink(from.c_str(), target.data(), target.size());
    if (length < 0) return Fail();
    if (static_cast<size_t>(length) == target.size()) {
        errno = ENAMETOOLONG;
        return Fail();
    }
    target[static_cast<size_t>(length)] = '\0';
    if (symlink(target.data(), to.c_str()) != 0) {
        struct stat existing {};
        if (errno != EEXIST || lstat(to.c_str(), &existing) != 0 || S_ISDIR(existing.st_mode)) {
            errno = EEXIST;
            return Fail();
        }
        if (unlink(to.c_str()) != 0 || symlink(target.data(), to.c_str()) != 0) return Fail();
    }
    const Times times(info);
    utimensat(AT_FDCWD, to.c_str(), times.value, AT_SYMLINK_NOFOLLOW);
    return true;
}

bool CopyFolder(const std::string& from, const struct stat& info, const std::string& to) {
    if (mkdir(to.c_str(), 0700) != 0) {
        struct stat existing {};
        if (errno != EEXIST || stat(to.c_str(), &existing) != 0 || !S_ISDIR(existing.st_mode)) {
            errno = EEXIST;
            return Fail();
        }
    }
    {
        const DirPtr dir(opendir(from.c_str()));
        if (dir == nullptr) return Fail();
        for (;;) {
            errno = 0;
            const dirent* entry = readdir(dir.get());
            if (entry == nullptr) {
                if (errno != 0) return Fail();
                break;
            }
            if (IsDotName(entry->d_name)) continue;
            const std::string childFrom = from + "/" + entry->d_name;
            struct stat child {};
            if (lstat(childFrom.c_str(), &child) != 0) return Fail();
            if (!CopyTree(childFrom, child, to + "/" + entry->d_name)) return false;
        }
    }
    // The folder's own modes and times come last: a read-only folder could
    // not take its entries, and each entry changed its time.
    CopyDosAttrib(from, to);
    const Times times(info);
    if (chmod(to.c_str(), info.st_mode & 07777) != 0) return Fail();
    if (utimensat(AT_FDCWD, to.c_str(), times.value, 0) != 0) return Fail();
    return true;
}

}  // namespace

bool CopyTree(const std::string& from, const struct stat& info, const std::string& to) {
    if (S_ISDIR(info.st_mode)) return CopyFolder(from, info, to);
    if (S_ISREG(info.st_mode)) return CopyFile(from, info, to);
    if (S_ISLNK(info.st_mode)) return CopyLink(from, info, to);
    errno = EOPNOTSUPP;
    return Fail();
}

bool RemoveTree(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return Fail();
    if (!S_ISDIR(info.st_mode)) return unlink(path.c_str()) == 0 || Fail();
    // The names are read first, so that removing entries cannot disturb
    // the reading of the folder.
    std::vector<std::string> names;
    {
        const DirPtr dir(opendir(path.c_str()));
        if (dir == nullptr) return Fail();
        for (;;) {
            errno = 0;
            const dirent* entry = readdir(dir.get());
            if (entry == nullptr) {
                if (errno != 0) return Fail();
                break;
            }
            if (!IsDotName(entry->d_name)) names.emplace_back(entry->d_name);
        }
    }
    for (const std::string& name : names) {
        if (!RemoveTree(path + "/" + name)) return false;
    }
    return rmdir(path.c_str()) == 0 || Fail();
}

}  // namespace tarn::platform
