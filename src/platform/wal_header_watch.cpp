#include "platform/wal_header_watch.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace tarn::platform {

namespace {

constexpr size_t kCopiesSize = 2 * sizeof(WalHeaderWatch::Header);

}  // namespace

WalHeaderWatch::~WalHeaderWatch() { Stop(); }

void WalHeaderWatch::Watch(const std::string& path) {
    Stop();
    mFd = open((path + "-shm").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (mFd < 0) return;
    // Only a file: a FIFO or a device put there is not mapped. The index
    // only grows while a connection has it open (the first one to open it
    // empties it), so the copies mapped now stay in the file.
    struct stat info {};
    if (fstat(mFd, &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size < static_cast<off_t>(kCopiesSize)) {
        Stop();
        return;
    }
    void* mapped = mmap(nullptr, kCopiesSize, PROT_READ, MAP_SHARED, mFd, 0);
    if (mapped == MAP_FAILED) {
        Stop();
        return;
    }
    mCopies = static_cast<const unsigned char*>(mapped);
}

void WalHeaderWatch::Stop() {
    if (mCopies != nullptr) munmap(const_cast<unsigned char*>(mCopies), kCopiesSize);
    mCopies = nullptr;
    if (mFd >= 0) close(mFd);
    mFd = -1;
}

std::optional<WalHeaderWatch::Header> WalHeaderWatch::Read() const {
    if (mCopies == nullptr) return std::nullopt;
    // A writer writes the second copy, then the first: read in the other
    // order, a header torn by a writer shows as copies that differ. The
    // fences also keep the compiler from reusing an earlier read.
    Header first{};
    Header second{};
    std::atomic_thread_fence(std::memory_order_acquire);
    std::memcpy(first.data(), mCopies, first.size());
    std::atomic_thread_fence(std::memory_order_acquire);
    std::memcpy(second.data(), mCopies + first.size(), second.size());
    if (first != second) return std::nullopt;
    return first;
}

}  // namespace tarn::platform
