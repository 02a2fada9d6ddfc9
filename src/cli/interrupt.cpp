#include "cli/interrupt.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

namespace tarn::cli {

namespace {

// Set by the handler, on whichever thread the signal lands, and taken by the
// run, which may be on another: an atomic the handler may use.
std::atomic<int> gPending{0};
static_assert(std::atomic<int>::is_always_lock_free);
struct sigaction gPrevious {};

void OnInterrupt(int) {
    if (gPending.exchange(1) != 0) {
        sigaction(SIGINT, &gPrevious, nullptr);
        raise(SIGINT);
        return;
    }
    static const char kNotice[] = "\n(Ctrl+C: the script stops before its next command)\n";
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, kNotice, sizeof kNotice - 1);
}

}  // namespace

InterruptRequest::InterruptRequest() {
    gPending.store(0);
    struct sigaction action {};
    action.sa_handler = &OnInterrupt;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &gPrevious);
}

InterruptRequest::~InterruptRequest() { sigaction(SIGINT, &gPrevious, nullptr); }

// Reading and clearing is one step: a request that comes between the two
// is not lost. Most checks find none and write nothing.
bool InterruptRequest::Take() {
    return gPending.load(std::memory_order_relaxed) != 0 && gPending.exchange(0) != 0;
}

}  // namespace tarn::cli
