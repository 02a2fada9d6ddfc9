#include "platform/large_stack.h"

#include <pthread.h>
#include <signal.h>

#include <exception>

namespace tarn::platform {

namespace {

struct Job {
    const std::function<void()>& work;
    std::exception_ptr failure;
};

void* RunJob(void* argument) {
    auto* job = static_cast<Job*>(argument);
    try {
        job->work();
    } catch (...) {
        job->failure = std::current_exception();
    }
    return nullptr;
}

}  // namespace

void RunOnLargeStack(size_t bytes, const std::function<void()>& work) {
    Job job{work, nullptr};
    pthread_attr_t attributes;
    bool started = false;
    pthread_t thread{};
    if (pthread_attr_init(&attributes) == 0) {
        started = pthread_attr_setstacksize(&attributes, bytes) == 0 &&
                  pthread_create(&thread, &attributes, &RunJob, &job) == 0;
        pthread_attr_destroy(&attributes);
    }
    if (!started) {
        work();
        return;
    }
    // Signals meant for the process go to the thread that does the work: its
    // waits take them (a wait unblocks them only while it waits).
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    pthread_join(thread, nullptr);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace tarn::platform
