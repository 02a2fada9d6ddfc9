// Runs a piece of a test in a child process, for what must not touch the
// test program itself: another user, a lower resource limit, a signal.
#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <functional>

namespace tarn::test {

// AddressSanitizer reserves far more address space than any small limit
// leaves, so tests under such a limit cannot run with it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// Limits the process's address space to what it uses now and `more` bytes.
inline bool LimitAddressSpace(size_t more) {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    if (!(statm >> pages)) return false;
    const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + more;
    const rlimit small{limit, limit};
    return setrlimit(RLIMIT_AS, &small) == 0;
}

// The child's exit status (0-255), or 128 + the signal that ended it.
// `body` returns the child's exit status; an exception out of it is 125,
// so that the child never goes on with the rest of the test program.
inline int RunInChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        try {
            _exit(body());
        } catch (...) {
            _exit(125);
        }
    }
    if (child < 0) return -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Makes the calling process the user `uid` with the group `gid`, and only
// that group; false when it cannot.
inline bool BecomeUser(uid_t uid, gid_t gid) {
    return setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0;
}

}  // namespace tarn::test
