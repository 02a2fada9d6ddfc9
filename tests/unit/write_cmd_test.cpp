// Write to File: what the file holds afterwards, and the errors when the
// name is blank or the file cannot be opened or written.
#include "commands/write_cmd.h"

#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp, setenv

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "command_cases.h"
#include "runtime/script.h"
#include "stream_bytes.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::AddChild;
using test::ProbeCmd;
using test::ScriptedHost;

// Gives each test a script of its own and a temporary folder that is removed with all its contents
// afterwards.
class WriteCmdTest : public testing::Test {
  protected:
    WriteCmdTest() {
        root.mProgress.Progress = 0;
        // mkdtemp writes the final name over the X's, so it needs a buffer it may change.
        std::string pattern = (fs::temp_directory_path() / "tarn-write-XXXXXX").string();
        // A throwing constructor means that the destructor does not run, so remove_all is not
        // called with an unset dir.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir = pattern;
    }
    ~WriteCmdTest() override { fs::remove_all(dir); }

    // Adds a command below the root; commands run in the order they are added. The two numbers are
    // flags, 0 or 1.
    CWriteCmd& AddWrite(std::string file, std::string message, int32_t append, int32_t newline) {
        auto& write = AddChild<CWriteCmd>(root);
        write.mFile = std::move(file);
        write.mMessage = std::move(message);
        write.mAppend = append;
        write.mNewline = newline;
        return write;
    }

    // The file's bytes, or nothing when it does not exist.
    static std::optional<std::string> Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream bytes;
        // For an empty file this inserts nothing and sets the stream's failbit, but str() still
        // gives "". An empty file thus stays distinct from a missing one.
        bytes << in.rdbuf();
        return bytes.str();
    }

    static void Put(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    CScript script;
    // Refers into script, so script must be declared, and thereby constructed, first.
    CRootCmd& root = script.Root();
    ScriptedHost host;
    fs::path dir;
};

struct WriteCase {
    const char* name;
    const char* before;  // null: no file yet
    int32_t append;
    int32_t newline;
    const char* message;
    const char* after;
};

// A newline is CR LF here too, not the platform's LF: "old\r\n" with "more" appended becomes
// "old\r\nmore\r\n". The byte \xE9 is not valid UTF-8 on its own and must pass through unchanged.
const WriteCase kWriteCases[] = {
    {"CreateEmptiesAnExistingFile", "old text", 0, 1, "new", "new\r\n"},
    {"EmptyMessageWithoutNewlineEmptiesTheFile", "old text", 0, 0, "", ""},
    {"CreateMakesAMissingFile", nullptr, 0, 0, "", ""},
    {"AppendKeepsWhatIsThere", "old\r\n", 1, 1, "more", "old\r\nmore\r\n"},
    {"AppendCreatesAMissingFile", nullptr, 1, 1, "first", "first\r\n"},
    {"WithoutNewlineNothingIsAdded", "a", 1, 0, "b", "ab"},
    {"LineBreaksAndBytesAsTyped", nullptr, 0, 1, "caf\xE9\r\nline", "caf\xE9\r\nline\r\n"},
    {"MessageIsExpanded", nullptr, 0, 0, "<[:version]>", "<Version 1.0>"},
};

class WriteCaseTest : public WriteCmdTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(WriteCaseTest, LeavesTheFileHoldingTheMessage) {
    const WriteCase& c = GetParam();
    const fs::path file = dir / "out.log";
    if (c.before != nullptr) Put(file, c.before);
    AddWrite(file.string(), c.message, c.append, c.newline);
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    // Where the expected text is "", this also proves that the file was made, since a missing file
    // gives nullopt.
    EXPECT_EQ(Contents(file), c.after);
    EXPECT_TRUE(host.prompts.empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, WriteCaseTest, testing::ValuesIn(kWriteCases),
                         [](const testing::TestParamInfo<WriteCase>& info) {
                             return info.param.name;
                         });

TEST_F(WriteCmdTest, ACreateThenAnAppendHoldBothMessages) {
    const std::string file = (dir / "two.log").string();
    AddWrite(file, "first", 0, 1);
    AddWrite(file, "second", 1, 1);
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(Contents(file), "first\r\nsecond\r\n");
}

TEST_F(WriteCmdTest, TheTempFolderBuiltInEndsWithASeparator) {
    const char* saved = std::getenv("TMPDIR");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::optional<std::string> previous =
        saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
    setenv("TMPDIR", dir.c_str(), 1);
    // Nothing separates the built-in from the name, and dir has no trailing slash, so the file
    // lands in dir only if the expansion adds one.
    AddWrite("[:tempfolder]run.log", "logged", 0, 0);
    const RunStatus status = script.RunScript(host, false);
    // Restored before the checks, so that later tests in this process see the old value. A
    // variable that was not set is removed, not left empty.
    if (previous) {
        setenv("TMPDIR", previous->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    EXPECT_EQ(status, RUN_OK);
    EXPECT_EQ(Contents(dir / "run.log"), "logged");
}

struct FailureCase {
    const char* name;
    const char* file;  // "<dir>" stands for the test's folder
    RunStatus status;
    const char* title;
    const char* message;  // "<dir>" as above
    int error;            // whose text follows the message; 0 for none
};

// Replaces the first "<dir>" only; a text without it, such as "/dev/full", comes back unchanged.
std::string InDir(std::string text, const fs::path& dir) {
    if (const size_t at = text.find("<dir>"); at != std::string::npos) {
        text.replace(at, 5, dir.string());
    }
    return text;
}

// A name is judged blank after expansion, so "[nothing]" fails like "". The leading blank in
// NameInDisplayForm makes the path a relative one that does not exist, and makes the message quote
// the name. /dev/full can be opened but refuses the data, which gives the other message.
const FailureCase kFailures[] = {
    {"BlankFileName", "", RUN_SCRIPT_ERROR, "Script Error", "File name cannot be blank", 0},
    {"FileNameExpandsToBlank", "[nothing]", RUN_SCRIPT_ERROR, "Script Error",
     "File name cannot be blank", 0},
    {"FolderDoesNotExist", "<dir>/missing/out.log", RUN_SYSTEM_ERROR, "System Error",
     "Cannot open file <dir>/missing/out.log", ENOENT},
    {"NameInDisplayForm", " <dir>/missing/out.log", RUN_SYSTEM_ERROR, "System Error",
     "Cannot open file \" <dir>/missing/out.log\"", ENOENT},
    {"DeviceIsFull", "/dev/full", RUN_SYSTEM_ERROR, "System Error",
     "Cannot write to file /dev/full", ENOSPC},
};

class WriteFailureTest : public WriteCmdTest, public testing::WithParamInterface<FailureCase> {
  protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, for both tests of this fixture.
        if (std::string(GetParam().file) == "/dev/full" && !fs::exists("/dev/full")) {
            GTEST_SKIP() << "no /dev/full here";
        }
    }
};

TEST_P(WriteFailureTest, ReportsAndEndsUnderTerminate) {
    const FailureCase& c = GetParam();
    AddWrite(InDir(c.file, dir), "text", 0, 1);
    // A probe after the write counts its runs: 0 shows that the error ended the script, 1 that the
    // script went on.
    auto& next = AddChild<ProbeCmd>(root, "next");
    EXPECT_EQ(script.RunScript(host, false), c.status);
    // Must be fatal, as the next lines index the first prompt.
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].title, c.title);
    // For the full device the message becomes "Cannot write to file /dev/full - " and the system's
    // text for ENOSPC. Blank names have no system error and so no suffix.
    const std::string errorText = c.error != 0 ? std::string(" - ") + std::strerror(c.error) : "";
    EXPECT_EQ(host.prompts[0].message, InDir(c.message, dir) + errorText);
    EXPECT_EQ(next.Runs(), 0);
}

TEST_P(WriteFailureTest, GoesOnUnderIgnore) {
    // The cases mix script errors and system errors, so both policies are set.
    root.mError.ProgramError = POLICY_IGNORE;
    root.mError.SystemError = POLICY_IGNORE;
    AddWrite(InDir(GetParam().file, dir), "text", 0, 1);
    auto& next = AddChild<ProbeCmd>(root, "next");
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_EQ(next.Runs(), 1);
    // An ignored error leaves no trace in the outcome: the closing message is that of a run
    // without errors.
    EXPECT_EQ(host.messages.back().text, "Script completed OK");
}

INSTANTIATE_TEST_SUITE_P(Errors, WriteFailureTest, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             return info.param.name;
                         });

// ---- The record and labels that every type has.

using model_test::TextPair;
using model_test::WordPair;
using test::CommandLabelTest;
using test::CommandRecordTest;

// Fixes the field names, their order and the defaults of a new command: both texts empty, Append
// off and Newline on.
INSTANTIATE_TEST_SUITE_P(
    Write, CommandRecordTest,
    testing::Values(test::Record("Write", 0, 2,
                                 TextPair("File", "") + TextPair("Message", "") +
                                     WordPair("Append", 0) + WordPair("Newline", 1))),
    test::RecordCaseName);

// A label must show what would otherwise be invisible: an empty name appears as <<blank>>, and one
// with a leading blank is put in quotes, as in the error messages above.
INSTANTIATE_TEST_SUITE_P(
    Write, CommandLabelTest,
    testing::Values(test::LabelCase{"File", test::With<CWriteCmd>([](CWriteCmd& c) {
                                        c.mFile = "c:\\log.txt";
                                    }),
                                    "Write to file c:\\log.txt"},
                    test::LabelCase{"Empty", test::With<CWriteCmd>(), "Write to file <<blank>>"},
                    test::LabelCase{"LeadingBlank",
                                    test::With<CWriteCmd>([](CWriteCmd& c) { c.mFile = " log"; }),
                                    "Write to file \" log\""}),
    test::LabelCaseName);

}  // namespace
}  // namespace tarn
