/*
 * Runs a child process with its stdout piped back, drains the pipe, then reaps the child and
 * reports its cost. The order matters: waiting first could leave the child blocked on a full pipe
 * while the parent waits for it. A failed spawn is reported only after both ends of the pipe are
 * closed.
 */
#include "program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace tarn::bench {

namespace {

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& args, bool keepOutput) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawnError = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or read would never return 0 after the child
    // exits.
    close(pipeFds[1]);
    ProgramRun run;
    // One buffer serves every call, so two threads must not run this at once.
    static char buffer[1 << 16];
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0) {
            run.outputBytes += static_cast<size_t>(got);
            if (keepOutput) run.output.append(buffer, static_cast<size_t>(got));
        }
        if (got < 0 && errno != EINTR) break;
    }
    close(pipeFds[0]);
    if (spawnError != 0) throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(args[0] + " failed");
    }
    run.seconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    // Linux gives ru_maxrss in kilobytes: 2,048 becomes 2,097,152 bytes.
    run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    return run;
}

}  // namespace tarn::bench
