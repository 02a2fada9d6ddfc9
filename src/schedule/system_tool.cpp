/*
 * Starts a program with posix_spawnp, collects what it prints and reports how it ended. RunTool
 * first asks ToolExists whether the program can be found, then gives the child the write ends of
 * two Pipe objects, drains both through ReadBoth and reaps the child last. The parent has to close
 * its own write ends between the spawn and the reading, or the reading would not end. A result
 * whose started is still false carries no exit status.
 */
#include "schedule/system_tool.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace tarn::schedule {

namespace {

// A pipe whose ends close themselves.
struct Pipe {
    // -1 marks an end that is not open, so the destructor skips it.
    int ends[2] = {-1, -1};
    Pipe() {
        // Close-on-exec keeps the pipe's own descriptors out of the child; the copies that dup2
        // puts on 1 and 2 lack the flag and stay open.
        if (pipe2(ends, O_CLOEXEC) != 0) ends[0] = ends[1] = -1;
    }
    ~Pipe() {
        for (int fd : ends) {
            if (fd >= 0) close(fd);
        }
    }
    void CloseWriteEnd() {
        close(ends[1]);
        ends[1] = -1;
    }
    bool Valid() const { return ends[0] >= 0; }
};

// Reads both pipes until each reaches its end.
void ReadBoth(int outFd, int errFd, std::string& out, std::string& err) {
    // Both pipes are polled together: reading one to its end first could block for good while the
    // child waits on the other, full one.
    std::array<pollfd, 2> fds{{{outFd, POLLIN, 0}, {errFd, POLLIN, 0}}};
    std::string* sinks[2] = {&out, &err};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                // poll ignores negative descriptors, so a finished pipe drops out while the other
                // goes on.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ToolResult RunTool(const std::vector<std::string>& words) {
    ToolResult result;
    if (words.empty() || !ToolExists(words[0])) return result;
    Pipe out, err;
    if (!out.Valid() || !err.Valid()) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.ends[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.ends[1], 2);
    std::vector<char*> argv;
    // The pointers borrow from `words`, which outlives the spawn call.
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    out.CloseWriteEnd();
    err.CloseWriteEnd();
    ReadBoth(out.ends[0], err.ends[0], result.out, result.err);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return result;
    }
    result.started = true;
    // An exit with 3 gives 3; an end by SIGKILL (9) gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

bool ToolExists(const std::string& program) {
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // `<=` lets an empty last entry count: in "/bin:" the second round starts at 5, the size, and
    // tries the current folder.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string candidate = end > start ? folders.substr(start, end - start) : ".";
        candidate += '/';
        candidate.append(program);
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace tarn::schedule
