// Starting programs and waiting for them to end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarn::platform {

class Processes {
  public:
    virtual ~Processes();

    // Starts the program that the first word names, searched on PATH unless
    // it holds a '/', with the other words as its arguments; no shell is
    // involved. The program gets this process's environment, current folder
    // and standard streams, and no other open files. On failure (no words,
    // a program that cannot be found or executed) the last error holds the
    // reason.
    virtual bool Start(const std::vector<std::string>& words, int64_t& process) = 0;
    // What a dry run asks in place of Start: false, with the last error
    // Start would set, where the program cannot be found or executed.
    virtual bool CheckStart(const std::vector<std::string>& words) = 0;
    // Waits until the started program ends: its exit status 0-255, or 128
    // plus the signal number when a signal killed it. On failure the last
    // error holds the reason. A termination signal recorded meanwhile
    // (platform/termination.h) first ends the program and every other
    // descendant of this process.
    virtual bool Wait(int64_t process, int& exitCode) = 0;
    // Lets the started program run on unwatched; it is reaped once it ends,
    // so that it leaves no zombie behind.
    virtual void Release(int64_t process) = 0;
};

// While it lives, the Linux Wait asks `endProgram` about every 100 ms
// whether to end the waited program; on true it ends the program and every
// other descendant of this process as a termination signal does, and Wait
// gives the status they ended with. The program shares this process's
// group, so it is not ended by group.
class WaitWatch {
  public:
    explicit WaitWatch(std::function<bool()> endProgram);
    ~WaitWatch();
    WaitWatch(const WaitWatch&) = delete;
    WaitWatch& operator=(const WaitWatch&) = delete;

    // Whether the watch ended the program.
    bool Ended() const { return mEnded; }
    // Called by the wait: asks, and remembers a yes.
    bool AsksToEnd();

  private:
    std::function<bool()> mEndProgram;
    WaitWatch* mOuter;
    bool mEnded = false;
};
// The watch of the current wait, or null.
WaitWatch* CurrentWaitWatch();

// The installed implementation: the Linux one unless a test installed
// another.
Processes& Programs();
// Installs `processes` (not owned); nullptr restores the Linux one.
void InstallProcesses(Processes* processes);

}  // namespace tarn::platform
