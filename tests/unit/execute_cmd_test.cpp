// Execute: the temporary script file, its exit code, and the failures.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "command_cases.h"
#include "commands/program_cmd.h"
#include "error_processes.h"
#include "platform/temp_files.h"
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

// Forwards to the real temporary files; the interpreter lookup can fail.
class ErrorTempFiles : public platform::TempFiles {
  public:
    // Fetches the real implementation before installing itself, so that forwarded calls cannot
    // come back to this wrapper.
    ErrorTempFiles() : mReal(platform::TemporaryFiles()) { platform::InstallTempFiles(this); }
    ~ErrorTempFiles() override { platform::InstallTempFiles(nullptr); }
    ErrorTempFiles(const ErrorTempFiles&) = delete;
    ErrorTempFiles& operator=(const ErrorTempFiles&) = delete;

    // An errno value that FindInterpreter fails with; 0 passes the call on to the real lookup.
    int interpreterError = 0;

    platform::ScriptFileResult WriteScriptFile(std::string_view text, std::string& path) override {
        return mReal.WriteScriptFile(text, path);
    }
    bool FindInterpreter(std::string& interpreter) override {
        if (interpreterError == 0) return mReal.FindInterpreter(interpreter);
        // Callers read the cause from the last error, so it has to be set before false is
        // returned.
        platform::SetLastError(interpreterError);
        return false;
    }
    bool Remove(const std::string& path) override { return mReal.Remove(path); }

  private:
    platform::TempFiles& mReal;
};

// Returns the bytes unchanged. A file that cannot be opened reads as an empty string, so a missing
// file shows up as a failed comparison.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Used with regex_match, which must cover the whole name. Files that the scripts create
// themselves, such as copy or mode, therefore do not count as script files.
const std::regex kScriptFileName("TRN[A-Za-z0-9]{6}\\.sh");

// Runs each test with TMPDIR set to a folder of its own. Public, so that
// the failure table can arrange its faults.
class ExecuteCmdTest : public testing::Test {
  public:
    // The members are already constructed when this body runs, so the scratch folder exists before
    // TMPDIR names it.
    ExecuteCmdTest() {
        root.mProgress.Progress = 0;
        root.mShowOkAtEnd = 0;
        if (const char* tmpdir = getenv("TMPDIR")) mOldTmpdir = tmpdir;
        setenv("TMPDIR", temp.Path().c_str(), 1);
    }
    ~ExecuteCmdTest() override {
        // Only a test that called LimitFileSize has a saved limit. Otherwise mFileSizeLimit is all
        // zeros, and applying it would forbid this process to write any file data.
        if (mFileSizeLimited) {
            setrlimit(RLIMIT_FSIZE, &mFileSizeLimit);
            signal(SIGXFSZ, SIG_DFL);
        }
        if (mOldTmpdir.empty()) {
            unsetenv("TMPDIR");
        } else {
            setenv("TMPDIR", mOldTmpdir.c_str(), 1);
        }
    }

    // The scratch path ends in a slash, so the name can be appended directly. Nothing creates that
    // folder, which makes opening a file in it fail with ENOENT.
    void MissingTempFolder() { setenv("TMPDIR", (temp.Path() + "missing").c_str(), 1); }
    // Files can grow to 16 bytes; a longer write fails with EFBIG.
    void LimitFileSize() {
        getrlimit(RLIMIT_FSIZE, &mFileSizeLimit);
        mFileSizeLimited = true;
        // By default SIGXFSZ ends the process. Ignored, it leaves the write to fail with EFBIG,
        // which is the error the test wants to see.
        signal(SIGXFSZ, SIG_IGN);
        // Copies the old limit and lowers the soft value only; the hard one stays, so the
        // destructor may raise the soft value again without privileges.
        rlimit small = mFileSizeLimit;
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
    }

    // Appends an Execute command that stores its exit code in the variable Code reads. The
    // reference stays useful for further changes before the run.
    CExecuteCmd& AddExecute(std::string text, int32_t wait = 1) {
        auto& execute = AddChild<CExecuteCmd>(root);
        execute.mCommand = std::move(text);
        execute.mVariable = "code";
        execute.mWait = wait;
        return execute;
    }

    // The fallback tells a variable that was never set from one that holds "0".
    std::string Code() const { return script.Variables().GetValue("code", "<none>"); }

    // The paths of the script files in the temporary folder.
    std::vector<std::string> ScriptFiles() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
            if (std::regex_match(entry.path().filename().string(), kScriptFileName)) {
                files.push_back(entry.path().string());
            }
        }
        return files;
    }

    // Members are destroyed in reverse order, so the folder outlives the script and both wrappers,
    // which may still use files in it. The reference root is bound from script and must stay
    // declared after it.
    test::ScratchFolder temp;
    test::ErrorProcesses processes;
    ErrorTempFiles temporaries;
    CScript script;
    CRootCmd& root = script.Root();
    ScriptedHost host;

  private:
    std::string mOldTmpdir;
    rlimit mFileSizeLimit{};
    bool mFileSizeLimited = false;
};

struct ExitCase {
    const char* name;
    std::string text;
    std::string code;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

// A shell's exit code is that of its last command, so "false" followed by "true" gives 0. Death by
// a signal is reported as 128 plus its number: 128 + 9 for KILL is 137. The last row depends on
// the version that the test sets to "2".
const ExitCase kExitCases[] = {
    {"Exit", "exit 5", "5"},
    {"LastCommandOfSeveralLines", "false\ntrue", "0"},
    {"FailingLastCommand", "true\nfalse", "1"},
    {"KilledBySignal", "kill -KILL $$", "137"},
    {"VariablesExpandedFirst", "exit [:version]", "2"},
};

class ExecuteExitCodeTest : public ExecuteCmdTest, public testing::WithParamInterface<ExitCase> {};

// Runs each script with waiting on, so the exit code is known and the file can be gone by the time
// the run returns.
TEST_P(ExecuteExitCodeTest, StoresTheExitCodeAndRemovesTheFile) {
    root.mVersion.Version = "2";
    AddExecute(GetParam().text);
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_EQ(Code(), GetParam().code);
    EXPECT_EQ(processes.starts.size(), 1u);
    EXPECT_TRUE(ScriptFiles().empty()) << "removed after a waited run";
}

INSTANTIATE_TEST_SUITE_P(Scripts, ExecuteExitCodeTest, testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExecuteCmdTest, ShellRunsAPrivateFileHoldingExactlyTheExpandedText) {
    // The script inspects its own file through $0 while it runs, because after a waited run the
    // file no longer exists. The text has no final line break, so that an added one would show in
    // the copy.
    const std::string text =
        "cp \"$0\" [:tempfolder]copy\n"
        "stat -c %a \"$0\" > [:tempfolder]mode\n"
        "printf %s \"$0\" > [:tempfolder]name";
    AddExecute(text);
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(Code(), "0");

    std::string expanded = text;
    // Does by hand the expansion that the command applies to the text. The loop ends because the
    // inserted path does not contain the marker again.
    for (size_t at; (at = expanded.find("[:tempfolder]")) != std::string::npos;) {
        expanded.replace(at, std::strlen("[:tempfolder]"), temp.Path());
    }
    EXPECT_EQ(ReadFile(temp.Path() + "copy"), expanded) << "no line break or command added";
    EXPECT_EQ(ReadFile(temp.Path() + "mode"), "600\n");
    const std::string path = ReadFile(temp.Path() + "name");
    // The scratch path ends in a slash, so its parent_path just drops the slash: "/a/b/" becomes
    // "/a/b", which is also the parent of "/a/b/file".
    EXPECT_EQ(std::filesystem::path(path).parent_path(),
              std::filesystem::path(temp.Path()).parent_path());
    EXPECT_TRUE(std::regex_match(std::filesystem::path(path).filename().string(), kScriptFileName))
        << path;
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0], (std::vector<std::string>{"/bin/sh", path}));
}

// The shell may not have opened the file yet when an unwaited run returns, so the file must stay.
// The code is 0 because the script's 4 is not waited for.
TEST_F(ExecuteCmdTest, WaitOffKeepsTheFileForTheShell) {
    AddExecute("exit 4", 0);
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(Code(), "0");
    const std::vector<std::string> files = ScriptFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(ReadFile(files[0]), "exit 4");
    struct stat info {};
    ASSERT_EQ(lstat(files[0].c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // The mask drops the file type but keeps the set-user-ID, set-group-ID and sticky bits, so
    // none of those may be set either.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// An unknown variable expands to nothing, which leaves an empty text: no file is written and no
// shell is started, yet the exit code becomes 0.
TEST_F(ExecuteCmdTest, EmptyScriptRunsNothing) {
    AddExecute("[unset]");
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_EQ(Code(), "0");
    EXPECT_TRUE(processes.starts.empty());
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

struct FailureCase {
    const char* name;
    void (*arrange)(ExecuteCmdTest& test);
    std::string message;
    // ErrorProcesses records a start before it fails it, so a failed start counts as 1, while
    // faults that come earlier give 0.
    size_t starts;  // attempted
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

std::string WithError(const std::string& message, int code) {
    return message + " - " + std::strerror(code);
}

class ExecuteFailureTest : public ExecuteCmdTest,
                           public testing::WithParamInterface<FailureCase> {};

// Longer than the 16 bytes that LimitFileSize allows.
const std::string kScript = "exit 3 # and a comment";

// The rows follow the steps of a run: open the file, write it, find the interpreter, start, wait.
// kScript has 22 characters and so exceeds the limit of 16. It must be defined above, since the
// last row reads it while this table is initialised.
const FailureCase kFailures[] = {
    {"MissingTempFolder", [](ExecuteCmdTest& t) { t.MissingTempFolder(); },
     WithError("Couldn't open temporary file", ENOENT), 0},
    {"WriteFails", [](ExecuteCmdTest& t) { t.LimitFileSize(); },
     WithError("Couldn't generate temporary file", EFBIG), 0},
    {"NoInterpreter", [](ExecuteCmdTest& t) { t.temporaries.interpreterError = ENOENT; },
     WithError("Couldn't find command interpreter", ENOENT), 0},
    {"StartFails", [](ExecuteCmdTest& t) { t.processes.startError = EAGAIN; },
     WithError("Failed to execute command script", EAGAIN), 1},
    {"WaitFails", [](ExecuteCmdTest& t) { t.processes.waitError = ECHILD; },
     WithError("Failed to get exit code for " + kScript, ECHILD), 1},
};

// With the default policy each fault gives one prompt and a system error. The file must be gone at
// whichever step the run failed, including after a write that stopped partway.
TEST_P(ExecuteFailureTest, IsASystemErrorAndLeavesNoFile) {
    GetParam().arrange(*this);
    AddExecute(kScript);
    EXPECT_EQ(script.RunScript(host, false), RUN_SYSTEM_ERROR);
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].title, "System Error");
    EXPECT_EQ(host.prompts[0].message, GetParam().message);
    EXPECT_EQ(Code(), "0");
    EXPECT_EQ(processes.starts.size(), GetParam().starts);
    EXPECT_TRUE(ScriptFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, ExecuteFailureTest, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The shell is all that a dry run can look for: the script file would be
// made only to be run.
TEST_F(ExecuteCmdTest, DryRunWithoutAShellFailsAsARealRunDoes) {
    temporaries.interpreterError = ENOENT;
    AddExecute(kScript);
    script.SetDryRun(true);
    EXPECT_EQ(script.RunScript(host, false), RUN_SYSTEM_ERROR);
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].message, WithError("Couldn't find command interpreter", ENOENT));
    EXPECT_TRUE(host.woulds.empty());
    EXPECT_TRUE(processes.starts.empty());
    EXPECT_TRUE(ScriptFiles().empty());
}

// The same fault as in the first row above, but with the ignore policy: no prompt appears, the run
// succeeds and the command after it still runs.
TEST_F(ExecuteCmdTest, IgnoredFailureGoesOn) {
    root.mError.SystemError = POLICY_IGNORE;
    MissingTempFolder();
    AddExecute("exit 3");
    const auto& next = AddChild<ProbeCmd>(root, "next");
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_TRUE(processes.starts.empty());
    EXPECT_EQ(next.Runs(), 1);
}

// ---- The record and labels that every type has.

using model_test::TextPair;
using model_test::WordPair;
using test::CommandLabelTest;
using test::CommandRecordTest;

INSTANTIATE_TEST_SUITE_P(Execute, CommandRecordTest,
                         testing::Values(test::Record("Execute", 0, 16,
                                                      TextPair("Command", "") +
                                                          TextPair("Variable", "") +
                                                          WordPair("Wait", 1))),
                         test::RecordCaseName);

INSTANTIATE_TEST_SUITE_P(Execute, CommandLabelTest,
                         testing::Values(test::LabelCase{
                             "Script",
                             test::With<CExecuteCmd>([](CExecuteCmd& c) { c.mCommand = "echo"; }),
                             "Execute command script"}),
                         test::LabelCaseName);

}  // namespace
}  // namespace tarn
