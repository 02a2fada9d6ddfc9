/*
 * Describes, per command type, which fields have rules and how to collect the texts and variable
 * names a command uses. Each row of kChecks pairs a tag with functions that take a CBaseCmd and
 * cast it to the class behind that tag. ChecksOf picks the row from the command's own tag, which
 * is what makes those casts valid. Most collectors are made from member pointers by the Fields
 * template; those that depend on an action, a condition or a list are written by hand.
 */
#include "commands/command_checks.h"

#include <array>
#include <string>

#include "commands/alert_cmd.h"
#include "commands/assign_cmd.h"
#include "commands/command_table.h"
#include "commands/command_types.h"
#include "commands/condition_test_cmd.h"
#include "commands/field_rules.h"
#include "commands/file_action_cmd.h"
#include "commands/file_info_cmd.h"
#include "commands/file_loop_cmd.h"
#include "commands/list_items.h"
#include "commands/list_loop_cmd.h"
#include "commands/program_cmd.h"
#include "commands/reg_access_cmd.h"
#include "commands/reg_loop_cmd.h"
#include "commands/sys_info_cmd.h"
#include "commands/write_cmd.h"

namespace tarn {

namespace {

using Texts = std::vector<std::string_view>;

// Takes the class out of a member pointer's type: &CAlertCmd::mTitle is a std::string
// CAlertCmd::*, so type is CAlertCmd.
template <typename>
struct MemberClass;
template <typename Class, typename Type>
struct MemberClass<Type Class::*> {
    using type = Class;
};

// The text field `Member` of `command`, which is of the class that declares
// it or of one derived from it.
template <auto Member>
const std::string& FieldOf(const CBaseCmd& command) {
    using Class = typename MemberClass<decltype(Member)>::type;
    // The cast is not checked at run time. A member listed under the wrong tag would still compile
    // and then read another class's memory.
    return static_cast<const Class&>(command).*Member;
}

// The views point into the command's own strings, so they hold only while the command lives and
// its fields stay unchanged.
void AppendNonEmpty(Texts& out, std::string_view text) {
    if (!text.empty()) out.push_back(text);
}

// The fold over the comma runs from left to right, so the texts are appended in the order the
// members are listed.
template <auto... Members>
void Fields(const CBaseCmd& command, Texts& out) {
    (AppendNonEmpty(out, FieldOf<Members>(command)), ...);
}

// A field its action does not use is not read; an unknown action's row is
// missing, and then every field counts.
bool ActionUses(CommandTable table, int32_t action, int32_t usage) {
    const TableRow* row = FindRow(table, action);
    return row == nullptr || (row->usage & usage) != 0;
}

// The source counts for every action. The destination depends on the mode as well, because the
// mode picks the table in which the action number is looked up.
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

// One usage bit covers both result variables, so they are reported together or not at all.
void RegAccessNames(const CBaseCmd& command, Texts& out) {
    const auto& access = static_cast<const CRegAccessCmd&>(command);
    if (!ActionUses(CRegAccessCmd::ActionTable(access.mMode), access.mAction,
                    CRegAccessCmd::kUsesResultVariables)) {
        return;
    }
    AppendNonEmpty(out, access.mValueVar);
    AppendNonEmpty(out, access.mTypeVar);
}

// Skips what the condition does not use: an unset condition adds nothing, and a leftover second
// operand is ignored when HasSecondOperand says no.
void ConditionTexts(const CBaseCmd& command, Texts& out) {
    for (const CCondition& condition : static_cast<const ConditionTestCmd&>(command).mConditions) {
        if (!condition.IsSet()) continue;
        AppendNonEmpty(out, condition.mExp1);
        if (condition.HasSecondOperand()) AppendNonEmpty(out, condition.mExp2);
    }
}

// Each line is expanded on its own, so a reference never spans two.
void ListTexts(const CBaseCmd& command, Texts& out) {
    ListItems items(static_cast<const CListLoopCmd&>(command).mList);
    for (std::string_view item; items.Next(item);) out.push_back(item);
}

// Keeps the rule by address, so the rule must have static storage for the constexpr arrays below
// to compile.
template <auto Member>
constexpr FieldCheck Check(const FieldRule& rule) {
    return {&rule, &FieldOf<Member>};
}

constexpr FieldCheck kAlertFields[] = {Check<&CAlertCmd::mVariable>(kAlertVariableRule)};
constexpr FieldCheck kAssignFields[] = {Check<&CAssignCmd::mVariable>(kAssignVariableRule)};
constexpr FieldCheck kFileActionFields[] = {Check<&CFileActionCmd::mSource>(kFileActionSourceRule)};
constexpr FieldCheck kFileInfoFields[] = {Check<&CFileInfoCmd::mVariable>(kFileInfoVariableRule),
                                          Check<&CFileInfoCmd::mFile>(kFileInfoItemRule)};
constexpr FieldCheck kFileLoopFields[] = {Check<&CFileLoopCmd::mVariable>(kLoopVariableRule)};
constexpr FieldCheck kListLoopFields[] = {Check<&CListLoopCmd::mVariable>(kLoopVariableRule)};
constexpr FieldCheck kRunFields[] = {Check<&ProgramCmd::mVariable>(kExitCodeVariableRule),
                                     Check<&ProgramCmd::mCommand>(kRunCommandRule)};
// Shares ProgramCmd's members with Run, but has no rule for mCommand.
constexpr FieldCheck kExecuteFields[] = {Check<&ProgramCmd::mVariable>(kExitCodeVariableRule)};
constexpr FieldCheck kWriteFields[] = {Check<&CWriteCmd::mFile>(kWriteFileRule)};
constexpr FieldCheck kRegAccessFields[] = {Check<&CRegAccessCmd::mItem>(kRegAccessKeyRule)};
constexpr FieldCheck kRegLoopFields[] = {Check<&CRegLoopCmd::mVariable>(kLoopVariableRule)};
constexpr FieldCheck kSysInfoFields[] = {Check<&CSysInfoCmd::mVariable>(kSysInfoVariableRule)};

// In each row the collector of texts comes before the collector of names. Both have the same type,
// so the compiler would not notice them swapped.
constexpr auto kChecks = std::to_array<CommandChecks>({
    {"Alert", kAlertFields, &Fields<&CAlertCmd::mTitle, &CAlertCmd::mMessage>,
     &Fields<&CAlertCmd::mVariable>},
    {"Assign", kAssignFields, &Fields<&CAssignCmd::mValue>, &Fields<&CAssignCmd::mVariable>},
    {"File", kFileActionFields, &FileActionTexts, nullptr},
    {"Finfo", kFileInfoFields, &Fields<&CFileInfoCmd::mFile>, &Fields<&CFileInfoCmd::mVariable>},
    {"Floop", kFileLoopFields, &Fields<&CFileLoopCmd::mFolder, &CFileLoopCmd::mFileSpec>,
     &Fields<&CFileLoopCmd::mVariable>},
    {"Lloop", kListLoopFields, &ListTexts, &Fields<&CListLoopCmd::mVariable>},
    {"If", {}, &ConditionTexts, nullptr},
    {"While", {}, &ConditionTexts, nullptr},
    {"Run", kRunFields, &Fields<&ProgramCmd::mCommand>, &Fields<&ProgramCmd::mVariable>},
    {"Execute", kExecuteFields, &Fields<&ProgramCmd::mCommand>, &Fields<&ProgramCmd::mVariable>},
    {"Write", kWriteFields, &Fields<&CWriteCmd::mFile, &CWriteCmd::mMessage>, nullptr},
    {"RegAccess", kRegAccessFields, &RegAccessTexts, &RegAccessNames},
    {"RegLoop", kRegLoopFields, &Fields<&CRegLoopCmd::mKey>, &Fields<&CRegLoopCmd::mVariable>},
    {"Sysinfo", kSysInfoFields, nullptr, &Fields<&CSysInfoCmd::mVariable>},
});

}  // namespace

// Found through the table of command types in one step rather than by
// comparing tags in turn: a check asks for it once per command.
const CommandChecks* ChecksOf(const CBaseCmd& command) {
    // Built once, on the first call, and indexed by a type's position in CommandTypes. The order
    // of kChecks therefore does not matter: "File" is its third row, but goes to index 4, its
    // place in the command table.
    static const std::vector<const CommandChecks*> byType = [] {
        const std::span<const CommandType> types = CommandTypes();
        std::vector<const CommandChecks*> rows(types.size(), nullptr);
        for (const CommandChecks& checks : kChecks) {
            // The lookup result is used without a null test, so every tag in kChecks must also be
            // a tag in the command table.
            rows[static_cast<size_t>(FindCommandType(checks.tag) - types.data())] = &checks;
        }
        return rows;
    }();
    // Null has two sources: a tag the command table does not know, and a known type whose entry
    // was left null, such as "Comment" at index 2.
    const CommandType* type = FindCommandType(command.Tag());
    return type == nullptr ? nullptr : byType[static_cast<size_t>(type - CommandTypes().data())];
}

}  // namespace tarn
