// A real run records each change a command made, with the text a dry run
// gives for it, its position and its label; a command that fails after it
// changed something records the change as not complete, and one that
// fails before changes nothing on record.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "error_processes.h"
#include "platform/file_system_wrapper.h"
#include "platform/last_error.h"
#include "registry_fixture.h"
#include "runtime/script.h"
#include "support/case_name.h"
#include "support/command_builders.h"
#include "support/scripted_host.h"
#include "support/watched_files.h"
#include "temp_tree.h"

namespace tarn {
namespace {

using test::Build;
using test::FileAction;
using test::kCurrentUser;
using test::Registry;
using test::Start;
using test::Write;
using C = CFileActionCmd;
using R = CRegAccessCmd;
using Change = test::ScriptedHost::Change;

struct ChangeCase {
    std::string name;
    Build build;
};

const std::vector<ChangeCase> kChanges{
    {"copy file", FileAction(0, C::ACTION_COPY, "old.txt", "copy.txt")},
    {"append file", FileAction(0, C::ACTION_APPEND, "old.txt", "sub/inner.txt")},
    {"move file", FileAction(0, C::ACTION_MOVE, "old.txt", "moved.txt")},
    {"delete file", FileAction(0, C::ACTION_DELETE, "old.txt")},
    {"touch file", FileAction(0, C::ACTION_TOUCH, "touched.txt")},
    {"set attributes", FileAction(0, C::ACTION_SET_ATTRIBUTES, "old.txt")},
    {"copy folder", FileAction(1, C::ACTION_COPY, "sub", "copied")},
    {"create folder", FileAction(1, C::ACTION_CREATE, "made")},
    {"delete empty folder", FileAction(1, C::ACTION_DELETE, "empty")},
    {"write", Write("old.txt")},
    {"create key", Registry(0, R::ACTION_CREATE, "Software\\Tarn\\New")},
    {"delete value", Registry(1, R::ACTION_DELETE, "Software\\Tarn")},
    {"set value", Registry(1, R::ACTION_SET, "Software\\Tarn")},
    {"run", Start<CRunCmd>("true")},
    {"run without waiting", Start<CRunCmd>("true", "rc", 0)},
    {"execute", Start<CExecuteCmd>("true", "")},
};

class ChangeRecordsTest : public test::RegistryFixture {
  protected:
    void SetUp() override {
        files.Put("old.txt", "old\n");
        files.Put("sub/inner.txt", "inner\n");
        std::filesystem::create_directory(files.Path("empty"));
        PutValue(kCurrentUser, "Software\\Tarn", "name", platform::REG_SZ, std::string("old\0", 4));
    }

    std::unique_ptr<CScript> Script(const Build& build) {
        return test::QuietScript(build, files.Root());
    }

    test::TempTree files;
};

class EveryChange : public ChangeRecordsTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(EveryChange, IsRecordedWithTheDryRunsText) {
    const std::unique_ptr<CScript> script = Script(GetParam().build);
    test::ScriptedHost dry;
    script->SetDryRun(true);
    ASSERT_EQ(script->RunScript(dry, false), RUN_OK);
    ASSERT_EQ(dry.woulds.size(), 1u);
    EXPECT_TRUE(dry.changes.empty());
    EXPECT_EQ(script->Changes(), 0u);

    test::ScriptedHost real;
    script->SetDryRun(false);
    ASSERT_EQ(script->RunScript(real, false), RUN_OK);
    EXPECT_TRUE(real.reports.empty()) << real.reports[0].message;
    const std::string label = script->ExpandText(script->Root().mChild->GetLabel());
    EXPECT_EQ(real.changes, (std::vector<Change>{{1, dry.woulds[0], label, true}}));
    EXPECT_EQ(script->Changes(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryChange, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<ChangeCase>& info) {
                             return test::CaseName(info.param.name);
                         });

// What fails before it acts, and what changes only the run itself, leaves
// no change.
TEST_F(ChangeRecordsTest, NothingChangedIsNoChange) {
    for (const Build& build :
         {FileAction(0, C::ACTION_DELETE, "missing.txt"),
          FileAction(1, C::ACTION_COPY, "sub", "missing/copy"),
          FileAction(1, C::ACTION_SET_CURRENT_FOLDER, "sub"),
          Registry(1, R::ACTION_SET, "Software\\Missing"), Write("missing/out.txt")}) {
        const std::filesystem::path before = std::filesystem::current_path();
        const std::unique_ptr<CScript> script = Script(build);
        test::ScriptedHost host;
        script->RunScript(host, false);
        std::filesystem::current_path(before);
        EXPECT_TRUE(host.changes.empty()) << host.changes[0].action;
        EXPECT_EQ(script->Changes(), 0u);
    }
}

// A key that is there and a value that holds the same type and data stay
// as they were: a second run of such a script, or its dry run, changes
// nothing on record.
TEST_F(ChangeRecordsTest, WhatIsThereAlreadyIsNoChange) {
    PutValue(kCurrentUser, "Software\\Tarn", "name", platform::REG_SZ, std::string("42\0", 3));
    for (const bool dryRun : {true, false}) {
        for (const Build& build : {Registry(0, R::ACTION_CREATE, "Software\\Tarn"),
                                   Registry(1, R::ACTION_SET, "Software\\Tarn")}) {
            const std::unique_ptr<CScript> script = Script(build);
            script->SetDryRun(dryRun);
            test::ScriptedHost host;
            ASSERT_EQ(script->RunScript(host, false), RUN_OK);
            EXPECT_TRUE(host.changes.empty()) << host.changes[0].action;
            EXPECT_TRUE(host.woulds.empty()) << host.woulds[0];
        }
    }
    // The same number as text is another value.
    const std::unique_ptr<CScript> script = Script(Registry(1, R::ACTION_SET, "Software\\Tarn"));
    PutValue(kCurrentUser, "Software\\Tarn", "name", platform::REG_DWORD,
             std::string("\x2a\0\0\0", 4));
    test::ScriptedHost host;
    ASSERT_EQ(script->RunScript(host, false), RUN_OK);
    EXPECT_EQ(host.changes.size(), 1u);
}

// A copy that makes its target, then fails (a folder copied in part).
class HalfCopy : public platform::FileSystemWrapper {
  public:
    HalfCopy() : FileSystemWrapper(platform::Files()) {}
    bool makesTarget = true;
    bool Copy(const std::string&, const std::string& to) override {
        if (makesTarget) Target().CreateFolder(to);
        platform::SetLastError(EIO);
        return false;
    }
};

TEST_F(ChangeRecordsTest, CopyThatStopsHalfWayIsNotComplete) {
    HalfCopy copy;
    test::FilesInstalled installed(copy);
    for (const bool makesTarget : {true, false}) {
        copy.makesTarget = makesTarget;
        const std::unique_ptr<CScript> script =
            Script(FileAction(1, C::ACTION_COPY, "sub", makesTarget ? "half" : "none"));
        test::ScriptedHost host;
        script->RunScript(host, false);
        ASSERT_EQ(host.reports.size(), 1u);
        // The report names the copy's error, not the look at its target.
        EXPECT_EQ(host.reports[0].message,
                  "Failed to copy folder " + files.Path("sub") + " - Input/output error");
        if (makesTarget) {
            const std::string paths = files.Path("sub") + " to " + files.Path("half");
            EXPECT_EQ(host.changes,
                      (std::vector<Change>{{1, "Copy folder " + paths, "Copy " + paths, false}}));
        } else {
            EXPECT_TRUE(host.changes.empty());
        }
    }
}

TEST_F(ChangeRecordsTest, FailedWritesAfterOpeningAreNotComplete) {
    test::WatchedFiles watched;
    watched.failWriteNumber = 1;
    test::FilesInstalled installed(watched);
    const std::unique_ptr<CScript> script = Script(Write("old.txt"));
    test::ScriptedHost host;
    script->RunScript(host, false);
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_EQ(host.changes[0].action, "Write 5 bytes to file " + files.Path("old.txt"));
    EXPECT_FALSE(host.changes[0].complete);

    watched.writes.clear();
    const std::unique_ptr<CScript> append =
        Script(FileAction(0, C::ACTION_APPEND, "sub/inner.txt", "appended.txt"));
    test::ScriptedHost appended;
    append->RunScript(appended, false);
    ASSERT_EQ(appended.changes.size(), 1u);
    EXPECT_FALSE(appended.changes[0].complete);
}

TEST_F(ChangeRecordsTest, ProgramWhoseEndIsNotKnownIsNotComplete) {
    test::ErrorProcesses programs;
    programs.waitError = ECHILD;
    const std::unique_ptr<CScript> script = Script(Start<CRunCmd>("true"));
    test::ScriptedHost host;
    script->RunScript(host, false);
    EXPECT_EQ(host.changes, (std::vector<Change>{{1, "Run true", "Run true", false}}));

    programs.waitError = 0;
    programs.startError = ENOENT;
    test::ScriptedHost notStarted;
    script->RunScript(notStarted, false);
    EXPECT_TRUE(notStarted.changes.empty());
}

// A dry run names each program whose exit code it took as 0 once, by its
// position, in the summary; one without a variable, or not waited for,
// gives no code to assume.
TEST_F(ChangeRecordsTest, DryRunNamesTheExitCodesItAssumed) {
    const std::unique_ptr<CScript> script = Script([](CRootCmd& root, const std::string& dir) {
        Start<CRunCmd>("true")(root, dir);
        Start<CRunCmd>("true", "")(root, dir);
        Start<CExecuteCmd>("true", "rc", 0)(root, dir);
        Start<CExecuteCmd>("true", "code")(root, dir);
    });
    script->Root().mShowOkAtEnd = 1;
    script->SetDryRun(true);
    test::ScriptedHost host;
    ASSERT_EQ(script->RunScript(host, false), RUN_OK);
    EXPECT_EQ(script->AssumedExitCodes(), (std::vector<size_t>{1, 4}));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "Script completed OK (dry run: nothing was changed)\n"
              "assumed exit code 0: 1 Run true\n"
              "assumed exit code 0: 4 Execute command script");

    // Each run starts its own list, and a real run assumes nothing.
    script->SetDryRun(false);
    test::ScriptedHost real;
    script->RunScript(real, false);
    EXPECT_TRUE(script->AssumedExitCodes().empty());
    EXPECT_EQ(real.messages[0].text, "Script completed OK");
}

}  // namespace
}  // namespace tarn
