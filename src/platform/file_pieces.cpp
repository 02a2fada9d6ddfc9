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
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) Take(fd, true);
}

FilePieces::FilePieces(int fd, uint64_t limit) : mLeft(limit) { Take(fd, false); }

void FilePieces::Take(int fd, bool owned) {
    struct stat info {};
    const off_t start = lseek(fd, 0, SEEK_CUR);
    if (start >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<uint64_t>(std::max<off_t>(info.st_size - start, 0)) <= mLeft) {
        mFd = fd;
        mOwned = owned;
        mOffset = start;
        mExpected = static_cast<uint64_t>(std::max<off_t>(info.st_size - start, 0));
    } else if (owned) {
        close(fd);
    }
}

FilePieces::~FilePieces() {
    if (mOwned) close(mFd);
}

ptrdiff_t FilePieces::Read(char* to, size_t room) {
    // One byte beyond the limit is asked for, to see that it was passed.
    const size_t asked = static_cast<size_t>(std::min<uint64_t>(room, mLeft + 1));
    for (;;) {
        const ssize_t got = pread(mFd, to, asked, mOffset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 || static_cast<uint64_t>(got) > mLeft) return -1;
        mLeft -= static_cast<uint64_t>(got);
        mOffset += got;
        return got;
    }
}

}  // namespace tarn::platform
