// The one-line label of every command class.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string_view>

#include "commands/alert_cmd.h"
#include "commands/assign_cmd.h"
#include "commands/command_types.h"
#include "commands/comment_cmd.h"
#include "commands/exit_cmd.h"
#include "commands/file_action_cmd.h"
#include "commands/file_info_cmd.h"
#include "commands/file_loop_cmd.h"
#include "commands/if_cmd.h"
#include "commands/list_loop_cmd.h"
#include "commands/program_cmd.h"
#include "commands/reg_access_cmd.h"
#include "commands/reg_loop_cmd.h"
#include "commands/sys_info_cmd.h"
#include "commands/while_cmd.h"
#include "commands/write_cmd.h"
#include "model/root_cmd.h"

namespace tarn {
namespace {

struct LabelCase {
    const char* name;
    std::function<std::unique_ptr<CBaseCmd>()> make;
    std::string label;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

// The tags of the classes the cases make, filled as the cases are listed
// (before any test runs).
std::set<std::string_view>& TagsWithCases() {
    static std::set<std::string_view> tags;
    return tags;
}

// A new command of class Command, changed by `set`.
template <typename Command>
std::function<std::unique_ptr<CBaseCmd>()> With(std::function<void(Command&)> set = {}) {
    TagsWithCases().insert(Command().Tag());
    return [set] {
        auto cmd = std::make_unique<Command>();
        if (set) set(*cmd);
        return cmd;
    };
}

std::function<std::unique_ptr<CBaseCmd>()> Alert(int32_t type, std::string message) {
    return With<CAlertCmd>([=](CAlertCmd& c) {
        c.mType = type;
        c.mMessage = message;
    });
}

std::function<std::unique_ptr<CBaseCmd>()> FileAction(int32_t mode, int32_t action,
                                                      std::string source, std::string dest) {
    return With<CFileActionCmd>([=](CFileActionCmd& c) {
        c.mMode = mode;
        c.mAction = action;
        c.mSource = source;
        c.mDest = dest;
    });
}

std::function<std::unique_ptr<CBaseCmd>()> FileLoop(int32_t mode, std::string spec,
                                                    std::string folder) {
    return With<CFileLoopCmd>([=](CFileLoopCmd& c) {
        c.mMode = mode;
        c.mFileSpec = spec;
        c.mFolder = folder;
    });
}

std::function<std::unique_ptr<CBaseCmd>()> FileInfo(int32_t mode, int32_t info, std::string file) {
    return With<CFileInfoCmd>([=](CFileInfoCmd& c) {
        c.mMode = mode;
        c.mInfoType = info;
        c.mFile = file;
    });
}

std::function<std::unique_ptr<CBaseCmd>()> SysInfo(int32_t info) {
    return With<CSysInfoCmd>([=](CSysInfoCmd& c) { c.mInfoType = info; });
}

std::function<std::unique_ptr<CBaseCmd>()> RegAccess(int32_t mode, int32_t action, int32_t root,
                                                     std::string item, std::string value) {
    return With<CRegAccessCmd>([=](CRegAccessCmd& c) {
        c.mMode = mode;
        c.mAction = action;
        c.mRoot = root;
        c.mItem = item;
        c.mValueName = value;
    });
}

std::function<std::unique_ptr<CBaseCmd>()> RegLoop(int32_t mode, int32_t root, std::string key) {
    return With<CRegLoopCmd>([=](CRegLoopCmd& c) {
        c.mMode = mode;
        c.mRoot = root;
        c.mKey = key;
    });
}

// Conditions 2 and 4 set (the others unset but negated), joined by `andOr`.
template <typename Command>
std::function<std::unique_ptr<CBaseCmd>()> SecondAndFourth(int32_t andOr, int32_t notFourth) {
    return With<Command>([=](Command& c) {
        c.mConditions[1].mExp1 = "[a]";
        c.mConditions[3].mExp1 = "[n]";
        c.mConditions[3].mInterp = INTERP_INTEGER;
        c.mConditions[3].mOperator = 2;
        c.mConditions[3].mExp2 = "10";
        c.mNot[0] = 1;
        c.mNot[2] = 1;
        c.mNot[3] = notFourth;
        c.mAndOr = andOr;
    });
}

class CommandLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(CommandLabelTest, Reads) { EXPECT_EQ(GetParam().make()->GetLabel(), GetParam().label); }

INSTANTIATE_TEST_SUITE_P(Root, CommandLabelTest,
                         testing::Values(LabelCase{"Script", With<CRootCmd>(), "Script"},
                                         LabelCase{"Base", With<CBaseCmd>(), "BaseCmd"}),
                         [](const testing::TestParamInfo<LabelCase>& info) {
                             return info.param.name;
                         });

INSTANTIATE_TEST_SUITE_P(
    Alert, CommandLabelTest,
    testing::Values(LabelCase{"Information", Alert(0, "Done"), "Information: Done"},
                    LabelCase{"Warning", Alert(1, "Disk is nearly full"),
                              "Warning: Disk is nearly full"},
                    LabelCase{"Error", Alert(2, "Failed"), "Error: Failed"},
                    LabelCase{"Question", Alert(3, "Go on?"), "Query: Go on?"},
                    LabelCase{"NoIcon", Alert(4, "Hello"), "Message: Hello"},
                    LabelCase{"TypeTooHigh", Alert(5, "Hello"), ": Hello"},
                    LabelCase{"TypeNegative", Alert(-1, "Hello"), ": Hello"},
                    LabelCase{"EmptyMessage", Alert(0, ""), "Information: <<blank>>"},
                    LabelCase{"MessageWithBlankEdge", Alert(0, "Done "), "Information: \"Done \""},
                    LabelCase{"MessageNotExpanded", Alert(0, "[x]"), "Information: [x]"}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Write, CommandLabelTest,
    testing::Values(LabelCase{"File",
                              With<CWriteCmd>([](CWriteCmd& c) { c.mFile = "c:\\log.txt"; }),
                              "Write to file c:\\log.txt"},
                    LabelCase{"Empty", With<CWriteCmd>(), "Write to file <<blank>>"},
                    LabelCase{"LeadingBlank",
                              With<CWriteCmd>([](CWriteCmd& c) { c.mFile = " log"; }),
                              "Write to file \" log\""}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    FileAction, CommandLabelTest,
    testing::Values(
        LabelCase{"Copy", FileAction(0, 0, "a", "b"), "Copy a to b"},
        LabelCase{"Append", FileAction(0, 1, "a", "b"), "Append a to b"},
        LabelCase{"Move", FileAction(1, 2, "a", "b"), "Move a to b"},
        LabelCase{"Delete", FileAction(0, 3, "a", "b"), "Delete a"},
        LabelCase{"Touch", FileAction(0, 4, "a", ""), "Touch a"},
        LabelCase{"SetAttributes", FileAction(0, 5, "a", ""), "Set a attributes"},
        LabelCase{"SetLabel", FileAction(2, 6, "d:", "DATA"), "Set d: label to DATA"},
        LabelCase{"Create", FileAction(1, 7, "new", ""), "Create new"},
        LabelCase{"SetCurrentFolder", FileAction(1, 9, "/tmp", ""), "Set current folder to /tmp"},
        LabelCase{"ActionDoesNotDependOnMode", FileAction(2, 0, "a", "b"), "Copy a to b"},
        LabelCase{"EmptyFields", FileAction(0, 0, "", ""), "Copy <<blank>> to <<blank>>"},
        LabelCase{"QuotedFields", FileAction(0, 2, " a", "b "), "Move \" a\" to \"b \""},
        LabelCase{"Action8", FileAction(0, 8, "a", "b"), ""},
        LabelCase{"ActionTooHigh", FileAction(0, 10, "a", "b"), ""},
        LabelCase{"ActionNegative", FileAction(0, -1, "a", "b"), ""}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    FileLoop, CommandLabelTest,
    testing::Values(
        LabelCase{"Defaults", FileLoop(0, "", ""), "For all files *.* in current folder"},
        LabelCase{"Files", FileLoop(0, "*.txt", "/var/log"), "For all files *.txt in /var/log"},
        LabelCase{"Folders", FileLoop(1, "s*", "[root]"), "For all folders s* in [root]"},
        LabelCase{"FoldersDefaults", FileLoop(1, "", ""), "For all folders *.* in current folder"},
        LabelCase{"Volumes", FileLoop(2, "*.txt", "/var"), "For all volumes"},
        LabelCase{"ModeTooHigh", FileLoop(3, "a", "b"), ""},
        LabelCase{"QuotedFields", FileLoop(0, "*.txt ", " x"),
                  "For all files \"*.txt \" in \" x\""}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    FlowAndData, CommandLabelTest,
    testing::Values(
        LabelCase{"ListLoop", With<CListLoopCmd>([](CListLoopCmd& c) {
                      c.mList = "a\r\nb";
                      c.mVariable = "v";
                  }),
                  "For all items in list"},
        LabelCase{"AssignEmptyValue", With<CAssignCmd>([](CAssignCmd& c) { c.mVariable = "x"; }),
                  "x = <<blank>>"},
        LabelCase{"AssignAsTyped", With<CAssignCmd>([](CAssignCmd& c) {
                      c.mVariable = " x";
                      c.mValue = "1+2";
                  }),
                  "\" x\" = 1+2"},
        LabelCase{"AssignEmpty", With<CAssignCmd>(), "<<blank>> = <<blank>>"},
        LabelCase{"Exit", With<CExitCmd>(), "Exit"},
        LabelCase{"ExitFailed", With<CExitCmd>([](CExitCmd& c) { c.mFailed = 1; }),
                  "Exit (failed)"},
        LabelCase{"Comment",
                  With<CCommentCmd>([](CCommentCmd& c) { c.mComment = "  keep [x] as is "; }),
                  "  keep [x] as is "},
        LabelCase{"EmptyComment", With<CCommentCmd>(), ""},
        LabelCase{"IfWithoutConditions", With<CIfCmd>(), "If <<No condition>>"},
        LabelCase{"WhileWithoutConditions", With<CWhileCmd>(), "While <<No condition>>"},
        LabelCase{"IfSecondAndFourth", SecondAndFourth<CIfCmd>(0, 0),
                  "If [a] (as String) Is Blank AND [n] (as Integer) Is Less Than 10"},
        LabelCase{"WhileAnyNegated", SecondAndFourth<CWhileCmd>(1, 1),
                  "While [a] (as String) Is Blank OR NOT [n] (as Integer) Is Less Than 10"},
        LabelCase{"OtherAndOrReadsOr", SecondAndFourth<CIfCmd>(5, 0),
                  "If [a] (as String) Is Blank OR [n] (as Integer) Is Less Than 10"}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Programs, CommandLabelTest,
    testing::Values(LabelCase{"Run", With<CRunCmd>([](CRunCmd& c) { c.mCommand = "notepad.exe"; }),
                              "Run notepad.exe"},
                    LabelCase{"RunEmpty", With<CRunCmd>(), "Run <<blank>>"},
                    LabelCase{"RunQuoted", With<CRunCmd>([](CRunCmd& c) { c.mCommand = "ls "; }),
                              "Run \"ls \""},
                    LabelCase{"Execute",
                              With<CExecuteCmd>([](CExecuteCmd& c) { c.mCommand = "echo"; }),
                              "Execute command script"}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    FileInfo, CommandLabelTest,
    testing::Values(
        LabelCase{"Defaults", FileInfo(0, 0, ""),
                  "Get Read Only Attribute information for <<blank>>"},
        LabelCase{"FileSize", FileInfo(0, 5, "C:\\boot.ini"),
                  "Get Size information for C:\\boot.ini"},
        LabelCase{"FileModifiedTime", FileInfo(0, 7, "[f]"),
                  "Get Modified Time information for [f]"},
        LabelCase{"FolderExistence", FileInfo(1, 4, "/tmp"), "Get Existence information for /tmp"},
        LabelCase{"FileAge", FileInfo(0, 14, "[log]"), "Get Age information for [log]"},
        LabelCase{"FolderAge", FileInfo(1, 14, "/srv"), "Get Age information for /srv"},
        LabelCase{"VolumeFreeSpace", FileInfo(2, 12, "/"), "Get Free space information for /"},
        LabelCase{"OtherModeUsesVolumes", FileInfo(7, 13, "/"), "Get Serial No information for /"},
        LabelCase{"UnknownFileInfoTakesFirstRow", FileInfo(0, 99, "a"),
                  "Get Access Time information for a"},
        LabelCase{"FileCodeUnknownForFolders", FileInfo(1, 5, "a"),
                  "Get Archive Attribute information for a"},
        LabelCase{"UnknownVolumeInfoTakesFirstRow", FileInfo(2, 0, "a"),
                  "Get Drive Type information for a"},
        LabelCase{"QuotedFile", FileInfo(0, 4, "a "), "Get Existence information for \"a \""}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    SysInfo, CommandLabelTest,
    testing::Values(LabelCase{"Defaults", SysInfo(0), "Get No of Processors information"},
                    LabelCase{"ComputerName", SysInfo(9), "Get Computer Name information"},
                    LabelCase{"UserName", SysInfo(8), "Get User Name information"},
                    LabelCase{"CodeNotInTableTakesFirstRow", SysInfo(4),
                              "Get Computer Name information"},
                    LabelCase{"NegativeCode", SysInfo(-1), "Get Computer Name information"}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    RegAccess, CommandLabelTest,
    testing::Values(LabelCase{"CreateKey", RegAccess(0, 0, 1, "Software\\Tarn", "v"),
                              "Create registry key HKEY_CURRENT_USER\\Software\\Tarn"},
                    LabelCase{"DeleteKey", RegAccess(0, 1, 0, ".trn", "v"),
                              "Delete registry key HKEY_CLASSES_ROOT\\.trn"},
                    LabelCase{"DeleteValue", RegAccess(1, 1, 2, "Software", "Path"),
                              "Delete registry value HKEY_LOCAL_MACHINE\\Software\\Path"},
                    LabelCase{"DeleteValueOtherMode", RegAccess(4, 1, 3, "S", "P"),
                              "Delete registry value HKEY_USERS\\S\\P"},
                    LabelCase{"SetValue", RegAccess(1, 2, 1, "K", ""),
                              "Set value of registry item HKEY_CURRENT_USER\\K\\<<blank>>"},
                    LabelCase{"GetValue", RegAccess(1, 3, 1, "", " v"),
                              "Get value of registry item HKEY_CURRENT_USER\\<<blank>>\\\" v\""},
                    LabelCase{"CreateIgnoresMode", RegAccess(1, 0, 1, "K", "v"),
                              "Create registry key HKEY_CURRENT_USER\\K"},
                    LabelCase{"ActionTooHigh", RegAccess(1, 4, 1, "K", "v"), ""},
                    LabelCase{"ActionNegative", RegAccess(0, -1, 1, "K", "v"), ""}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    RegLoop, CommandLabelTest,
    testing::Values(LabelCase{"KeysOfEmptyKey", RegLoop(0, 1, ""),
                              "For all registry keys in HKEY_CURRENT_USER\\<<blank>>"},
                    LabelCase{"Values", RegLoop(1, 2, "Software\\Tarn"),
                              "For all registry values in HKEY_LOCAL_MACHINE\\Software\\Tarn"},
                    LabelCase{"ModeTooHigh", RegLoop(2, 1, "K"), ""},
                    LabelCase{"ModeNegative", RegLoop(-1, 1, "K"), ""}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

// A type without a case would go unchecked.
TEST(CommandLabelTest, EveryTypeHasACase) {
    for (const CommandType& type : CommandTypes()) {
        EXPECT_TRUE(TagsWithCases().contains(type.tag)) << type.tag;
    }
}

}  // namespace
}  // namespace tarn
