#include "commands/list_loop_cmd.h"

#include "commands/command_checks.h"
#include "commands/field_rules.h"
#include "commands/list_items.h"
#include "model/command_editor.h"
#include "runtime/expansion_steps.h"
#include "runtime/run_wrapper.h"
#include "runtime/script.h"
#include "runtime/variable_store.h"

namespace tarn {

int32_t CListLoopCmd::EditProperties() { return EditWithInstalledEditor(*this); }

void CListLoopCmd::VisitProperties(PropertyVisitor& v) {
    v.Text("List", mList);
    v.Text("Variable", mVariable);
}

void CListLoopCmd::DeclareVariables(CVariableStore& store) const { store.Declare(mVariable); }

RunStatus CListLoopCmd::Execute(CScript& script) {
    // Nothing changes the list while the loop runs (the debugger's Edit
    // changes the command it stopped at, before that command runs, and
    // while the loop runs it stops only at commands inside), so the field
    // itself is the working copy; nor does the variable's name, and its
    // entry stays in its place.
    std::string& variable = mVariableRef.Value(script.Variables(), mVariable);
    ListItems items(mList);
    std::string_view item;
    bool hasBracket = false;
    while (items.Next(item, hasBracket)) {
        if (hasBracket) {
            script.ExpandTextInto(item, variable);
        } else {
            expansion::CopyExpanded(variable, item);
        }
        const RunStatus status = RunChildrenWrapped(*this, script);
        if (status != RUN_OK) return status;
    }
    return RUN_OK;
}

namespace {

constexpr FieldCheck kListLoopFields[] = {
    checks::Check<&CListLoopCmd::mVariable>(kLoopVariableRule)};

// Each line is expanded on its own, so a reference never spans two.
void ListTexts(const CBaseCmd& command, std::vector<std::string_view>& out) {
    ListItems items(static_cast<const CListLoopCmd&>(command).mList);
    for (std::string_view item; items.Next(item);) out.push_back(item);
}

}  // namespace

const CommandChecks CListLoopCmd::kChecks{kListLoopFields, &ListTexts,
                                          &checks::Fields<&CListLoopCmd::mVariable>};

}  // namespace tarn
