// Starting programs and waiting for them to end.
#pragma once

#include <cstdint>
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

// The installed implementation: the Linux one unless a test installed
// another.
Processes& Programs();
// Installs `processes` (not owned); nullptr restores the Linux one.
void InstallProcesses(Processes* processes);

}  // namespace tarn::platform
