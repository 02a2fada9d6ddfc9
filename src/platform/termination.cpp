/*
 * Clears the registered clean-up files before a termination signal takes effect, then ends the
 * program or records the signal. The handler shares three sig_atomic_t variables with ordinary
 * code: the mode, the descriptor to notify and the first recorded signal. Under Deferred handling
 * the program notices the record, finishes its work and can leave through EndBySignal.
 */
#include "platform/termination.h"

#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/cleanup_files.h"

namespace tarn::platform {

volatile sig_atomic_t detail::gTerminationSignal = 0;

namespace {

constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t gMode = static_cast<int>(TerminationMode::Immediate);
volatile std::sig_atomic_t gNotifyFd = -1;

void EndAtOnce(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    // Delivered once the handler returns and the signal is unblocked.
    raise(signal);
}

void OnTermination(int signal) {
    // The interrupted code may be about to read errno, which the calls below can change.
    const int saved = errno;
    RemoveCleanupFiles();
    // Under Deferred handling, SIGINT followed by SIGTERM records SIGINT, then ends the program by
    // SIGTERM.
    if (gMode == static_cast<int>(TerminationMode::Immediate) || detail::gTerminationSignal != 0) {
        EndAtOnce(signal);
    } else {
        detail::gTerminationSignal = signal;
        if (gNotifyFd >= 0) {
            const auto byte = static_cast<unsigned char>(signal);
            [[maybe_unused]] const ssize_t written = write(gNotifyFd, &byte, 1);
        }
    }
    errno = saved;
}

}  // namespace

void HandleTerminationSignals(TerminationMode mode) {
    gMode = static_cast<int>(mode);
    struct sigaction action {};
    action.sa_handler = &OnTermination;
    sigemptyset(&action.sa_mask);
    // Blocks all three while the handler runs, so a second signal cannot interrupt the clean-up or
    // the test and recording of the first.
    for (const int signal : kSignals) sigaddset(&action.sa_mask, signal);
    for (const int signal : kSignals) {
        // A signal ignored from the start (nohup, a shell's background job)
        // stays ignored.
        struct sigaction current {};
        sigaction(signal, nullptr, &current);
        if (current.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
    }
}

void NotifyTerminationTo(int fd) { gNotifyFd = fd; }

void EndBySignal(int signal) {
    RemoveCleanupFiles();
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    // The signal may be blocked here, for instance by a TerminationHold; raise would then leave it
    // pending and return.
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    // Reached only if the signal did not end the process; SIGTERM (15) then gives exit status 143.
    std::_Exit(128 + signal);
}

TerminationHold::TerminationHold() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kSignals) sigaddset(&signals, signal);
    // Signals that arrive meanwhile stay pending until the destructor restores the saved mask, so
    // holds may nest.
    sigprocmask(SIG_BLOCK, &signals, &mPrevious);
}

TerminationHold::~TerminationHold() { sigprocmask(SIG_SETMASK, &mPrevious, nullptr); }

const char* SignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "signal";
    }
}

}  // namespace tarn::platform
