// What the platform's process start and wait guarantee beyond exit codes.
#include "platform/processes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/last_error.h"

namespace tarn {
namespace {

// The state letter of /proc/PID/stat ('Z' for a zombie), or 0 when the
// process is gone.
char ProcessState(int64_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return 0;
    // The program's name stands in parentheses and may itself hold spaces or a ')', so the search
    // is for the last one. In "42 (a) b) S 1" that leads to 'S', two characters on.
    const size_t end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() ? line[end + 2] : 0;
}

TEST(ProcessesTest, ReleasedProgramLeavesNoZombie) {
    platform::Processes& programs = platform::Programs();
    int64_t released = 0;
    ASSERT_TRUE(programs.Start({"true"}, released));
    programs.Release(released);
    // The program may still be running here, so poll until it has ended, for ten seconds at most.
    // State 0 ends the loop too, as it may already have been reaped.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ProcessState(released) != 'Z' && ProcessState(released) != 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    int64_t later = 0;
    int exitCode = -1;
    ASSERT_TRUE(programs.Start({"true"}, later));
    ASSERT_TRUE(programs.Wait(later, exitCode));
    EXPECT_EQ(ProcessState(released), 0) << "reaped by a later call";
}

// Whether a started shell finds `fd` open.
bool OpenInProgram(int fd) {
    // The shell exits with the status of its last command, so exit code 0 means that the
    // descriptor is open.
    const std::string test = "test -e /proc/self/fd/" + std::to_string(fd);
    int64_t process = 0;
    int exitCode = -1;
    EXPECT_TRUE(platform::Programs().Start({"sh", "-c", test}, process));
    EXPECT_TRUE(platform::Programs().Wait(process, exitCode));
    return exitCode == 0;
}

TEST(ProcessesTest, ProgramGetsOnlyTheStandardStreams) {
    const int fd = open("/dev/null", O_RDONLY);  // inheritable: no O_CLOEXEC
    ASSERT_GE(fd, 0);
    // Shows that the probe can find an open descriptor, without which the false result below would
    // prove nothing.
    EXPECT_TRUE(OpenInProgram(STDERR_FILENO));
    EXPECT_FALSE(OpenInProgram(fd));
    close(fd);
}

TEST(ProcessesTest, NoWordsIsAMissingProgram) {
    // Cleared first, so that the ENOENT below must come from this call to Start.
    platform::SetLastError(0);
    int64_t process = 0;
    EXPECT_FALSE(platform::Programs().Start({}, process));
    EXPECT_EQ(platform::LastError(), ENOENT);
}

}  // namespace
}  // namespace tarn
