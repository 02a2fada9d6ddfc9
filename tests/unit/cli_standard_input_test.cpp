// tarn-cli's "-" with standard input a socket, which cannot be opened again
// by path (/dev/stdin gives ENXIO): the subcommand reads descriptor 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/case_name.h"

namespace tarn::test {
namespace {

constexpr std::string_view kScript = R"({"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [{"level": 1, "type": "Comment", "properties": {"Comment": "from a socket"}}]})";

struct Finished {
    int status = -1;
    std::string out;
};

// Runs tarn-cli with `arguments`, its standard input one end of a socket
// pair into which the script is written, and collects its stdout.
Finished RunWithSocketInput(const std::vector<std::string>& arguments) {
    Finished finished;
    int sockets[2];
    int out[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return finished;
    if (pipe2(out, O_CLOEXEC) != 0) return finished;
    const pid_t child = fork();
    if (child == 0) {
        dup2(sockets[1], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        std::vector<char*> argv{const_cast<char*>(TARN_CLI_PATH)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(TARN_CLI_PATH, argv.data());
        _exit(127);
    }
    close(sockets[1]);
    close(out[1]);
    if (child < 0) return finished;
    // The script is small enough for the socket's buffer: written whole
    // before anything is read.
    EXPECT_EQ(write(sockets[0], kScript.data(), kScript.size()),
              static_cast<ssize_t>(kScript.size()));
    shutdown(sockets[0], SHUT_WR);
    char buffer[4096];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
        finished.out.append(buffer, static_cast<size_t>(got));
    }
    close(out[0]);
    close(sockets[0]);
    int status = 0;
    waitpid(child, &status, 0);
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return finished;
}

struct SocketCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* out;
};

class SocketInputTest : public testing::TestWithParam<SocketCase> {};

TEST_P(SocketInputTest, ReadsTheScriptFromTheSocket) {
    const Finished finished = RunWithSocketInput(GetParam().arguments);
    EXPECT_EQ(finished.status, 0);
    EXPECT_EQ(finished.out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Subcommands, SocketInputTest,
    testing::Values(SocketCase{"show", {"show", "-"}, "Script\n  from a socket\n"},
                    SocketCase{"check", {"check", "-"}, ""},
                    SocketCase{"run", {"run", "--verbose", "-"}, ""}),
    [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
}  // namespace tarn::test
