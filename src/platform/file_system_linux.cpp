// The file system of Linux: POSIX calls, with the DOS attributes kept in an
// extended attribute.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/copy_tree.h"
#include "platform/dos_attributes.h"
#include "platform/file_identity.h"
#include "platform/file_system.h"
#include "platform/last_error.h"
#include "platform/replacement_file.h"
#include "platform/wildcard.h"

namespace tarn::platform {

namespace {

// The last name of a path, trailing slashes aside ("/" for the root).
std::string BaseName(const std::string& path) {
    // Trailing slashes are cut by searching from the last other character: in "a/b//" `end` is 2
    // and `slash` is 1, which gives "b". A path of slashes alone has no such character and becomes
    // "/", while an empty path stays empty.
    const size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return path.empty() ? path : "/";
    const size_t slash = path.rfind('/', end);
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(start, end + 1 - start);
}

std::string ParentOf(const std::string& path) {
    // Textual only: links and ".." are not followed. "a/b/" gives "a", "/a" gives "/" and a bare
    // "a" gives ".", so the result can be passed on as a folder.
    const size_t end = path.find_last_not_of('/');
    const size_t slash = end == std::string::npos ? std::string::npos : path.rfind('/', end);
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string RealPath(const std::string& path) {
    // With a buffer of PATH_MAX bytes passed in, realpath allocates nothing that would need
    // freeing. A path that does not exist or cannot be resolved comes back empty, which IsWithin
    // tests for.
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? resolved : std::string();
}

bool IsDotName(std::string_view name) { return name == "." || name == ".."; }

// The name an item keeps when it is copied or moved into a folder.
std::string ItemName(const std::string& path) {
    const std::string name = BaseName(path);
    // "." , ".." and "/" would not do as a name inside another folder, so the real path supplies
    // one: ".." seen from /home/x/y becomes "x".
    if (!IsDotName(name) && name != "/") return name;
    return BaseName(RealPath(path));
}

// Whether `target` (which need not exist yet) is `folder` or lies below it.
bool IsWithin(const std::string& target, const std::string& folder) {
    const std::string outer = RealPath(folder);
    // Only the parent of `target` is resolved, since realpath fails on a name that does not exist
    // yet; the last name is added back as text. Both sides are then absolute and free of links, so
    // they can be compared as strings.
    const std::string parent = RealPath(ParentOf(target));
    if (outer.empty() || parent.empty()) return false;
    // A parent of "/" is dropped so that the result is "/name" and not "//name", which would never
    // match.
    const std::string inner = (parent == "/" ? "" : parent) + "/" + BaseName(target);
    // The slash added to `outer` keeps siblings apart: "/h/ab" starts with "/h/a" but is not below
    // it, whereas "/h/a/b" is. The root is tested by itself because "//" would match nothing.
    return outer == "/" || inner == outer || inner.starts_with(outer + "/");
}

// Where Copy and Move put `from`: into `to` when that is an existing
// folder, else at `to` itself. A `to` that ends in '/' must be a folder
// unless a folder is copied there.
bool TargetOf(const std::string& from, const std::string& to, const struct stat& info,
              CopyTarget& target) {
    struct stat existing {};
    // stat follows links, so a link to a folder counts as that folder. With `from` "a/b" and an
    // existing folder `to` "d", the target is the name "b" in "d".
    if (stat(to.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
        target = {to, ItemName(from), false};
        return true;
    }
    // Reached only when `to` is no existing folder. With its trailing slash the stat above has
    // then failed, so errno still holds the reason; no call may come between the two.
    if (to.ends_with('/') && !S_ISDIR(info.st_mode)) return FailFromErrno();
    target = {ParentOf(to), BaseName(to), true};
    return true;
}

std::string JoinPath(const CopyTarget& target) {
    // The slash is added only where it is lacking, so the folder "/" and the name "x" give "/x".
    return (target.folder.ends_with('/') ? target.folder : target.folder + "/") + target.name;
}

bool SameItem(const std::string& path, const struct stat& info) {
    struct stat existing {};
    return stat(path.c_str(), &existing) == 0 && existing.st_dev == info.st_dev &&
           existing.st_ino == info.st_ino;
}

// What Copy checks before it copies anything: the source, where it goes,
// and that it goes neither onto itself nor, being a folder, into itself,
// which would destroy it or never end.
bool PlanCopy(const std::string& from, const std::string& to, struct stat& info,
              CopyTarget& target) {
    if (stat(from.c_str(), &info) != 0) return FailFromErrno();
    if (!TargetOf(from, to, info, target)) return false;
    const std::string path = JoinPath(target);
    if (SameItem(path, info) || (S_ISDIR(info.st_mode) && IsWithin(path, from))) {
        return FailWith(EINVAL);
    }
    return true;
}

// What Move checks before it moves anything: the source (a link moves as a
// link), where it goes, that no read-only file is in the way (Linux lets
// anyone who may write the folder rename over one; Windows lets no one),
// and that a folder does not go below itself, which rename refuses and a
// copy across file systems would never end. Onto itself is no move at
// all. `exists` says whether something is in the way.
bool PlanMove(const std::string& from, const std::string& to, struct stat& info, CopyTarget& target,
              bool& exists) {
    if (lstat(from.c_str(), &info) != 0) return FailFromErrno();
    if (!TargetOf(from, to, info, target)) return false;
    const std::string path = JoinPath(target);
    struct stat existing {};
    exists = lstat(path.c_str(), &existing) == 0;
    if (exists && S_ISREG(existing.st_mode) && (existing.st_mode & 0222) == 0) {
        return FailWith(EACCES);
    }
    if (S_ISDIR(info.st_mode) && IsWithin(path, from) && !SameItem(path, info)) {
        return FailWith(EINVAL);
    }
    return true;
}

// Whether entries may be made or removed in `folder`: the effective user's
// write and search rights, on a file system mounted for writing.
bool MayChangeEntries(const std::string& folder) {
    return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 || FailFromErrno();
}

// The same for where an item would be made; a folder that is not there
// passes, since an earlier command of a dry run may make it.
bool MayMakeEntries(const std::string& folder) {
    return MayChangeEntries(folder) || LastError() == ENOENT;
}

// A folder that cannot be read counts as empty: removing it needs no right
// to read it, so only the removal can tell.
bool HasEntries(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        if (!IsDotName(entry->d_name)) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

// ---- Searching

class LinuxFolderSearch : public FolderSearch {
  public:
    // Takes over `dir`, which must be open; the destructor closes it. Copying is deleted because
    // two owners would close it twice.
    LinuxFolderSearch(DIR* dir, std::string pattern) : mDir(dir), mPattern(std::move(pattern)) {}
    ~LinuxFolderSearch() override { closedir(mDir); }
    LinuxFolderSearch(const LinuxFolderSearch&) = delete;
    LinuxFolderSearch& operator=(const LinuxFolderSearch&) = delete;

    bool Next(SearchEntry& entry) override {
        for (;;) {
            // readdir returns null both at the end and on a fault, and leaves errno alone at the
            // end. Clearing errno first is what tells them apart; the last error is set only for a
            // fault, though both return false.
            errno = 0;
            const dirent* found = readdir(mDir);
            if (found == nullptr) {
                if (errno != 0) SetLastErrorFromErrno();
                return false;
            }
            if (!MatchesWildcard(mPattern, found->d_name)) continue;
            entry.name.assign(found->d_name);
            SetKind(*found, entry);
            return true;
        }
    }

  private:
    // The kind comes with the entry; only file systems that do not give it,
    // and links, cost a status call.
    void SetKind(const dirent& found, SearchEntry& entry) const {
        entry.isFolder = found.d_type == DT_DIR;
        entry.isLink = found.d_type == DT_LNK;
        // DT_DIR, DT_REG and the other definite kinds are settled by the two lines above without a
        // further call.
        if (found.d_type != DT_LNK && found.d_type != DT_UNKNOWN) return;
        struct stat info {};
        if (found.d_type == DT_UNKNOWN) {
            // The name is looked up relative to the open folder, so the search goes on working
            // after a change of the current folder. An entry whose status cannot be read, such as
            // one deleted meanwhile, is still reported, as neither folder nor link.
            if (fstatat(dirfd(mDir), found.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return;
            entry.isFolder = S_ISDIR(info.st_mode);
            entry.isLink = S_ISLNK(info.st_mode);
            if (!entry.isLink) return;
        }
        // Flags of 0 follow the link this time. A link that points nowhere makes the call fail and
        // so counts as a file.
        entry.isFolder = fstatat(dirfd(mDir), found.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
    }

    DIR* mDir;
    std::string mPattern;
};

// ---- Open files

class LinuxFile : public FileHandle {
  public:
    explicit LinuxFile(int fd) : mFd(fd) {}
    ~LinuxFile() override {
        // The descriptor is -1 once Close has run, so it is not closed a second time, when its
        // number might already belong to another file.
        if (mFd >= 0) close(mFd);
    }
    LinuxFile(const LinuxFile&) = delete;
    LinuxFile& operator=(const LinuxFile&) = delete;

    bool Read(char* buffer, size_t count, size_t& got) override {
        got = 0;
        // One read may return less than was asked for, from a pipe for example, so it is repeated
        // until `count` bytes are there or read returns 0. A signal that interrupts it only causes
        // another try. On a fault `got` holds what had arrived before.
        while (got < count) {
            const ssize_t n = read(mFd, buffer + got, count - got);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                return FailFromErrno();
            }
            got += static_cast<size_t>(n);
        }
        return true;
    }

    // A short write is continued rather than taken as done, so nothing is
    // lost silently.
    bool Write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t written = write(mFd, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            // A write that returns 0 sets no errno and would repeat without end, so it is reported
            // as EIO.
            if (written <= 0) return FailWith(written < 0 ? errno : EIO);
            bytes.remove_prefix(static_cast<size_t>(written));
        }
        return true;
    }

    bool Size(uint64_t& size) override {
        struct stat info {};
        if (fstat(mFd, &info) != 0) return FailFromErrno();
        size = static_cast<uint64_t>(info.st_size);
        return true;
    }

    bool Times(FileTimes& times) override {
        struct statx info {};
        // The empty path with AT_EMPTY_PATH asks about the open descriptor itself. statx is used
        // because fstat has no creation time.
        if (statx(mFd, "", AT_EMPTY_PATH, STATX_BTIME | STATX_ATIME | STATX_MTIME, &info) != 0) {
            return FailFromErrno();
        }
        const auto seconds = [&info](unsigned int field, const statx_timestamp& stamp) {
            // The kernel marks in stx_mask the fields it has filled in; a field without its mark
            // yields 0.
            return (info.stx_mask & field) != 0 ? static_cast<std::time_t>(stamp.tv_sec) : 0;
        };
        times.creation = seconds(STATX_BTIME, info.stx_btime);
        times.access = seconds(STATX_ATIME, info.stx_atime);
        times.modified = seconds(STATX_MTIME, info.stx_mtime);
        return true;
    }

    bool SetOwner(uint32_t owner, uint32_t group) override {
        return fchown(mFd, owner, group) == 0 || FailFromErrno();
    }

    bool Sync() override { return fsync(mFd) == 0 || FailFromErrno(); }

    bool Close() override {
        const int fd = mFd;
        // Cleared before the call because Linux releases the descriptor even when close reports a
        // fault, so neither a retry nor the destructor may close it again. A second Close fails
        // with EBADF.
        mFd = -1;
        return close(fd) == 0 || FailFromErrno();
    }

    int Descriptor() const { return mFd; }

  private:
    int mFd;
};

// A regular file whose contents are replaced in place: a full disk fails a
// write before it overwrites anything, and Close cuts off what lies beyond
// the last write.
class InPlaceFile final : public LinuxFile {
  public:
    using LinuxFile::LinuxFile;

    bool Write(std::string_view bytes) override {
        const off_t at = lseek(Descriptor(), 0, SEEK_CUR);
        if (at < 0) return FailFromErrno();
        if (!bytes.empty() &&
            fallocate(Descriptor(), FALLOC_FL_KEEP_SIZE, at, static_cast<off_t>(bytes.size())) !=
                0 &&
            errno != EOPNOTSUPP && errno != ENOSYS) {
            return FailFromErrno();
        }
        return LinuxFile::Write(bytes);
    }

    bool Close() override {
        const off_t end = lseek(Descriptor(), 0, SEEK_CUR);
        if (end < 0 || ftruncate(Descriptor(), end) != 0) return FailFromErrno();
        return LinuxFile::Close();
    }
};

// The new file that takes another's place when it is closed.
class ReplacingFile final : public LinuxFile {
  public:
    ReplacingFile(int fd, std::unique_ptr<ReplacementFile> replacement)
        : LinuxFile(fd), mReplacement(std::move(replacement)) {}

    bool Close() override { return mReplacement->Commit(Descriptor()) && LinuxFile::Close(); }

  private:
    std::unique_ptr<ReplacementFile> mReplacement;
};

// Opens `path` for writing with the extra `flags`, creating it (0666 less
// the umask) when missing; `created` tells which.
int OpenOrCreate(const std::string& path, int flags, bool& created) {
    flags |= O_WRONLY | O_CLOEXEC | O_NOCTTY;
    created = false;
    int fd = open(path.c_str(), flags);
    if (fd >= 0 || errno != ENOENT) return fd;
    created = true;
    fd = open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
    // A link that points nowhere (its target is made, as before), or a file
    // that came meanwhile.
    return open(path.c_str(), flags | O_CREAT, 0666);
}

// Whether a name on the way from `path` to its file (the path or a link it
// passes) lies in /proc, as the names /dev/stdout and /dev/fd/1 lead to:
// another name of a file some process holds open, whose writes must go on
// reaching it.
bool ReachedThroughProc(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        const std::string folder = RealPath(ParentOf(path));
        if (folder == "/proc" || folder.starts_with("/proc/")) return true;
        char text[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), text, sizeof text - 1);
        if (length < 0) return false;
        text[length] = '\0';
        path = text[0] == '/' ? std::string(text) : ParentOf(path) + "/" + text;
    }
    return false;
}

// Whether a file is mounted where it is (a bind-mounted /etc/resolv.conf in
// a container): a rename cannot replace it.
bool IsMountPoint(const std::string& path) {
    struct statx file {};
    struct statx folder {};
    return statx(AT_FDCWD, path.c_str(), 0, STATX_MNT_ID, &file) == 0 &&
           statx(AT_FDCWD, ParentOf(path).c_str(), 0, STATX_MNT_ID, &folder) == 0 &&
           (file.stx_mask & folder.stx_mask & STATX_MNT_ID) != 0 &&
           file.stx_mnt_id != folder.stx_mnt_id;
}

// ---- Attributes

// Hidden, system, archive and the other stored bits: the extended
// attribute's, else what a file without one reads as.
uint32_t StoredBits(const std::string& path, const struct stat& info) {
    char value[256];
    // A missing attribute, one longer than the buffer and a file system without extended
    // attributes all give -1, and then the defaults below apply.
    const ssize_t length = getxattr(path.c_str(), kDosAttribName, value, sizeof value);
    uint32_t stored = 0;
    if (length > 0 &&
        DecodeDosAttrib(std::string_view(value, static_cast<size_t>(length)), stored)) {
        // The bits in kModeBits are dropped here because GetAttributes works out read-only and
        // directory from the file's mode and kind.
        return stored & ~kModeBits;
    }
    const std::string name = BaseName(path);
    // A regular file ".profile" without the attribute reads as archive and hidden, a folder "src"
    // as 0. "." and ".." begin with a dot too but are not hidden.
    const bool dotName = name.starts_with('.') && !IsDotName(name);
    return (S_ISREG(info.st_mode) ? ATTR_ARCHIVE : 0) | (dotName ? ATTR_HIDDEN : 0);
}

class LinuxFileSystem : public FileSystem {
  public:
    std::unique_ptr<FolderSearch> FindFiles(const std::string& pathPattern) override {
        const size_t slash = pathPattern.rfind('/');
        const std::string folder = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : pathPattern.substr(0, slash);
        DIR* dir = opendir(folder.c_str());
        if (dir == nullptr) {
            FailFromErrno();
            return nullptr;
        }
        return std::make_unique<LinuxFolderSearch>(
            dir, slash == std::string::npos ? pathPattern : pathPattern.substr(slash + 1));
    }

    // Not blocking on a FIFO that has no writer: an existence test must
    // answer at once.
    std::unique_ptr<FileHandle> OpenForReading(const std::string& path) override {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) return Failed();
        // The handle owns the descriptor from here on, so each early return closes it. Failed()
        // saves errno before that close can change it.
        auto file = std::make_unique<LinuxFile>(fd);
        struct stat info {};
        if (fstat(fd, &info) != 0) return Failed();
        // Linux lets a folder be opened for reading, so it has to be turned away here.
        if (S_ISDIR(info.st_mode)) {
            SetLastError(EISDIR);
            return nullptr;
        }
        // Only the open was meant not to wait; with the flag left on, a read from an empty pipe
        // would fail with EAGAIN.
        if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) return Failed();
        return file;
    }

    std::unique_ptr<FileHandle> OpenForWriting(const std::string& path, WriteMode mode) override {
        bool created = false;
        const int fd = OpenOrCreate(path, mode == WriteMode::Append ? O_APPEND : 0, created);
        if (fd < 0) return Failed();
        struct stat info {};
        // Read-only holds for root as well, as it does for everyone on
        // Windows: the attribute must be cleared first.
        const int error = fstat(fd, &info) != 0                    ? errno
                          : !created && (info.st_mode & 0222) == 0 ? EACCES
                                                                   : 0;
        if (error != 0) {
            close(fd);
            SetLastError(error);
            return nullptr;
        }
        if (mode == WriteMode::Append || !S_ISREG(info.st_mode)) {
            return std::make_unique<LinuxFile>(fd);
        }
        auto inPlace = std::make_unique<InPlaceFile>(fd);
        if (created) return inPlace;
        if (info.st_nlink == 1 && !ReachedThroughProc(path)) {
            if (std::unique_ptr<FileHandle> replacing = ReplacementOf(path, fd, info)) {
                return replacing;
            }
        }
        if (!DropPrivileges(fd, info, false)) return nullptr;
        return inPlace;
    }

    std::unique_ptr<FileHandle> CreateReplacement(const std::string& target,
                                                  uint32_t mode) override {
        return NewReplacement(target, static_cast<mode_t>(mode));
    }

    bool GetAttributes(const std::string& path, uint32_t& attributes) override {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) return FailFromErrno();
        attributes = StoredBits(path, info);
        if (S_ISDIR(info.st_mode)) attributes |= ATTR_DIRECTORY;
        // Read-only means that nobody has a write bit: 0444 is read-only, 0464 is not.
        if ((info.st_mode & 0222) == 0) attributes |= ATTR_READONLY;
        // ATTR_NORMAL stands alone and is given only when no other bit is set.
        if (attributes == 0) attributes = ATTR_NORMAL;
        return true;
    }

    bool GetModifiedTime(const std::string& path, std::time_t& modified) override {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) return FailFromErrno();
        modified = info.st_mtime;
        return true;
    }

    bool SetAttributes(const std::string& path, uint32_t attributes) override {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) return FailFromErrno();
        // `mode` follows what the file has on disk through the steps below, and `wantedMode` is
        // what it must end with; the last line compares the two.
        mode_t mode = info.st_mode & 07777;
        const bool writable = (mode & 0222) != 0;
        // Clearing read-only leaves a mode that has some write bit as it is; otherwise only the
        // owner gains one, so 0444 becomes 0644.
        const mode_t wantedMode = (attributes & ATTR_READONLY) != 0 ? mode & ~mode_t{0222}
                                  : writable                        ? mode
                                                                    : mode | S_IWUSR;
        const uint32_t wanted = attributes & ~kModeBits;
        // An unchanged value is not written, so changing read-only alone also works where extended
        // attributes are not supported.
        if (wanted != StoredBits(path, info)) {
            // Only a file its owner may write takes the value: it is written
            // while the owner's write bit is on, granted for the moment if
            // need be.
            const bool grant = (mode & S_IWUSR) == 0;
            if (grant && chmod(path.c_str(), mode | S_IWUSR) != 0) return FailFromErrno();
            const std::string value = EncodeDosAttrib(wanted);
            if (setxattr(path.c_str(), kDosAttribName, value.data(), value.size(), 0) != 0) {
                const int error = errno;
                if (grant) chmod(path.c_str(), mode);
                return FailWith(error);
            }
            // The grant is noted so that the last line takes it back if need be. A file of 0444
            // that stays read-only goes to 0644 and back; one that becomes writable is already
            // right and needs no second chmod.
            if (grant) mode |= S_IWUSR;
        }
        return wantedMode == mode || chmod(path.c_str(), wantedMode) == 0 || FailFromErrno();
    }

    bool Copy(const std::string& from, const std::string& to) override {
        struct stat info {};
        CopyTarget target;
        return PlanCopy(from, to, info, target) && CopyTree(from, info, target);
    }

    bool Move(const std::string& from, const std::string& to) override {
        struct stat info {};
        CopyTarget target;
        bool exists = false;
        if (!PlanMove(from, to, info, target, exists)) return false;
        const std::string path = JoinPath(target);
        if (rename(from.c_str(), path.c_str()) == 0) return true;
        if (errno != EXDEV) return FailFromErrno();
        // Across file systems: the original goes once its copy is complete,
        // and a copy that fails (a full disk) leaves nothing it made. What
        // came in the way meanwhile (EEXIST) is not the copy's to remove.
        if (CopyTree(from, info, target)) return RemoveTree(from);
        const int error = LastError();
        if (!exists && error != EEXIST) RemoveTree(path);
        return FailWith(error);
    }

    bool DeleteFile(const std::string& path) override {
        return unlink(path.c_str()) == 0 || FailFromErrno();
    }

    bool DeleteFolder(const std::string& path) override {
        return rmdir(path.c_str()) == 0 || FailFromErrno();
    }

    bool CreateFolder(const std::string& path) override {
        return mkdir(path.c_str(), 0777) == 0 || FailFromErrno();
    }

    bool SetCurrentFolder(const std::string& path) override {
        return chdir(path.c_str()) == 0 || FailFromErrno();
    }

    // Also what CopyTree meets first when it copies a file: a read-only one
    // in the way.
    bool CheckCopy(const std::string& from, const std::string& to) override {
        struct stat info {};
        CopyTarget target;
        if (!PlanCopy(from, to, info, target)) return false;
        const std::string path = JoinPath(target);
        struct stat existing {};
        const int found =
            target.followName ? stat(path.c_str(), &existing) : lstat(path.c_str(), &existing);
        const bool readOnly =
            found == 0 && S_ISREG(existing.st_mode) && (existing.st_mode & 0222) == 0;
        return S_ISDIR(info.st_mode) || !readOnly || FailWith(EACCES);
    }

    bool CheckMove(const std::string& from, const std::string& to) override {
        struct stat info {};
        CopyTarget target;
        bool exists = false;
        return PlanMove(from, to, info, target, exists);
    }

    // In the order unlink finds them: the item, the folder's rights, its kind.
    bool CheckDeleteFile(const std::string& path) override {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0) return FailFromErrno();
        if (!MayChangeEntries(ParentOf(path))) return false;
        return !S_ISDIR(info.st_mode) || FailWith(EISDIR);
    }

    // In the order rmdir finds them.
    bool CheckDeleteFolder(const std::string& path) override {
        const std::string name = BaseName(path);
        if (name == ".") return FailWith(EINVAL);
        if (name == "..") return FailWith(ENOTEMPTY);
        if (name == "/") return FailWith(EBUSY);
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0) return FailFromErrno();
        if (!MayChangeEntries(ParentOf(path))) return false;
        if (!S_ISDIR(info.st_mode)) return FailWith(ENOTDIR);
        return !HasEntries(path) || FailWith(ENOTEMPTY);
    }

    bool CheckCreateFolder(const std::string& path) override {
        struct stat info {};
        if (IsDotName(BaseName(path)) || lstat(path.c_str(), &info) == 0) return FailWith(EEXIST);
        if (errno != ENOENT) return FailFromErrno();
        return MayMakeEntries(ParentOf(path));
    }

    // An existing file must be writable, for root too when it has no write
    // bit; a missing one creatable.
    bool CheckOpenForWriting(const std::string& path) override {
        struct stat info {};
        if (stat(path.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) return FailWith(EISDIR);
            if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return FailFromErrno();
            return (info.st_mode & 0222) != 0 || FailWith(EACCES);
        }
        if (errno != ENOENT) return FailFromErrno();
        if (path.ends_with('/')) return FailWith(EISDIR);
        return MayMakeEntries(ParentOf(path));
    }

  private:
    // Must come straight after the failing call, while errno is still that call's.
    static std::unique_ptr<FileHandle> Failed() {
        FailFromErrno();
        return nullptr;
    }

    // A new file to take the place of the file at `path`, open as `fd` with
    // the status `info`, when nothing of the old one is lost that way: its
    // folder takes new files and the new one can have its owner, group,
    // modes and extended attributes. Null otherwise (another user's file
    // when not root, a folder this process may not write).
    std::unique_ptr<FileHandle> ReplacementOf(const std::string& path, int fd,
                                              const struct stat& info) {
        const std::string target = RealPath(path);
        struct stat named {};
        if (target.empty() || stat(target.c_str(), &named) != 0 || named.st_dev != info.st_dev ||
            named.st_ino != info.st_ino || IsMountPoint(target)) {
            return nullptr;
        }
        std::unique_ptr<ReplacingFile> file = NewReplacement(target, 0600);
        if (file == nullptr || !TakeOverIdentity(file->Descriptor(), fd, info)) return nullptr;
        return file;
    }

    static std::unique_ptr<ReplacingFile> NewReplacement(const std::string& target, mode_t mode) {
        auto replacement = std::make_unique<ReplacementFile>();
        const int fd = replacement->Create(target, mode);
        if (fd < 0) return nullptr;
        return std::make_unique<ReplacingFile>(fd, std::move(replacement));
    }
};

// Not owned, and read without a lock: install before other threads call Files(), and keep the
// object alive until another is installed.
FileSystem* gInstalled = nullptr;

}  // namespace

FileSystem& Files() {
    // Built on the first call, so Files() can be used even while other static objects are being
    // constructed.
    static LinuxFileSystem linuxFiles;
    return gInstalled != nullptr ? *gInstalled : linuxFiles;
}

void InstallFiles(FileSystem* files) { gInstalled = files; }

}  // namespace tarn::platform
