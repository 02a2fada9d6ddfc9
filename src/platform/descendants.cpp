/*
 * Ends the whole process tree below this process by polling /proc. Each round, FindDescendants
 * groups the processes by parent and walks down from this process's own id, so the tree is rebuilt
 * and newcomers are noticed. EndDescendants then reaps, signals and sleeps until a round finds
 * nothing alive or the deadline passes. AdoptOrphans has to run before a middle process exits,
 * since an orphan given to another parent drops out of the walk.
 */
#include "platform/descendants.h"

#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

namespace tarn::platform {

namespace {

struct ProcessEntry {
    pid_t pid;
    pid_t parent;
    bool ended;  // a zombie waiting for its parent
};

// /proc/PID/stat: "PID (COMM) STATE PPID ..."; COMM may hold blanks and
// parentheses, so the fields after it start at its last ')'.
bool ReadEntry(pid_t pid, ProcessEntry& entry) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    std::FILE* file = std::fopen(path, "re");
    if (file == nullptr) return false;
    char line[1024];
    const size_t got = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    line[got] = '\0';
    const char* close = nullptr;
    for (const char* p = line; *p != '\0'; ++p) {
        // For "42 (a) b) S 7" the last ')' is the one after b, so the scan below reads state S and
        // parent 7.
        if (*p == ')') close = p;
    }
    char state = 0;
    int parent = 0;
    if (close == nullptr || std::sscanf(close + 1, " %c %d", &state, &parent) != 2) return false;
    entry = {pid, static_cast<pid_t>(parent), state == 'Z' || state == 'X'};
    return true;
}

// The descendants of this process that are still alive, and the children
// that ended.
struct Descendants {
    std::vector<pid_t> live;
    std::vector<pid_t> endedChildren;
};

Descendants FindDescendants() {
    std::unordered_map<pid_t, std::vector<ProcessEntry>> children;
    if (DIR* proc = opendir("/proc")) {
        while (const dirent* item = readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(item->d_name, &end, 10);
            ProcessEntry entry{};
            // Names such as "self" parse to 0 and are skipped, as is a process that vanished since
            // the folder was read.
            if (pid <= 0 || *end != '\0' || !ReadEntry(static_cast<pid_t>(pid), entry)) continue;
            children[entry.parent].push_back(entry);
        }
        closedir(proc);
    }
    Descendants found;
    const pid_t self = getpid();
    std::vector<pid_t> pending{self};
    while (!pending.empty()) {
        const pid_t parent = pending.back();
        pending.pop_back();
        const auto entries = children.find(parent);
        if (entries == children.end()) continue;
        for (const ProcessEntry& child : entries->second) {
            if (!child.ended) {
                found.live.push_back(child.pid);
            } else if (parent == self) {
                // Only direct children can be reaped with waitpid; deeper zombies are left to
                // their own parents.
                found.endedChildren.push_back(child.pid);
            }
            pending.push_back(child.pid);
        }
    }
    return found;
}

}  // namespace

bool AdoptOrphans() { return prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0; }

void EndDescendants(std::chrono::milliseconds grace, int64_t waited) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + grace;
    std::set<pid_t> warned;
    for (;;) {
        const Descendants found = FindDescendants();
        // Orphans that ended would stay zombies until this process ends.
        for (const pid_t pid : found.endedChildren) {
            if (pid != waited) waitpid(pid, nullptr, WNOHANG);
        }
        const std::vector<pid_t>& live = found.live;
        if (live.empty()) return;
        // A zero grace gets here in the first round, so SIGKILL goes out with no SIGTERM before
        // it. Nothing waits for the killed processes.
        if (Clock::now() >= deadline) {
            for (const pid_t pid : live) kill(pid, SIGKILL);
            return;
        }
        for (const pid_t pid : live) {
            // One warning per process id, however many rounds it survives.
            if (!warned.insert(pid).second) continue;
            kill(pid, SIGTERM);
            kill(pid, SIGCONT);  // a stopped program must run to end
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace tarn::platform
