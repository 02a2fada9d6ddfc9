/*
 * Checks how a deferred termination signal is recorded and passed on through a pipe. Handlers and
 * pending signals belong to the whole process, so each case runs in a child and reports by its
 * exit status. Codes from 100 up name the step that failed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "child_process.h"
#include "platform/termination.h"

namespace tarn::platform {
namespace {

class TerminationNoticeTest : public ::testing::TestWithParam<int> {};

// In a child: the signal is recorded, not fatal, and its number arrives on
// the pipe; a second one then ends the child by that signal.
TEST_P(TerminationNoticeTest, DeferredSignalWritesItsNumberToThePipe) {
    const int signal = GetParam();
    const int status = test::RunInChild([signal] {
        int fds[2];
        if (pipe(fds) != 0) return 100;
        HandleTerminationSignals(TerminationMode::Deferred);
        NotifyTerminationTo(fds[1]);
        raise(signal);
        unsigned char byte = 0;
        if (read(fds[0], &byte, 1) != 1) return 101;
        if (TerminationSignal() != signal) return 102;
        if (byte != signal) return 103;
        raise(signal);
        return 104;
    });
    // Death by signal is expected as 128 plus its number, 143 for SIGTERM, which cannot be
    // confused with the codes 100 to 104.
    EXPECT_EQ(status, 128 + signal);
}

TEST(TerminationNoticeTest, NoPipeAfterMinusOne) {
    const int status = test::RunInChild([] {
        int fds[2];
        if (pipe(fds) != 0) return 100;
        HandleTerminationSignals(TerminationMode::Deferred);
        NotifyTerminationTo(fds[1]);
        NotifyTerminationTo(-1);
        raise(SIGTERM);
        // With the only write end closed, read returns 0 if nothing was written and 1 if a byte
        // was. Left open, an empty pipe would block the child forever.
        close(fds[1]);
        unsigned char byte = 0;
        return read(fds[0], &byte, 1) == 0 ? 0 : 101;
    });
    EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationNoticeTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(SignalName(info.param)); });

}  // namespace
}  // namespace tarn::platform
