// Registry Access run in scripts: each action, the value data it writes and
// reads, the length limit, and every failure with its message and result.
#include "commands/reg_access_cmd.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "command_cases.h"
#include "commands/assign_cmd.h"
#include "platform/last_error.h"
#include "registry_fixture.h"
#include "runtime/script.h"
#include "stream_bytes.h"
#include "support/case_name.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using platform::ErrorText;
using platform::RegValue;
using test::AddChild;
using test::ProbeCmd;
using test::RegistryFixture;
using test::ScriptedHost;
using Names = std::vector<std::string>;

// These numbers go into mRoot and into the fixture's helpers alike. The label cases below show 1
// as HKEY_CURRENT_USER and 2 as HKEY_LOCAL_MACHINE.
constexpr int32_t kUser = 1;
constexpr int32_t kMachine = 2;
// Built by count, because a string made from the literal "\0" would be empty. Adding it to a text
// gives the stored data its closing NUL byte.
const std::string kNul(1, '\0');

// Each test puts the store in its starting state, appends commands to root in the order they are
// to run, calls Run, and then looks at the store, the variables and the host's prompts.
class RegAccessTest : public RegistryFixture {
  protected:
    // The tests compare host.prompts exactly, so the progress display and the closing OK are
    // turned off and an expected error is the one prompt left.
    RegAccessTest() {
        root.mProgress.Progress = 0;
        root.mShowOkAtEnd = 0;
    }

    // Appends the command to the script and hands back a reference to it, so that a test can still
    // change a field before Run, as with .mRoot = kMachine. Without that the command works on
    // kUser.
    CRegAccessCmd& Add(int32_t mode, int32_t action, std::string item, std::string valueName = {}) {
        auto& cmd = AddChild<CRegAccessCmd>(root);
        cmd.mMode = mode;
        cmd.mAction = action;
        cmd.mRoot = kUser;
        cmd.mItem = std::move(item);
        cmd.mValueName = std::move(valueName);
        return cmd;
    }
    CRegAccessCmd& AddSet(std::string item, std::string name, std::string value, int32_t type) {
        auto& cmd = Add(1, CRegAccessCmd::ACTION_SET, std::move(item), std::move(name));
        cmd.mValue = std::move(value);
        cmd.mType = type;
        return cmd;
    }
    // The variable names are fixed: the value's text goes to "value" and its type's text to
    // "type", which the tests read back through Variable.
    CRegAccessCmd& AddGet(std::string item, std::string name) {
        auto& cmd = Add(1, CRegAccessCmd::ACTION_GET, std::move(item), std::move(name));
        cmd.mValueVar = "value";
        cmd.mTypeVar = "type";
        return cmd;
    }
    // The variable gets its value only when the script reaches this command, so it has to be added
    // before the command whose text refers to it.
    void AddAssign(std::string variable, std::string value) {
        auto& assign = AddChild<CAssignCmd>(root);
        assign.mVariable = std::move(variable);
        assign.mValue = std::move(value);
    }

    RunStatus Run() { return script.RunScript(host, false); }
    std::string Variable(std::string_view name) const { return script.Variables().GetValue(name); }

    // Must stay declared before root, which is bound to a part of it: members are initialised in
    // the order of their declaration.
    CScript script;
    CRootCmd& root = script.Root();
    ScriptedHost host;
};

// The second create names the existing key in lower case. Key names match without regard to case,
// so the root still lists the single key "Software", and its value "kept" survives both commands.
TEST_F(RegAccessTest, CreateKeyMakesEveryLevelAndLeavesAnExistingKeyAsItIs) {
    PutValue(kUser, "Software", "kept", platform::REG_SZ, "x" + kNul);
    Add(0, CRegAccessCmd::ACTION_CREATE, "Software\\Tarn\\Deep");
    Add(0, CRegAccessCmd::ACTION_CREATE, "software");
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_TRUE(KeyExists(kUser, "Software\\Tarn\\Deep"));
    EXPECT_EQ(Subkeys(kUser, ""), Names{"Software"});
    EXPECT_EQ(ValueNames(kUser, "Software"), Names{"kept"});
}

TEST_F(RegAccessTest, CreateOnAnotherRootUsesThatRoot) {
    Add(0, CRegAccessCmd::ACTION_CREATE, "Shared").mRoot = kMachine;
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_TRUE(KeyExists(kMachine, "Shared"));
    EXPECT_FALSE(KeyExists(kUser, "Shared"));
}

// Mode 0 deletes the key; modes 1 and 7 both delete a value, so every mode but 0 is expected to
// act on values. Asking for "A" removes "a", as value names ignore case too, and "b" stays to show
// that nothing unnamed is touched.
TEST_F(RegAccessTest, DeleteRemovesTheKeyOnTheKeysTabAndTheValueOnAnyOther) {
    MakeKey(kUser, "Gone");
    PutValue(kUser, "Stay", "a", platform::REG_SZ, kNul);
    PutValue(kUser, "Stay", "b", platform::REG_SZ, kNul);
    PutValue(kUser, "Stay", "c", platform::REG_SZ, kNul);
    Add(0, CRegAccessCmd::ACTION_DELETE, "Gone");
    Add(1, CRegAccessCmd::ACTION_DELETE, "Stay", "A");
    Add(7, CRegAccessCmd::ACTION_DELETE, "Stay", "c");
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_FALSE(KeyExists(kUser, "Gone"));
    EXPECT_EQ(ValueNames(kUser, "Stay"), Names{"b"});
}

// With v set to "Sub", the item Key\[v] leads to Key\Sub and the data "is [v]" becomes "is Sub",
// while the value name is stored literally as "[v]". An empty name is valid and stands for the
// key's default value, listed as "".
TEST_F(RegAccessTest, SetTextStoresItWithItsNulAndExpandsAllButTheName) {
    MakeKey(kUser, "Key\\Sub");
    AddAssign("v", "Sub");
    AddSet("Key\\[v]", "[v]", "is [v]", CRegAccessCmd::TYPE_TEXT);
    AddSet("Key\\Sub", "", "default", CRegAccessCmd::TYPE_TEXT);
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(ValueNames(kUser, "Key\\Sub"), (Names{"[v]", ""}));
    const auto value = ValueOf(kUser, "Key\\Sub", "[v]");
    EXPECT_EQ(value->type, platform::REG_SZ);
    EXPECT_EQ(value->data, "is Sub" + kNul);
    EXPECT_EQ(ValueOf(kUser, "Key\\Sub", "")->data, "default" + kNul);
}

// The data holds NUL bytes, so it can't be read as a C string; the test takes exactly 4 bytes from
// the pointer, and each row must supply that many.
struct NumberCase {
    const char* text;
    int32_t type;
    const char* data;  // 4 bytes, least significant first
};

class SetNumberTest : public RegAccessTest, public testing::WithParamInterface<NumberCase> {};

TEST_P(SetNumberTest, ReadsTheTextAsPercentD) {
    MakeKey(kUser, "K");
    AddSet("K", "n", GetParam().text, GetParam().type);
    EXPECT_EQ(Run(), RUN_OK);
    const auto value = ValueOf(kUser, "K", "n");
    EXPECT_EQ(value->type, platform::REG_DWORD);
    EXPECT_EQ(value->data, std::string(GetParam().data, 4));
}

// Leading blanks are skipped and reading stops at the first character that is no digit: " 42abc"
// gives 42, or 2a 00 00 00. A text without a number gives 0. -7 is stored as fffffff9, and
// 2147483648, too big for a signed 32-bit number, keeps its bits as 80000000. The last row shows
// that type 5 writes a number just as type 1 does.
INSTANTIATE_TEST_SUITE_P(
    Texts, SetNumberTest,
    testing::Values(NumberCase{" 42abc", 1, "\x2a\0\0\0"}, NumberCase{"-7", 1, "\xf9\xff\xff\xff"},
                    NumberCase{"+258", 1, "\x02\x01\0\0"}, NumberCase{"abc", 1, "\0\0\0\0"},
                    NumberCase{"", 1, "\0\0\0\0"}, NumberCase{"4294967295", 1, "\xff\xff\xff\xff"},
                    NumberCase{"2147483648", 1, "\0\0\0\x80"}, NumberCase{"9", 5, "\x09\0\0\0"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a case name, and these texts
        // contain blanks and signs, so the name is passed through CaseName.
        return test::CaseName("text " + std::string(info.param.text) + " type " +
                              std::to_string(info.param.type));
    });

// The data is a std::string, not a pointer, because rows differ in length and some have NUL bytes
// inside. Literals with such bytes need an explicit length or a kNul added.
struct GetCase {
    const char* name;
    uint32_t type;
    std::string data;
    std::string value;
    const char* typeText;
};

class GetValueTest : public RegAccessTest, public testing::WithParamInterface<GetCase> {};

// The value is stored as "v" and asked for as "V", so every row also checks that the lookup
// ignores case.
TEST_P(GetValueTest, GivesTheValueTextAndTypeText) {
    PutValue(kUser, "K", "v", GetParam().type, GetParam().data);
    AddGet("K", "V");
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_EQ(Variable("value"), GetParam().value);
    EXPECT_EQ(Variable("type"), GetParam().typeText);
}

// A DWORD is read as signed, so four ff bytes give -1, and one of a single byte 05 gives 5, the
// absent bytes counting as 0. A string ends at its first NUL or at the end of its data: "ab\0cd\0"
// gives "ab". The row of 259 characters and a NUL is 260 bytes, the largest that fits; 261 bytes
// fail in kFailureCases. Other types, REG_EXPAND_SZ among them, are no error but give an empty
// value and "Unknown".
INSTANTIATE_TEST_SUITE_P(
    Types, GetValueTest,
    testing::Values(
        GetCase{"DwordAllOnesIsMinusOne", platform::REG_DWORD, "\xff\xff\xff\xff", "-1", "Integer"},
        GetCase{"Dword", platform::REG_DWORD, std::string("\x2a\0\0\0", 4), "42", "Integer"},
        GetCase{"ShortDword", platform::REG_DWORD, "\x05", "5", "Integer"},
        GetCase{"String", platform::REG_SZ, "hello" + kNul, "hello", "String"},
        GetCase{"StringUpToItsFirstNul", platform::REG_SZ, std::string("ab\0cd\0", 6), "ab",
                "String"},
        GetCase{"StringWithoutNul", platform::REG_SZ, "raw", "raw", "String"},
        GetCase{"StringFillingTheBuffer", platform::REG_SZ, std::string(259, 's') + kNul,
                std::string(259, 's'), "String"},
        GetCase{"ExpandString", platform::REG_EXPAND_SZ, "%HOME%" + kNul, "", "Unknown"},
        GetCase{"Binary", platform::REG_BINARY, "\x01\x02", "", "Unknown"},
        GetCase{"MultiString", platform::REG_MULTI_SZ, "a" + kNul + "b" + kNul + kNul, "",
                "Unknown"},
        GetCase{"OtherNumber", 11, "12345678", "", "Unknown"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty variable name means that the result is not wanted. The variable count is checked, so a
// variable stored under the name "" would be noticed as well.
TEST_F(RegAccessTest, GetWithoutVariableNamesStoresNothing) {
    PutValue(kUser, "K", "v", platform::REG_SZ, "x" + kNul);
    auto& get = AddGet("K", "v");
    get.mValueVar.clear();
    get.mTypeVar.clear();
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(script.Variables().Size(), 0u);
}

// A failed query leaves the variables as they were.
TEST_F(RegAccessTest, AFailedGetThatIsIgnoredKeepsTheVariables) {
    root.mError.SystemError = POLICY_IGNORE;
    MakeKey(kUser, "K");
    AddAssign("value", "old");
    AddGet("K", "missing");
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(Variable("value"), "old");
    // Find is used here because it tells a variable that was never set from one that was set to an
    // empty text.
    EXPECT_EQ(script.Variables().Find("type"), nullptr);
}

// The limit applies to the expanded path: "[long]" is only 6 characters but becomes 261. The first
// command has already created its key by then, and the refusal is a script error, not a system
// error, which ends the run before the next command.
TEST_F(RegAccessTest, APathOf260CharactersIsTakenAnd261Refused) {
    const std::string name260(260, 'k');
    AddAssign("long", name260 + "x");
    Add(0, CRegAccessCmd::ACTION_CREATE, name260);
    Add(0, CRegAccessCmd::ACTION_CREATE, "[long]");
    auto& after = AddChild<ProbeCmd>(root, "after");
    EXPECT_EQ(Run(), RUN_SCRIPT_ERROR);
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].title, "Script Error");
    EXPECT_EQ(host.prompts[0].message, "Item name is too long");
    EXPECT_EQ(after.Runs(), 0);
    EXPECT_EQ(Subkeys(kUser, ""), Names{name260});
}

TEST_F(RegAccessTest, ATooLongPathThatIsIgnoredGoesOn) {
    root.mError.ProgramError = POLICY_IGNORE;
    Add(0, CRegAccessCmd::ACTION_CREATE, std::string(261, 'k'));
    auto& after = AddChild<ProbeCmd>(root, "after");
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(after.Runs(), 1);
    EXPECT_FALSE(fs::exists(dir / "user.db")) << "no registry call was made";
}

// The actions run from 0 to 3, so -1 and 4 are the nearest values outside. The item names a key
// that does not exist, so a delete, set or get carried out by mistake would prompt, and a create
// would leave user.db behind.
TEST_F(RegAccessTest, AnActionOutsideTheTableDoesNothing) {
    for (const int32_t action : {-1, 4, 99}) Add(0, action, "Missing\\Key");
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_FALSE(fs::exists(dir / "user.db"));
}

// The policy lets the run end with RUN_OK in spite of the failed open, so the state of the store
// is what shows that a set creates no key.
TEST_F(RegAccessTest, SetOnAMissingKeyDoesNotCreateIt) {
    root.mError.SystemError = POLICY_IGNORE;
    AddSet("Missing", "v", "1", CRegAccessCmd::TYPE_TEXT);
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_FALSE(KeyExists(kUser, "Missing"));
}

// What Prepare does to the store after it has made the row's key and value.
enum class Setup { None, ReadOnly, SetValueFails, Garbage };

// One failing command, the state it needs and the error it must give. A row with a valueSize other
// than 0 must also name an existingKey, because Prepare puts the value there.
struct FailureCase {
    const char* name;
    int32_t mode;
    int32_t action;
    int32_t root;
    const char* item;
    const char* valueName;
    const char* existingKey;  // made before the run when not null
    size_t valueSize;         // a binary value "v" of that size in it, when not 0
    Setup setup;
    const char* message;
    int error;
};

constexpr int32_t kCreate = CRegAccessCmd::ACTION_CREATE;
constexpr int32_t kDelete = CRegAccessCmd::ACTION_DELETE;
constexpr int32_t kSet = CRegAccessCmd::ACTION_SET;
constexpr int32_t kGet = CRegAccessCmd::ACTION_GET;

// The message tells which step failed. Work on a value opens its key first, so a missing key gives
// "Could not open registry key" there, but "Could not delete registry key" in mode 0. A read-only
// file likewise stops a set at the open. The path "A\\\\B" has an empty level between its two
// backslashes, root 4 is one past the last root, and 261 bytes are one more than a get can take.
const FailureCase kFailureCases[] = {
    {"CreateOnAReadOnlyFile", 0, kCreate, kUser, "K\\New", "", "K", 0, Setup::ReadOnly,
     "Could not create registry key", EACCES},
    {"CreateWithAnEmptyName", 0, kCreate, kUser, "A\\\\B", "", nullptr, 0, Setup::None,
     "Could not create registry key", EINVAL},
    {"CreateOnADamagedFile", 0, kCreate, kUser, "K", "", "K", 0, Setup::Garbage,
     "Could not create registry key", platform::kErrorDamagedDatabase},
    {"CreateUnderARootOutsideTheTable", 0, kCreate, 4, "K", "", nullptr, 0, Setup::None,
     "Could not create registry key", EINVAL},
    {"DeleteAMissingKey", 0, kDelete, kUser, "Missing", "", nullptr, 0, Setup::None,
     "Could not delete registry key", ENOENT},
    {"DeleteAKeyWithSubkeys", 0, kDelete, kUser, "A", "", "A\\B", 0, Setup::None,
     "Could not delete registry key", ENOTEMPTY},
    {"DeleteOnAReadOnlyFile", 0, kDelete, kUser, "K", "", "K", 0, Setup::ReadOnly,
     "Could not delete registry key", EACCES},
    {"DeleteAValueOfAMissingKey", 1, kDelete, kUser, "Missing", "v", nullptr, 0, Setup::None,
     "Could not open registry key", ENOENT},
    {"DeleteAMissingValue", 1, kDelete, kUser, "K", "v", "K", 0, Setup::None,
     "Could not delete registry value", ENOENT},
    {"SetOnAMissingKey", 1, kSet, kUser, "Missing", "v", nullptr, 0, Setup::None,
     "Could not open registry key", ENOENT},
    {"SetOnAReadOnlyFile", 1, kSet, kMachine, "K", "v", "K", 0, Setup::ReadOnly,
     "Could not open registry key", EACCES},
    {"SetThatTheStoreRefuses", 1, kSet, kUser, "K", "v", "K", 0, Setup::SetValueFails,
     "Could not set registry value", EIO},
    {"GetFromAMissingKey", 1, kGet, kUser, "Missing", "v", nullptr, 0, Setup::None,
     "Could not open registry key", ENOENT},
    {"GetAMissingValue", 1, kGet, kUser, "K", "v", "K", 0, Setup::None,
     "Could not get registry value", ENOENT},
    {"GetAValueLargerThanTheBuffer", 1, kGet, kUser, "K", "v", "K", 261, Setup::None,
     "Could not get registry value", EOVERFLOW},
};

class RegAccessFailureTest : public RegAccessTest, public testing::WithParamInterface<FailureCase> {
  protected:
    // The key and value must be made first, as a read-only or damaged store could no longer take
    // them. A root outside the table falls back to kUser here, while the command itself still gets
    // the row's own number.
    void Prepare() {
        const FailureCase& c = GetParam();
        const int32_t keyRoot = c.root == kMachine ? kMachine : kUser;
        if (c.existingKey != nullptr) MakeKey(keyRoot, c.existingKey);
        if (c.valueSize != 0) {
            PutValue(keyRoot, c.existingKey, "v", platform::REG_BINARY,
                     std::string(c.valueSize, 'x'));
        }
        switch (c.setup) {
            case Setup::None:
                break;
            case Setup::ReadOnly:
                MakeReadOnly();
                break;
            case Setup::SetValueFails:
                // Only the writing of a value is made to fail, so the command gets past opening
                // the key and reports the set itself.
                watched->setValueFailure = EIO;
                break;
            case Setup::Garbage:
                // The store is closed before its file is overwritten and opened again afterwards,
                // so that the run meets the damaged bytes. The temporary stream has written and
                // closed the file by the end of its statement, before Reopen. Only user.db is
                // damaged, so a row with this setup has to use kUser.
                CloseStore();
                std::ofstream(dir / "user.db", std::ios::trunc) << std::string(4096, '?');
                Reopen();
                break;
        }
    }
    // The value and the variable name are filled in for every row, though only a set uses the one
    // and a get the other. The row's root replaces the kUser that Add has put in.
    CRegAccessCmd& AddFailing() {
        const FailureCase& c = GetParam();
        auto& cmd = Add(c.mode, c.action, c.item, c.valueName);
        cmd.mRoot = c.root;
        cmd.mValue = "1";
        cmd.mValueVar = "value";
        return cmd;
    }
};

// The prompt joins the row's message and the text of its error code with " - ". The run stops
// there: the next command does not run, and a failed get has not set "value", not even to an empty
// text.
TEST_P(RegAccessFailureTest, IsASystemErrorWithTheStoresCode) {
    Prepare();
    AddFailing();
    auto& after = AddChild<ProbeCmd>(root, "after");
    EXPECT_EQ(Run(), RUN_SYSTEM_ERROR);
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].title, "System Error");
    EXPECT_EQ(host.prompts[0].message,
              std::string(GetParam().message) + " - " + ErrorText(GetParam().error));
    EXPECT_EQ(after.Runs(), 0);
    EXPECT_EQ(script.Variables().Find("value"), nullptr);
}

// The same rows under the ignore policy: the failure causes no prompt, does not show in the run's
// result and does not keep the next command from running.
TEST_P(RegAccessFailureTest, IgnoredTheScriptGoesOn) {
    Prepare();
    root.mError.SystemError = POLICY_IGNORE;
    AddFailing();
    auto& after = AddChild<ProbeCmd>(root, "after");
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_EQ(after.Runs(), 1);
}

INSTANTIATE_TEST_SUITE_P(Failures, RegAccessFailureTest, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The record and labels that every type has.

using model_test::TextPair;
using model_test::WordPair;
using test::CommandLabelTest;
using test::CommandRecordTest;

// The record of a new command: the fields in their stored order, with 0 for each number and an
// empty text for each string. A changed default, or a field added or moved, shows up here.
INSTANTIATE_TEST_SUITE_P(
    RegAccess, CommandRecordTest,
    testing::Values(test::Record("RegAccess", 0, 14,
                                 WordPair("Mode", 0) + WordPair("Action", 0) + WordPair("Root", 0) +
                                     TextPair("Item", "") + TextPair("ValueName", "") +
                                     TextPair("Value", "") + WordPair("Type", 0) +
                                     TextPair("ValueVar", "") + TextPair("TypeVar", ""))),
    test::RecordCaseName);

// The last parameter fills mValueName, not mValue. The lambda captures by copy because it is
// called after this function has returned and its parameters are gone.
test::MakeCommand RegAccessOf(int32_t mode, int32_t action, int32_t root, std::string item,
                              std::string value) {
    return test::With<CRegAccessCmd>([=](CRegAccessCmd& c) {
        c.mMode = mode;
        c.mAction = action;
        c.mRoot = root;
        c.mItem = item;
        c.mValueName = value;
    });
}

// A delete is labelled by its mode: 0 names the key alone, 1 and 4 add the value name. Create
// leaves out both mode and value name. An empty item or name appears as <<blank>>, and a name with
// a leading blank is put in quotes so that the blank can be seen. An action outside 0 to 3 has an
// empty label.
INSTANTIATE_TEST_SUITE_P(
    RegAccess, CommandLabelTest,
    testing::Values(test::LabelCase{"CreateKey", RegAccessOf(0, 0, 1, "Software\\Tarn", "v"),
                                    "Create registry key HKEY_CURRENT_USER\\Software\\Tarn"},
                    test::LabelCase{"DeleteKey", RegAccessOf(0, 1, 0, ".trn", "v"),
                                    "Delete registry key HKEY_CLASSES_ROOT\\.trn"},
                    test::LabelCase{"DeleteValue", RegAccessOf(1, 1, 2, "Software", "Path"),
                                    "Delete registry value HKEY_LOCAL_MACHINE\\Software\\Path"},
                    test::LabelCase{"DeleteValueOtherMode", RegAccessOf(4, 1, 3, "S", "P"),
                                    "Delete registry value HKEY_USERS\\S\\P"},
                    test::LabelCase{"SetValue", RegAccessOf(1, 2, 1, "K", ""),
                                    "Set value of registry item HKEY_CURRENT_USER\\K\\<<blank>>"},
                    test::LabelCase{
                        "GetValue", RegAccessOf(1, 3, 1, "", " v"),
                        "Get value of registry item HKEY_CURRENT_USER\\<<blank>>\\\" v\""},
                    test::LabelCase{"CreateIgnoresMode", RegAccessOf(1, 0, 1, "K", "v"),
                                    "Create registry key HKEY_CURRENT_USER\\K"},
                    test::LabelCase{"ActionTooHigh", RegAccessOf(1, 4, 1, "K", "v"), ""},
                    test::LabelCase{"ActionNegative", RegAccessOf(0, -1, 1, "K", "v"), ""}),
    test::LabelCaseName);

}  // namespace
}  // namespace tarn
