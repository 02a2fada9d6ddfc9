// System Information: the facts of this machine, the failures of the two
// names, and codes outside the table.
#include "commands/sys_info_cmd.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <regex>
#include <string>

#include "command_cases.h"
#include "commands/assign_cmd.h"
#include "commands/command_factory.h"
#include "platform/last_error.h"
#include "platform/system_facts.h"
#include "runtime/script.h"
#include "runtime/script_io.h"
#include "scratch_folder.h"
#include "stream_bytes.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"

namespace tarn {
namespace {

using test::AddChild;
using test::ScriptedHost;

constexpr uint64_t kMebibyte = 1u << 20;

// Forwards to the real facts; the names can fail or be replaced.
class ErrorSystemFacts : public platform::SystemFacts {
  public:
    // mReal is bound before the constructor body installs this object. In the other order Facts()
    // could return this object, and each call would forward to itself.
    ErrorSystemFacts() : mReal(platform::Facts()) { platform::InstallSystemFacts(this); }
    // Uninstalls the object so that later tests do not reach it once it is gone.
    ~ErrorSystemFacts() override { platform::InstallSystemFacts(nullptr); }
    // A copy's destructor would uninstall the facts while the first object was still in use.
    ErrorSystemFacts(const ErrorSystemFacts&) = delete;
    ErrorSystemFacts& operator=(const ErrorSystemFacts&) = delete;

    // An errno value to fail with, or 0 to ask the real facts.
    int computerNameError = 0;
    int osVersionError = 0;
    // Takes precedence over `userName`, since UserName tests it first.
    bool noUser = false;
    std::optional<std::string> userName;

    uint64_t Processors() override { return mReal.Processors(); }
    uint64_t ProcessorLevel() override { return mReal.ProcessorLevel(); }
    platform::MemoryFacts Memory() override { return mReal.Memory(); }
    bool ComputerName(std::string& name) override {
        // When Passes returns false the real facts are not asked, so neither `name` nor the last
        // error is touched again.
        return Passes(computerNameError) && mReal.ComputerName(name);
    }
    bool UserName(std::string& name) override {
        // Fails without setting a last error, unlike the other two names: having no user is an
        // answer, stored as "None", and not a fault to report.
        if (noUser) return false;
        if (!userName) return mReal.UserName(name);
        name = *userName;
        return true;
    }
    bool OsVersion(std::string& version) override {
        return Passes(osVersionError) && mReal.OsVersion(version);
    }

  private:
    // True when `error` is 0; otherwise false, with that last error.
    static bool Passes(int error) {
        if (error == 0) return true;
        platform::SetLastError(error);
        return false;
    }

    platform::SystemFacts& mReal;
};

// One run of a script that sets "v" to "before", then reads a code into it.
struct InfoRun {
    InfoRun() {
        // Both settings are 1 in a default root. They are turned off because the tests count the
        // host's prompts and expect only those of the command itself.
        root.mProgress.Progress = 0;
        root.mShowOkAtEnd = 0;
    }

    // Appends two commands to the root on each call, so a test makes a new InfoRun for each code.
    // The value "before" tells a variable left alone from one that was given the empty text.
    RunStatus Read(int32_t code) {
        auto& assign = AddChild<CAssignCmd>(root);
        assign.mVariable = "v";
        assign.mValue = "before";
        auto& info = AddChild<CSysInfoCmd>(root);
        info.mInfoType = code;
        info.mVariable = "v";
        return script.RunScript(host, false);
    }

    std::string Value() const { return script.Variables().GetValue("v"); }

    // The value as a whole decimal number, failing the test otherwise.
    uint64_t Number() const {
        const std::string value = Value();
        EXPECT_TRUE(std::regex_match(value, std::regex("[0-9]+"))) << value;
        // The leading zero keeps stoull from throwing on an empty or non-numeric value, which the
        // check above has already reported: "" gives 0, and "42" is read as "042", still 42 in
        // base ten.
        return std::stoull("0" + value);
    }

    CScript script;
    // Refers into `script`, so it must be declared after it.
    CRootCmd& root = script.Root();
    ScriptedHost host;
};

// The number that `code` reads.
uint64_t Figure(int32_t code) {
    InfoRun run;
    EXPECT_EQ(run.Read(code), RUN_OK);
    return run.Number();
}

TEST(SysInfoTest, ProcessorsAtLeastOne) { EXPECT_GE(Figure(0), 1u); }

// The figure itself is not compared, since it differs between machines; Number fails the test if
// it is not all digits.
TEST(SysInfoTest, ProcessorLevelIsANumber) { Figure(2); }

struct MemoryCase {
    const char* name;
    // The two codes of one kind of memory, read in separate runs and compared.
    int32_t total;
    int32_t free;
    bool mayBeZero;  // a machine without swap
};

// Lets GoogleTest show a failing case by its name; without it the struct would be printed as raw
// bytes.
void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }

class SysInfoMemoryTest : public testing::TestWithParam<MemoryCase> {};

TEST_P(SysInfoMemoryTest, FiguresAreBytesAndFreeIsAtMostTotal) {
    const uint64_t total = Figure(GetParam().total);
    const uint64_t free = Figure(GetParam().free);
    if (!GetParam().mayBeZero) {
        EXPECT_GT(total, kMebibyte);
        EXPECT_GT(free, kMebibyte);
    }
    // Also holds for a machine without swap, where both figures are 0.
    EXPECT_LE(free, total);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SysInfoMemoryTest,
                         testing::Values(MemoryCase{"Physical", 1, 5, false},
                                         MemoryCase{"Page", 3, 6, true},
                                         MemoryCase{"Virtual", 4, 7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SysInfoTest, NamesAreNotEmpty) {
    for (const int32_t code : {8, 9, 10}) {
        InfoRun run;
        EXPECT_EQ(run.Read(code), RUN_OK);
        EXPECT_FALSE(run.Value().empty()) << code;
        // "None" is what a missing user gives, so a text that is merely not empty would not prove
        // that a name was found.
        EXPECT_NE(run.Value(), "None") << code;
    }
}

TEST(SysInfoTest, OsVersionIsNameAndMajorMinor) {
    InfoRun run;
    EXPECT_EQ(run.Read(10), RUN_OK);
    // regex_match must cover the whole value: "Linux 6.8" passes, while "Linux 6.8.0" or a bare
    // "6.8" does not.
    EXPECT_TRUE(std::regex_match(run.Value(), std::regex("[^ ]+ [0-9]+\\.[0-9]+"))) << run.Value();
}

TEST(SysInfoTest, LongUserNameIsKeptWhole) {
    ErrorSystemFacts facts;
    // 41 characters, so a name cut to a 16-byte buffer would show.
    facts.userName = "a-user-name-far-longer-than-sixteen-bytes";
    InfoRun run;
    EXPECT_EQ(run.Read(8), RUN_OK);
    EXPECT_EQ(run.Value(), "a-user-name-far-longer-than-sixteen-bytes");
}

TEST(SysInfoTest, NoUserGivesNoneWithoutAReport) {
    ErrorSystemFacts facts;
    facts.noUser = true;
    InfoRun run;
    EXPECT_EQ(run.Read(8), RUN_OK);
    EXPECT_EQ(run.Value(), "None");
    EXPECT_TRUE(run.host.prompts.empty());
}

TEST(SysInfoTest, CodesWithoutAReadingStoreTheEmptyText) {
    // The other tests read codes 0 to 10, so -1 and 11 lie just outside on either side. The run
    // still succeeds, and "before" is overwritten.
    for (const int32_t code : {-1, 11, 1000}) {
        InfoRun run;
        EXPECT_EQ(run.Read(code), RUN_OK);
        EXPECT_EQ(run.Value(), "") << code;
    }
}

struct NameFailureCase {
    const char* name;
    int32_t code;
    // Points to the member of ErrorSystemFacts to set, so one fixture can make either name fail.
    int ErrorSystemFacts::*error;
    std::string message;
};

void PrintTo(const NameFailureCase& c, std::ostream* os) { *os << c.name; }

const NameFailureCase kNameFailures[] = {
    {"ComputerName", 9, &ErrorSystemFacts::computerNameError,
     std::string("Failed to get computer name - ") + std::strerror(EFAULT)},
    {"OsVersion", 10, &ErrorSystemFacts::osVersionError,
     std::string("Failed to get OS version - ") + std::strerror(EFAULT)},
};

class SysInfoNameFailureTest : public testing::TestWithParam<NameFailureCase> {
  protected:
    // Runs before the test body, so the fault is in place when the script reads the name. The
    // parameter's own member is looked up first, and .* then applies it to `facts`.
    SysInfoNameFailureTest() { facts.*GetParam().error = EFAULT; }

    ErrorSystemFacts facts;
    InfoRun run;
};

// With the root's default policy the error ends the run after a single prompt, before anything is
// stored, so the value from the assignment survives.
TEST_P(SysInfoNameFailureTest, TerminatingLeavesTheVariableAlone) {
    EXPECT_EQ(run.Read(GetParam().code), RUN_SYSTEM_ERROR);
    ASSERT_EQ(run.host.prompts.size(), 1u);
    EXPECT_EQ(run.host.prompts[0].title, "System Error");
    EXPECT_EQ(run.host.prompts[0].message, GetParam().message);
    EXPECT_EQ(run.Value(), "before");
}

TEST_P(SysInfoNameFailureTest, IgnoringStoresTheEmptyText) {
    // The same fault now neither prompts nor stops the run, and the variable is overwritten with
    // the empty text in place of a name.
    run.root.mError.SystemError = POLICY_IGNORE;
    EXPECT_EQ(run.Read(GetParam().code), RUN_OK);
    EXPECT_TRUE(run.host.prompts.empty());
    EXPECT_EQ(run.Value(), "");
}

INSTANTIATE_TEST_SUITE_P(Names, SysInfoNameFailureTest, testing::ValuesIn(kNameFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// A loaded command with a code outside the table reads its figure and is
// labelled with the first row.
TEST(SysInfoTest, LoadedCommandWithCodeOutsideTheTable) {
    CScript script;
    auto& info = AddChild<CSysInfoCmd>(script.Root());
    // Code 7 reads free virtual memory but has no label of its own, so label and figure disagree:
    // the label speaks of the computer name, while the value must be a number of at least seven
    // digits, 1000000 or more.
    info.mInfoType = 7;
    info.mVariable = "free";
    // Set before saving, so that the loaded script, which is the one that runs, has them too.
    script.Root().mProgress.Progress = 0;
    script.Root().mShowOkAtEnd = 0;
    test::ScratchFolder folder;
    const std::string path = folder.Path() + "facts.trn";
    ASSERT_EQ(SaveScriptFile(script, path), "");
    ScriptedHost host;
    OpenResult opened = OpenScriptFile(path, CreateCommand, host);
    ASSERT_NE(opened.script, nullptr) << opened.error;
    CScript& loaded = *opened.script;
    ASSERT_NE(loaded.Root().mChild, nullptr);
    EXPECT_EQ(loaded.Root().mChild->GetLabel(), "Get Computer Name information");
    EXPECT_EQ(loaded.RunScript(host, false), RUN_OK);
    EXPECT_TRUE(
        std::regex_match(loaded.Variables().GetValue("free"), std::regex("[1-9][0-9]{6,}")));
}

// ---- The record and labels that every type has.

using model_test::TextPair;
using model_test::WordPair;
using test::CommandLabelTest;
using test::CommandRecordTest;

// The expected pairs are built by hand: a length byte of 8, "InfoType" and four zero bytes, then
// 8, "Variable" and a zero length byte, 23 bytes in all.
INSTANTIATE_TEST_SUITE_P(SysInfo, CommandRecordTest,
                         testing::Values(test::Record(
                             "Sysinfo", 0, 11, WordPair("InfoType", 0) + TextPair("Variable", ""))),
                         test::RecordCaseName);

test::MakeCommand SysInfoOf(int32_t info) {
    // `info` is captured by value because the function is called after SysInfoOf has returned.
    return test::With<CSysInfoCmd>([=](CSysInfoCmd& c) { c.mInfoType = info; });
}

// Code 4 has a reading but no label, so it takes the first row's text just as -1 does. That text
// is also the proper label of code 9.
INSTANTIATE_TEST_SUITE_P(
    SysInfo, CommandLabelTest,
    testing::Values(test::LabelCase{"Defaults", SysInfoOf(0), "Get No of Processors information"},
                    test::LabelCase{"ComputerName", SysInfoOf(9), "Get Computer Name information"},
                    test::LabelCase{"UserName", SysInfoOf(8), "Get User Name information"},
                    test::LabelCase{"CodeNotInTableTakesFirstRow", SysInfoOf(4),
                                    "Get Computer Name information"},
                    test::LabelCase{"NegativeCode", SysInfoOf(-1),
                                    "Get Computer Name information"}),
    test::LabelCaseName);

}  // namespace
}  // namespace tarn
