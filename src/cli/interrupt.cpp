/*
 * Turns the first Ctrl+C into a flag and a notice on stderr; a second one that finds the flag
 * still set goes to the SIGINT action that the constructor saved and the destructor puts back.
 */
#include "cli/interrupt.h"

#include <unistd.h>

#include <csignal>

namespace tarn::cli {

std::atomic<int> detail::gInterruptPending{0};

namespace {

struct sigaction gPrevious {};

void OnInterrupt(int) {
    if (detail::gInterruptPending.exchange(1) != 0) {
        sigaction(SIGINT, &gPrevious, nullptr);
        // SIGINT is blocked inside its own handler, so this one arrives on return, under the
        // restored action.
        raise(SIGINT);
        return;
    }
    static const char kNotice[] = "\n(Ctrl+C: the script stops before its next command)\n";
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, kNotice, sizeof kNotice - 1);
}

}  // namespace

InterruptRequest::InterruptRequest() {
    detail::gInterruptPending.store(0);
    struct sigaction action {};
    action.sa_handler = &OnInterrupt;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &gPrevious);
}

InterruptRequest::~InterruptRequest() { sigaction(SIGINT, &gPrevious, nullptr); }

}  // namespace tarn::cli
