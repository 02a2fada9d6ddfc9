// SIGINT, SIGTERM and SIGHUP: the signals that ask a program to end. Their
// handler first removes the registered clean-up files
// (platform/cleanup_files.h), then either lets the signal end the program
// at once or records it, so that a run can end in order: its programs
// ended, its record closed.
#pragma once

#include <signal.h>

namespace tarn::platform {

enum class TerminationMode {
    Immediate,  // the signal then ends the program, as it does by default
    Deferred,   // the first signal is recorded; a second one ends at once
};

// Installs the handler (again) for the three signals, but for those that
// this process ignores. Deferred handling interrupts blocking calls (no
// SA_RESTART), so waits notice the signal.
void HandleTerminationSignals(TerminationMode mode);

// Under Deferred handling each recorded signal also writes its number, as
// one byte, to `fd` (a pipe's non-blocking write end), which wakes an event
// loop that waits on the read end; -1 writes nowhere.
void NotifyTerminationTo(int fd);

namespace detail {
extern volatile sig_atomic_t gTerminationSignal;
}

// The first signal recorded under Deferred handling, 0 when none came.
// Inline: every command's start asks.
inline int TerminationSignal() { return detail::gTerminationSignal; }

// Ends the program by `signal`, as its default action does.
[[noreturn]] void EndBySignal(int signal);

// Holds the three signals back while it lives, so that a file and its
// registration for clean-up come into being together.
class TerminationHold {
  public:
    TerminationHold();
    ~TerminationHold();
    TerminationHold(const TerminationHold&) = delete;
    TerminationHold& operator=(const TerminationHold&) = delete;

  private:
    sigset_t mPrevious;
};

// "SIGTERM" for SIGTERM.
const char* SignalName(int signal);

}  // namespace tarn::platform
