#include "platform/wal_header_watch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace tarn::platform {

WalHeaderWatch::~WalHeaderWatch() { Stop(); }

void WalHeaderWatch::Watch(const std::string& path) {
    Stop();
    mFd = open((path + "-shm").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    // Only a file: a FIFO put there would never answer a read.
    struct stat info {};
    if (mFd >= 0 && (fstat(mFd, &info) != 0 || !S_ISREG(info.st_mode))) Stop();
}

void WalHeaderWatch::Stop() {
    if (mFd >= 0) close(mFd);
    mFd = -1;
}

std::optional<WalHeaderWatch::Header> WalHeaderWatch::Read() const {
    if (mFd < 0) return std::nullopt;
    std::array<unsigned char, 2 * sizeof(Header)> copies{};
    if (pread(mFd, copies.data(), copies.size(), 0) != static_cast<ssize_t>(copies.size())) {
        return std::nullopt;
    }
    Header header{};
    std::memcpy(header.data(), copies.data(), header.size());
    if (std::memcmp(header.data(), copies.data() + header.size(), header.size()) != 0) {
        return std::nullopt;  // a writer between the copies
    }
    return header;
}

}  // namespace tarn::platform
