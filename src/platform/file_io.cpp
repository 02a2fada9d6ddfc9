#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tarn::platform {

namespace {

std::string ErrnoText(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// The file a save must replace: a symbolic link's target, else the path.
std::string SaveTarget(const std::string& path) {
    struct stat info{};
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved) != nullptr) return resolved;
    }
    return path;
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

std::string ReadWholeFile(const std::string& path, std::string& bytes) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrnoText("cannot open " + path, errno);
    bytes.clear();
    struct stat info{};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        bytes.reserve(static_cast<size_t>(info.st_size));
    }
    std::vector<char> chunk(1 << 16);
    for (;;) {
        const ssize_t got = read(fd, chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            close(fd);
            return ErrnoText("cannot read " + path, error);
        }
        if (got == 0) break;
        bytes.append(chunk.data(), static_cast<size_t>(got));
    }
    close(fd);
    return {};
}

std::string WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string target = SaveTarget(path);
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "./" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = folder + "." + name + ".XXXXXX";

    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return ErrnoText("cannot create a file in " + folder, errno);

    struct stat existing{};
    const mode_t mode = stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777)
                                                              : NewFileMode();
    int error = 0;
    bool ok = fchmod(fd, mode) == 0 || (error = errno, false);
    ok = ok && WriteAll(fd, bytes, error);
    ok = ok && (fsync(fd) == 0 || (error = errno, false));
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    ok = ok && (rename(temp.c_str(), target.c_str()) == 0 || (error = errno, false));
    if (!ok) {
        unlink(temp.c_str());
        return ErrnoText("cannot write " + path, error);
    }
    return {};
}

}  // namespace tarn::platform
