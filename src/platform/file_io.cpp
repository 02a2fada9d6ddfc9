#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/file_system.h"
#include "platform/last_error.h"

namespace tarn::platform {

namespace {

std::string ErrnoText(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// The file a save must replace, `path` or the target of the link it is,
// with its status when it exists. Returns the error text, or empty.
std::string FindSaveTarget(const std::string& path, std::string& target, struct stat& existing,
                           bool& exists) {
    target = path;
    exists = false;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        // A missing file is made; other failures show when it is.
        return {};
    }
    if (S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved) == nullptr) {
            return errno == ENOENT ? "cannot write " + path + ": the link points to no file"
                                   : ErrnoText("cannot write " + path, errno);
        }
        target = resolved;
        if (stat(target.c_str(), &info) != 0) return ErrnoText("cannot write " + path, errno);
    }
    // Renaming over a device or a FIFO would replace it with a plain file.
    if (!S_ISREG(info.st_mode)) return "cannot write " + path + ": it is not a regular file";
    existing = info;
    exists = true;
    return {};
}

std::string TooLarge(const std::string& path, uint64_t limit) {
    return limit % kMaxInputBytes == 0
               ? path + " is larger than " + std::to_string(limit / kMaxInputBytes) + " GiB"
               : path + " is larger than " + std::to_string(limit) + " bytes";
}

// Makes the whole pages of a buffer that is about to be filled present in
// one call: faulting in those of a 37 MB script one by one took a tenth of
// the time of loading it. A kernel without the call leaves them to the
// faults.
void Populate(char* buffer, size_t size) {
    static const auto kPageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(buffer);
    const uintptr_t begin = (start + kPageSize - 1) & ~(kPageSize - 1);
    const uintptr_t end = (start + size) & ~(kPageSize - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

// The folder of `path`, ending in '/'.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string ReadWholeFile(const std::string& path, std::string& bytes, uint64_t limit) {
    bytes.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrnoText("cannot open " + path, errno);
    return ReadWholeFile(fd, path, bytes, limit);
}

std::string ReadWholeFile(int fd, const std::string& path, std::string& bytes, uint64_t limit) {
    std::string error = ReadWholeDescriptor(fd, path, bytes, limit);
    close(fd);
    return error;
}

std::string ReadWholeDescriptor(int fd, const std::string& name, std::string& bytes,
                                uint64_t limit) {
    bytes.clear();
    // Reads straight into `bytes`: sized from the file when it is a regular
    // one, grown while more keeps coming (a pipe, a file that grows), never
    // past one byte more than the limit.
    struct stat info {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (regular && static_cast<uint64_t>(info.st_size) > limit) return TooLarge(name, limit);
    const size_t most = static_cast<size_t>(limit) + 1;
    const size_t first =
        std::min(regular ? static_cast<size_t>(info.st_size) + 1 : size_t{1} << 16, most);
    bytes.reserve(first);
    Populate(bytes.data(), first);
    bytes.resize(first);
    size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used == most) {
                bytes.clear();
                return TooLarge(name, limit);
            }
            bytes.resize(std::min(2 * bytes.size(), most));
        }
        const ssize_t got = read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            bytes.resize(used);
            return ErrnoText("cannot read " + name, error);
        }
        if (got == 0) break;
        used += static_cast<size_t>(got);
    }
    bytes.resize(used);
    return {};
}

std::string WriteFileAtomically(const std::string& path, std::string_view bytes) {
    return WriteFileAtomically(path, [bytes](const auto& put) { put(bytes); });
}

std::string WriteFileAtomically(const std::string& path, const FileContent& content) {
    FileSystem& files = Files();
    std::string target;
    struct stat existing {};
    bool exists = false;
    if (std::string error = FindSaveTarget(path, target, existing, exists); !error.empty()) {
        return error;
    }
    const mode_t mode = exists ? (existing.st_mode & 07777) : NewFileMode();
    std::unique_ptr<FileHandle> file = files.CreateReplacement(target, mode);
    if (file == nullptr) {
        return ErrnoText("cannot create a file in " + FolderOf(target), LastError());
    }
    // Root saving another user's script leaves it theirs.
    if (exists && geteuid() == 0 && (existing.st_uid != 0 || existing.st_gid != getegid())) {
        file->SetOwner(existing.st_uid, existing.st_gid);
    }

    bool written = true;
    // Should `content` raise, the file goes with its handle, unnamed.
    content([&](std::string_view piece) { written = written && file->Write(piece); });
    // Closing puts the file in place; after a failed write or flush the
    // handle goes unclosed, and the first error is the one to tell.
    if (!(written && file->Sync() && file->Close())) {
        return ErrnoText("cannot write " + path, LastError());
    }
    // The rename itself reaches the disk with the folder; a folder that
    // cannot be flushed leaves the new file in place all the same.
    const int folderFd = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
    return {};
}

}  // namespace tarn::platform
