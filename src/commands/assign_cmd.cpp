/*
 * Expands a text into a variable each time the command runs. The variable is declared in the store
 * through DeclareVariables, and Execute reaches it through a reference member kept between runs.
 */
#include "commands/assign_cmd.h"

#include "commands/command_checks.h"
#include "commands/field_rules.h"
#include "model/command_editor.h"
#include "runtime/display_form.h"
#include "runtime/script.h"
#include "runtime/variable_store.h"

namespace tarn {

// Built in place: the run wrapper asks for it before every run of the command.
std::string CAssignCmd::GetLabel() const {
    std::string label = DisplayForm(mVariable);
    label += " = ";
    label += DisplayForm(mValue);
    return label;
}

int32_t CAssignCmd::EditProperties() { return EditWithInstalledEditor(*this); }

void CAssignCmd::VisitProperties(PropertyVisitor& v) {
    v.Text("Variable", mVariable);
    v.Text("Value", mValue);
}

void CAssignCmd::DeclareVariables(CVariableStore& store) const { store.Declare(mVariable); }

RunStatus CAssignCmd::Execute(CScript& script) {
    // The store and the name are handed over on every run, along with the unexpanded text. The
    // expansion is directed at the variable's own value, so no separate SetValue call follows.
    mValueExpansion.Into(mValue, script, mVariableRef.Value(script.Variables(), mVariable));
    return RUN_OK;
}

namespace {

constexpr FieldCheck kAssignFields[] = {checks::Check<&CAssignCmd::mVariable>(kAssignVariableRule)};

}  // namespace

const CommandChecks CAssignCmd::kChecks{kAssignFields, &checks::Fields<&CAssignCmd::mValue>,
                                        &checks::Fields<&CAssignCmd::mVariable>};

}  // namespace tarn
