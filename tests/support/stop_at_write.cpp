// Preloaded into a program (LD_PRELOAD), stops it with SIGSTOP just before
// one write to a file, so that a test can kill it at that very point
// instead of hoping that a kill lands there:
//   TARN_STOP_WRITE_PATH    the file, an fnmatch pattern for the path that
//                           the descriptor's /proc entry names (an unnamed
//                           file's is its folder, "/#" and its number, and
//                           " (deleted)")
//   TARN_STOP_WRITE_NUMBER  which write to such a file stops, 1 the first
// Without both, or once stopped and continued, every write goes on as ever.
#include <dlfcn.h>
#include <fnmatch.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>

namespace {

std::atomic<long> gMatchingWrites{0};

void StopBeforeMatchingWrite(int fd) {
    const char* pattern = std::getenv("TARN_STOP_WRITE_PATH");
    const char* number = std::getenv("TARN_STOP_WRITE_NUMBER");
    if (pattern == nullptr || number == nullptr) return;
    char path[4096];
    const std::string entry = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(entry.c_str(), path, sizeof path - 1);
    if (length < 0) return;
    path[length] = '\0';
    if (fnmatch(pattern, path, 0) != 0) return;
    if (++gMatchingWrites == std::atol(number)) raise(SIGSTOP);
}

template <typename Function>
Function* Next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* bytes, size_t count) {
    static auto* next = Next<ssize_t(int, const void*, size_t)>("write");
    StopBeforeMatchingWrite(fd);
    return next(fd, bytes, count);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    static auto* next = Next<ssize_t(int, const void*, size_t, off_t)>("pwrite");
    StopBeforeMatchingWrite(fd);
    return next(fd, bytes, count, offset);
}

ssize_t pwrite64(int fd, const void* bytes, size_t count, off64_t offset) {
    static auto* next = Next<ssize_t(int, const void*, size_t, off64_t)>("pwrite64");
    StopBeforeMatchingWrite(fd);
    return next(fd, bytes, count, offset);
}

}  // extern "C"
