// Runs a piece of a test in a child process, for what must not touch the
// test program itself: another user, a lower resource limit, a signal.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tarn::test {

// The child's exit status (0-255), or 128 + the signal that ended it.
// `body` returns the child's exit status.
inline int RunInChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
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
