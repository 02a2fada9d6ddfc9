#include "commands/program_cmd.h"

#include "commands/command_editor.h"
#include "runtime/display_form.h"
#include "runtime/variable_store.h"

namespace tarn {

void CProgramCmd::VisitProperties(PropertyVisitor& v) {
    v.Text("Command", mCommand);
    v.Text("Variable", mVariable);
    v.Word("Wait", mWait);
}

void CProgramCmd::DeclareVariables(CVariableStore& store) const { store.Declare(mVariable); }

std::string CRunCmd::GetLabel() const { return "Run " + DisplayForm(mCommand); }

int32_t CRunCmd::EditProperties() { return EditWithInstalledEditor(*this); }

int32_t CExecuteCmd::EditProperties() { return EditWithInstalledEditor(*this); }

}  // namespace tarn
