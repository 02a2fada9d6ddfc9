#include "platform/file_pieces.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tarn::platform {

FilePieces::FilePieces(const std::string& path, uint64_t limit) : mLeft(limit) {
    // Only a regular file is opened at all: opening a FIFO and closing it
    // unread would cost its writer what it wrote.
    struct stat named {};
    if (stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;
    mFd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (mFd < 0) return;
    struct stat info {};
    if (fstat(mFd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<uint64_t>(info.st_size) > limit) {
        close(mFd);
        mFd = -1;
    }
}

FilePieces::~FilePieces() {
    if (mFd >= 0) close(mFd);
}

ptrdiff_t FilePieces::Read(char* to, size_t room) {
    // One byte beyond the limit is asked for, to see that it was passed.
    const size_t asked = static_cast<size_t>(std::min<uint64_t>(room, mLeft + 1));
    for (;;) {
        const ssize_t got = read(mFd, to, asked);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 || static_cast<uint64_t>(got) > mLeft) return -1;
        mLeft -= static_cast<uint64_t>(got);
        return got;
    }
}

}  // namespace tarn::platform
