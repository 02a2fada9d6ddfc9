#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/descendants.h"
#include "platform/last_error.h"
#include "platform/processes.h"
#include "platform/termination.h"

namespace tarn::platform {

namespace {

// The attributes of a spawn: no open files beyond the standard streams,
// and no blocked signals (a mask the caller happens to hold is not meant
// for the program).
class SpawnSettings {
  public:
    SpawnSettings() {
        posix_spawn_file_actions_init(&mActions);
        posix_spawn_file_actions_addclosefrom_np(&mActions, STDERR_FILENO + 1);
        posix_spawnattr_init(&mAttributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&mAttributes, &none);
        posix_spawnattr_setflags(&mAttributes, POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnSettings() {
        posix_spawnattr_destroy(&mAttributes);
        posix_spawn_file_actions_destroy(&mActions);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    const posix_spawn_file_actions_t* Actions() const { return &mActions; }
    const posix_spawnattr_t* Attributes() const { return &mAttributes; }

  private:
    posix_spawn_file_actions_t mActions;
    posix_spawnattr_t mAttributes;
};

// Blocks until `pid` has ended, without reaping it. A termination signal
// that comes meanwhile, however close to the start of the wait, ends the
// program and everything else this process started first: the signals are
// blocked except inside ppoll, which unblocks them atomically.
void AwaitEnd(pid_t pid, WaitWatch* watch) {
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) return;  // waitpid alone then does the waiting
    sigset_t signals;
    sigset_t previous;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
    sigprocmask(SIG_BLOCK, &signals, &previous);
    // A watch is asked between polls of a tenth of a second.
    const timespec watchPeriod{0, 100'000'000};
    for (;;) {
        if (TerminationSignal() != 0 || (watch != nullptr && watch->AsksToEnd())) {
            EndDescendants(kEndingGrace, pid);
            break;
        }
        pollfd ended{pidfd, POLLIN, 0};
        const int result = ppoll(&ended, 1, watch != nullptr ? &watchPeriod : nullptr, &previous);
        if (result > 0 || (result < 0 && errno != EINTR)) break;
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    close(pidfd);
}

// Released programs are kept by id and reaped without blocking on every
// later call, instead of through a SIGCHLD handler, which would take the
// signal from whatever else in the process starts children. A program
// still running when this process ends passes to init, which reaps it.
class LinuxProcesses final : public Processes {
  public:
    bool Start(const std::vector<std::string>& words, int64_t& process) override {
        ReapReleased();
        if (words.empty()) {
            SetLastError(ENOENT);
            return false;
        }
        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        const SpawnSettings settings;
        pid_t pid = 0;
        // posix_spawnp reports a failing exec through its result, not errno.
        const int result = posix_spawnp(&pid, argv[0], settings.Actions(), settings.Attributes(),
                                        argv.data(), environ);
        if (result != 0) {
            SetLastError(result);
            return false;
        }
        process = pid;
        return true;
    }

    // Searched as posix_spawnp searches: a name with a '/' as it is, any
    // other in each folder of PATH, where a program found but not to be
    // executed is EACCES unless a later folder has one that is.
    bool CheckStart(const std::vector<std::string>& words) override {
        if (words.empty() || words.front().empty()) return FailWith(ENOENT);
        const std::string& name = words.front();
        if (name.find('/') != std::string::npos) return MayExecute(name);
        const char* path = std::getenv("PATH");
        const std::string_view folders = path != nullptr ? path : "/bin:/usr/bin";
        int error = ENOENT;
        for (size_t start = 0; start <= folders.size();) {
            const size_t end = std::min(folders.find(':', start), folders.size());
            const std::string folder(folders.substr(start, end - start));
            if (MayExecute((folder.empty() ? std::string(".") : folder) + "/" + name)) return true;
            if (LastError() == EACCES) error = EACCES;
            start = end + 1;
        }
        return FailWith(error);
    }

    bool Wait(int64_t process, int& exitCode) override {
        ReapReleased();
        AwaitEnd(static_cast<pid_t>(process), CurrentWaitWatch());
        int status = 0;
        pid_t result;
        do {
            result = waitpid(static_cast<pid_t>(process), &status, 0);
        } while (result < 0 && errno == EINTR);
        if (result < 0) {
            SetLastErrorFromErrno();
            return false;
        }
        exitCode = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
        return true;
    }

    void Release(int64_t process) override {
        mReleased.push_back(static_cast<pid_t>(process));
        ReapReleased();
    }

  private:
    // A regular file that the effective user may execute.
    static bool MayExecute(const std::string& path) {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) return FailFromErrno();
        if (!S_ISREG(info.st_mode)) return FailWith(EACCES);
        return faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0 || FailFromErrno();
    }

    void ReapReleased() {
        std::erase_if(mReleased, [](pid_t pid) {
            int status = 0;
            // Ended (its pid), or no longer ours to wait for (an error).
            const pid_t result = waitpid(pid, &status, WNOHANG);
            return result > 0 || (result < 0 && errno != EINTR);
        });
    }

    std::vector<pid_t> mReleased;
};

LinuxProcesses& LinuxInstance() {
    static LinuxProcesses instance;
    return instance;
}

Processes* gInstalled = nullptr;
WaitWatch* gWaitWatch = nullptr;

}  // namespace

WaitWatch::WaitWatch(std::function<bool()> endProgram)
    : mEndProgram(std::move(endProgram)), mOuter(gWaitWatch) {
    gWaitWatch = this;
}

WaitWatch::~WaitWatch() { gWaitWatch = mOuter; }

bool WaitWatch::AsksToEnd() {
    if (!mEnded && mEndProgram()) mEnded = true;
    return mEnded;
}

WaitWatch* CurrentWaitWatch() { return gWaitWatch; }

Processes::~Processes() = default;

Processes& Programs() { return gInstalled != nullptr ? *gInstalled : LinuxInstance(); }

void InstallProcesses(Processes* processes) { gInstalled = processes; }

}  // namespace tarn::platform
