#include "commands/list_loop_cmd.h"

#include "commands/command_editor.h"
#include "runtime/variable_store.h"

namespace tarn {

int32_t CListLoopCmd::EditProperties() { return EditWithInstalledEditor(*this); }

void CListLoopCmd::VisitProperties(PropertyVisitor& v) {
    v.Text("List", mList);
    v.Text("Variable", mVariable);
}

void CListLoopCmd::DeclareVariables(CVariableStore& store) const { store.Declare(mVariable); }

}  // namespace tarn
