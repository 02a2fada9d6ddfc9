// Run: the exit code of a started program, Wait 0, and the failures.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "command_cases.h"
#include "commands/assign_cmd.h"
#include "commands/program_cmd.h"
#include "error_processes.h"
#include "runtime/script.h"
#include "scratch_folder.h"
#include "stream_bytes.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"

namespace tarn {
namespace {

using test::AddChild;
using test::ProbeCmd;
using test::ScriptedHost;

// Runs real programs through the Run command and checks the exit code it stores, the words the
// program receives and the errors shown when starting or waiting fails. Each test adds its
// commands to the root in the order they are to run, starts the script, then reads the variable
// "code" and the host's prompts. The variable goes through stages that the tests tell apart: unset
// before the command line is checked, "0" before the program starts, and the real exit code after
// a successful wait.
class RunCmdTest : public testing::Test {
  protected:
    RunCmdTest() {
        root.mProgress.Progress = 0;
        root.mShowOkAtEnd = 0;
    }

    void AddAssign(std::string variable, std::string value) {
        auto& assign = AddChild<CAssignCmd>(root);
        assign.mVariable = std::move(variable);
        assign.mValue = std::move(value);
    }

    // Returns the added command so that a test can still change it before the script runs, as the
    // test without a variable does.
    CRunCmd& AddRun(std::string command, int32_t wait = 1) {
        auto& run = AddChild<CRunCmd>(root);
        run.mCommand = std::move(command);
        run.mVariable = "code";
        run.mWait = wait;
        return run;
    }

    std::string Code() const { return script.Variables().GetValue("code", "<none>"); }

    CScript script;
    CRootCmd& root = script.Root();
    ScriptedHost host;
};

struct ExitCase {
    const char* name;
    std::string command;
    std::string code;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

// A program killed by a signal gives 128 plus the signal's number: 143 for TERM (15) and 137 for
// KILL (9). In the quoting case the first word after the inline script becomes $0, so $# counts "a
// b", the empty word and c, which makes 3. In the last case the command is 14 characters long, so
// the stray quote follows 4,110 others and lies past the limit.
const ExitCase kExitCases[] = {
    {"True", "true", "0"},
    {"False", "false", "1"},
    {"ShellExit", "/bin/sh -c 'exit 7'", "7"},
    {"HighestExitCode", "sh -c 'exit 255'", "255"},
    {"KilledByTerm", "sh -c 'kill -TERM $$'", "143"},
    {"KilledByKill", "sh -c 'kill -KILL $$'", "137"},
    {"ProgramFromAVariable", "[shell] -c 'exit 3'", "3"},
    {"QuotedArgumentsArriveWhole", R"(sh -c 'exit $#' sh "a b" '' c)", "3"},
    // Only the first 4,096 characters are used: the open quote is cut off.
    {"CutAfter4096Characters", "sh -c 'exit 4'" + std::string(4096, ' ') + "'", "4"},
};

class RunExitCodeTest : public RunCmdTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(RunExitCodeTest, StoresTheExitCode) {
    AddAssign("shell", "/bin/sh");
    AddRun(GetParam().command);
    // A nonzero exit code is a result and no failure: the run still ends OK and without a prompt.
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_EQ(Code(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Programs, RunExitCodeTest, testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunCmdTest, PassesTheWordsUnexpandedWithoutAShell) {
    test::ScratchFolder folder;
    AddAssign("out", folder.Path() + "args");
    // The inline script writes to $0, which is the expanded [out], and printf repeats its format
    // for each remaining word. Seven words therefore give seven lines, one of them empty. A shell
    // in between would have expanded *, $HOME, ~ and `id`, and taken the ; as a separator.
    AddRun(R"(sh -c 'printf "%s\n" "$@" > "$0"' [out] * $HOME ~ "a b" '' `id` ;)");
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    std::ifstream in(folder.Path() + "args");
    std::stringstream args;
    args << in.rdbuf();
    EXPECT_EQ(args.str(), "*\n$HOME\n~\na b\n\n`id`\n;\n");
}

// The program outlives the script by far; the test ends it, so that nothing
// it started keeps running (or holds ctest's output pipe) after it.
TEST_F(RunCmdTest, WaitOffReturnsAtOnceAndLeavesZero) {
    test::ErrorProcesses processes;
    AddRun("sleep 60", 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(Code(), "0");
    // The process id is taken from this list, so the test must stop if it is empty.
    ASSERT_EQ(processes.released.size(), 1u);
    const auto pid = static_cast<pid_t>(processes.released.front());
    EXPECT_EQ(kill(pid, 0), 0) << "still running when the script ended";
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    // Collects the killed child. Death by a signal also proves that the program was still running
    // when it was killed: one that had already finished would report a normal exit here.
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status));
}

TEST_F(RunCmdTest, NoVariableNamedLeavesTheStoreAlone) {
    AddRun("sh -c 'exit 3'").mVariable.clear();
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(script.Variables().Size(), 0u);
}

TEST_F(RunCmdTest, BlankCommandLineIsAScriptError) {
    // Nothing assigns this variable, so the command line is empty after expansion, though not as
    // written.
    AddRun("[unset]");
    EXPECT_EQ(script.RunScript(host, false), RUN_SCRIPT_ERROR);
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].title, "Script Error");
    EXPECT_EQ(host.prompts[0].message, "Command line cannot be blank");
    EXPECT_EQ(script.Variables().Find("code"), nullptr) << "nothing is set before the check";
}

struct StartFailureCase {
    const char* name;
    std::string command;
    std::string message;
};

void PrintTo(const StartFailureCase& c, std::ostream* os) { *os << c.name; }

// Must stay above the table, which uses it while being initialized; both are set up in the order
// they appear.
const std::string kNoSuchFile = std::strerror(ENOENT);

// A line of blanks alone is no blank command line: it gets past that check and fails at the start.
// Quotes appear in the message when the line ends in a blank, while blanks inside it, as before
// -x, add none.
const StartFailureCase kStartFailures[] = {
    {"MissingProgram", "no-such-program-tarn -x",
     "Failed to run no-such-program-tarn -x - " + kNoSuchFile},
    {"BlankAtTheEndIsQuoted", "no-such-program-tarn ",
     "Failed to run \"no-such-program-tarn \" - " + kNoSuchFile},
    {"NotExecutable", "/dev/null",
     "Failed to run /dev/null - " + std::string(std::strerror(EACCES))},
    {"OnlyBlanks", "   ", "Failed to run \"   \" - " + kNoSuchFile},
    {"EmptyProgramName", "'' x", "Failed to run '' x - " + kNoSuchFile},
    {"UnbalancedQuote", "sh -c 'exit 1",
     "Failed to run sh -c 'exit 1 - " + std::string(std::strerror(EINVAL))},
};

class RunStartFailureTest : public RunCmdTest,
                            public testing::WithParamInterface<StartFailureCase> {};

TEST_P(RunStartFailureTest, IsASystemErrorNamingTheCommandLine) {
    AddRun(GetParam().command);
    EXPECT_EQ(script.RunScript(host, false), RUN_SYSTEM_ERROR);
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].title, "System Error");
    EXPECT_EQ(host.prompts[0].message, GetParam().message);
    EXPECT_EQ(Code(), "0") << "set before the start";
}

INSTANTIATE_TEST_SUITE_P(Commands, RunStartFailureTest, testing::ValuesIn(kStartFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunCmdTest, IgnoredStartFailureGoesOn) {
    // With the error ignored the failed start neither prompts nor changes the final status, and
    // the next command runs.
    root.mError.SystemError = POLICY_IGNORE;
    AddRun("no-such-program-tarn");
    const auto& next = AddChild<ProbeCmd>(root, "next");
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_EQ(next.Runs(), 1);
}

TEST_F(RunCmdTest, FailedWaitIsASystemError) {
    test::ErrorProcesses processes;
    // The program itself starts; only the wait for it fails, which has a message of its own.
    processes.waitError = ECHILD;
    AddRun("sh -c 'exit 3'");
    EXPECT_EQ(script.RunScript(host, false), RUN_SYSTEM_ERROR);
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].message,
              "Failed to get exit code for sh -c 'exit 3' - " + std::string(std::strerror(ECHILD)));
}

TEST_F(RunCmdTest, ContinuedFailedWaitKeepsZero) {
    test::ErrorProcesses processes;
    processes.waitError = ECHILD;
    root.mError.SystemError = POLICY_ASK;
    host.promptAnswers.push_back(PromptAnswer::Continue);
    AddRun("sh -c 'exit 3'");
    const auto& next = AddChild<ProbeCmd>(root, "next");
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(host.prompts.size(), 1u);
    // The program's 3 never arrives, so the variable keeps the zero stored before the start.
    EXPECT_EQ(Code(), "0");
    EXPECT_EQ(next.Runs(), 1);
}

// ---- The record and labels that every type has.

using model_test::TextPair;
using model_test::WordPair;
using test::CommandLabelTest;
using test::CommandRecordTest;

// A new Run command has an empty command and variable, and waits by default.
INSTANTIATE_TEST_SUITE_P(Run, CommandRecordTest,
                         testing::Values(test::Record("Run", 0, 7,
                                                      TextPair("Command", "") +
                                                          TextPair("Variable", "") +
                                                          WordPair("Wait", 1))),
                         test::RecordCaseName);

INSTANTIATE_TEST_SUITE_P(
    Run, CommandLabelTest,
    testing::Values(test::LabelCase{"Command", test::With<CRunCmd>([](CRunCmd& c) {
                                        c.mCommand = "notepad.exe";
                                    }),
                                    "Run notepad.exe"},
                    test::LabelCase{"Empty", test::With<CRunCmd>(), "Run <<blank>>"},
                    test::LabelCase{"Quoted",
                                    test::With<CRunCmd>([](CRunCmd& c) { c.mCommand = "ls "; }),
                                    "Run \"ls \""}),
    test::LabelCaseName);

}  // namespace
}  // namespace tarn
