/*
 * Tells which texts of a command get expanded and which variable names it sets, from a table keyed
 * by the command's tag. A row holds up to two collectors, which cast the command to its own type
 * and append views of its strings. Plain fields go through the Fields template; types whose answer
 * depends on an action, a condition or line breaks have functions of their own. The views point
 * into the command, so they hold only while its strings stay unchanged.
 */
#include "commands/variable_uses.h"

#include <algorithm>
#include <array>
#include <string>

#include "commands/alert_cmd.h"
#include "commands/assign_cmd.h"
#include "commands/command_table.h"
#include "commands/condition_test_cmd.h"
#include "commands/field_of.h"
#include "commands/file_action_cmd.h"
#include "commands/file_info_cmd.h"
#include "commands/file_loop_cmd.h"
#include "commands/list_loop_cmd.h"
#include "commands/program_cmd.h"
#include "commands/reg_access_cmd.h"
#include "commands/reg_loop_cmd.h"
#include "commands/sys_info_cmd.h"
#include "commands/write_cmd.h"

namespace tarn {

namespace {

using Texts = std::vector<std::string_view>;
using Collect = void (*)(const CBaseCmd&, Texts&);

// An empty variable field would otherwise enter the list as a name of its own.
void AppendNonEmpty(Texts& out, std::string_view text) {
    if (!text.empty()) out.push_back(text);
}

// Makes one collector from a list of members, which are appended in the order given. The members
// must belong to the type whose tag the table row has.
template <auto... Members>
void Fields(const CBaseCmd& command, Texts& out) {
    (AppendNonEmpty(out, FieldOf<Members>(command)), ...);
}

// A field its action does not use is not read; an unknown action's row is
// missing, and then every field counts.
bool ActionUses(CommandTable table, int32_t action, int32_t usage) {
    const TableRow* row = FindRow(table, action);
    // The usage is a bit mask: a row with usage 3 uses what bit 2 stands for, but not bit 4.
    return row == nullptr || (row->usage & usage) != 0;
}

void FileActionTexts(const CBaseCmd& command, Texts& out) {
    const auto& file = static_cast<const CFileActionCmd&>(command);
    AppendNonEmpty(out, file.mSource);
    if (ActionUses(CFileActionCmd::ActionTable(file.mMode), file.mAction,
                   CFileActionCmd::kUsesDestination)) {
        AppendNonEmpty(out, file.mDest);
    }
}

void RegAccessTexts(const CBaseCmd& command, Texts& out) {
    const auto& access = static_cast<const CRegAccessCmd&>(command);
    AppendNonEmpty(out, access.mItem);
    if (ActionUses(CRegAccessCmd::ActionTable(access.mMode), access.mAction,
                   CRegAccessCmd::kUsesValue)) {
        AppendNonEmpty(out, access.mValue);
    }
}

void RegAccessNames(const CBaseCmd& command, Texts& out) {
    const auto& access = static_cast<const CRegAccessCmd&>(command);
    // The mode selects the table and the action the row in it. An action that returns nothing sets
    // neither variable, even if their names are still filled in.
    if (!ActionUses(CRegAccessCmd::ActionTable(access.mMode), access.mAction,
                    CRegAccessCmd::kUsesResultVariables)) {
        return;
    }
    AppendNonEmpty(out, access.mValueVar);
    AppendNonEmpty(out, access.mTypeVar);
}

void ConditionTexts(const CBaseCmd& command, Texts& out) {
    for (const CCondition& condition : static_cast<const ConditionTestCmd&>(command).mConditions) {
        if (!condition.IsSet()) continue;
        AppendNonEmpty(out, condition.mExp1);
        // A second operand may still hold text that the chosen comparison does not use.
        if (condition.HasSecondOperand()) AppendNonEmpty(out, condition.mExp2);
    }
}

// Each line is expanded on its own, so a reference never spans two.
void ListTexts(const CBaseCmd& command, Texts& out) {
    // A view of the member itself, not of a copy, so that the lines appended below stay valid
    // after the return.
    const std::string_view list = static_cast<const CListLoopCmd&>(command).mList;
    size_t begin = 0;
    while (begin < list.size()) {
        // The last line has no break after it, and the search then gives npos. Without the limit,
        // adding 1 would wrap to 0 and the loop would start over. For "a\r\nb" the rounds are "a",
        // an empty text between the two break characters, which is left out, and "b"; begin is
        // then 5, past the size of 4.
        const size_t end = std::min(list.find_first_of("\r\n", begin), list.size());
        AppendNonEmpty(out, list.substr(begin, end - begin));
        begin = end + 1;
    }
}

struct UseRow {
    std::string_view tag;
    Collect texts;  // null: expands nothing
    Collect names;  // null: sets nothing
};

// A tag must stand beside collectors for its own type, since the casts in them are not checked. A
// command type that sets or expands something needs a row here, or both public functions pass over
// it silently.
constexpr auto kUses = std::to_array<UseRow>({
    {"Alert", &Fields<&CAlertCmd::mTitle, &CAlertCmd::mMessage>, &Fields<&CAlertCmd::mVariable>},
    {"Assign", &Fields<&CAssignCmd::mValue>, &Fields<&CAssignCmd::mVariable>},
    {"File", &FileActionTexts, nullptr},
    {"Finfo", &Fields<&CFileInfoCmd::mFile>, &Fields<&CFileInfoCmd::mVariable>},
    {"Floop", &Fields<&CFileLoopCmd::mFolder, &CFileLoopCmd::mFileSpec>,
     &Fields<&CFileLoopCmd::mVariable>},
    {"Lloop", &ListTexts, &Fields<&CListLoopCmd::mVariable>},
    {"If", &ConditionTexts, nullptr},
    {"While", &ConditionTexts, nullptr},
    {"Run", &Fields<&ProgramCmd::mCommand>, &Fields<&ProgramCmd::mVariable>},
    {"Execute", &Fields<&ProgramCmd::mCommand>, &Fields<&ProgramCmd::mVariable>},
    {"Write", &Fields<&CWriteCmd::mFile, &CWriteCmd::mMessage>, nullptr},
    {"RegAccess", &RegAccessTexts, &RegAccessNames},
    {"RegLoop", &Fields<&CRegLoopCmd::mKey>, &Fields<&CRegLoopCmd::mVariable>},
    {"Sysinfo", nullptr, &Fields<&CSysInfoCmd::mVariable>},
});

// Null for a type that has no row.
const UseRow* RowOf(const CBaseCmd& command) {
    const std::string_view tag = command.Tag();
    const auto* row = std::find_if(kUses.begin(), kUses.end(),
                                   [tag](const UseRow& use) { return use.tag == tag; });
    return row == kUses.end() ? nullptr : row;
}

}  // namespace

// The list is not cleared, so a caller can collect from many commands into one.
void AppendExpandedTexts(const CBaseCmd& command, std::vector<std::string_view>& texts) {
    const UseRow* row = RowOf(command);
    if (row != nullptr && row->texts != nullptr) row->texts(command, texts);
}

void AppendSetNames(const CBaseCmd& command, std::vector<std::string_view>& names) {
    const UseRow* row = RowOf(command);
    // Either collector can be null by itself: a Sysinfo sets a name but expands nothing, a File
    // the other way round.
    if (row != nullptr && row->names != nullptr) row->names(command, names);
}

}  // namespace tarn
