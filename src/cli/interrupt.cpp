#include "cli/interrupt.h"

#include <unistd.h>

#include <csignal>

namespace tarn::cli {

namespace {

volatile std::sig_atomic_t gPending = 0;
struct sigaction gPrevious {};

void OnInterrupt(int) {
    if (gPending != 0) {
        sigaction(SIGINT, &gPrevious, nullptr);
        raise(SIGINT);
        return;
    }
    gPending = 1;
    static const char kNotice[] = "\n(Ctrl+C: the script stops before its next command)\n";
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, kNotice, sizeof kNotice - 1);
}

}  // namespace

InterruptRequest::InterruptRequest() {
    gPending = 0;
    struct sigaction action {};
    action.sa_handler = &OnInterrupt;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &gPrevious);
}

InterruptRequest::~InterruptRequest() { sigaction(SIGINT, &gPrevious, nullptr); }

bool InterruptRequest::Take() {
    const bool pending = gPending != 0;
    gPending = 0;
    return pending;
}

}  // namespace tarn::cli
