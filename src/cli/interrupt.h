// Ctrl+C as a request that the run notices between commands. A second
// Ctrl+C before the first was noticed ends the program as usual.
#pragma once

#include <atomic>

namespace tarn::cli {

namespace detail {
// Set by the handler, on whichever thread the signal lands, and taken by the
// run, which may be on another: an atomic the handler may use.
extern std::atomic<int> gInterruptPending;
static_assert(std::atomic<int>::is_always_lock_free);
}  // namespace detail

class InterruptRequest {
  public:
    // Catches SIGINT while the object lives.
    InterruptRequest();
    ~InterruptRequest();
    InterruptRequest(const InterruptRequest&) = delete;
    InterruptRequest& operator=(const InterruptRequest&) = delete;

    // Whether Ctrl+C was pressed since the last call; clears the request.
    // Reading and clearing is one step: a request that comes between the
    // two is not lost. Most checks find none and write nothing; inline, as
    // the run asks before every command.
    bool Take() {
        return detail::gInterruptPending.load(std::memory_order_relaxed) != 0 &&
               detail::gInterruptPending.exchange(0) != 0;
    }
};

}  // namespace tarn::cli
