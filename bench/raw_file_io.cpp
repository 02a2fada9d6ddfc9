/*
 * Moves whole files with bare system calls and makes scratch folders. Both transfers loop because
 * one call may move fewer bytes than asked, and both repeat a call that a signal interrupted. The
 * descriptor is closed by its owner's destructor, also when an error is thrown midway.
 */
#include "raw_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace tarn::bench {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

class FileDescriptor {
  public:
    FileDescriptor(const std::string& path, int flags) : mFd(open(path.c_str(), flags, 0644)) {
        // Throwing here means the destructor does not run, so close never gets a negative
        // descriptor.
        if (mFd < 0) Fail("cannot open " + path);
    }
    ~FileDescriptor() { close(mFd); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return mFd; }

  private:
    int mFd;
};

}  // namespace

std::string ReadRawFile(const std::string& path) {
    const FileDescriptor fd(path, O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fstat(fd.get(), &info) != 0) Fail("cannot stat " + path);
    // The size is fixed here: bytes appended later are not read, and an early end of file throws.
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail("cannot read " + path);
        if (got == 0) throw std::runtime_error(path + " shrank while it was read");
        done += static_cast<size_t>(got);
    }
    return bytes;
}

void WriteRawFile(const std::string& path, std::string_view bytes) {
    const FileDescriptor fd(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC);
    while (!bytes.empty()) {
        const ssize_t written = write(fd.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) Fail("cannot write " + path);
        // After a write of 4,096 out of 10,000 bytes, the view holds the remaining 5,904.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tarn-bench-XXXXXX";
    // mkdtemp replaces the six X characters in place, so pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) Fail("cannot make a folder like " + pattern);
    mPath = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // With an error_code, a failed removal is not thrown out of the destructor.
    std::filesystem::remove_all(mPath, ignored);
}

}  // namespace tarn::bench
