#include "commands/list_loop_cmd.h"

#include <algorithm>

#include "model/child_loop.h"
#include "model/command_editor.h"
#include "runtime/script.h"
#include "runtime/variable_store.h"

namespace tarn {

int32_t CListLoopCmd::EditProperties() { return EditWithInstalledEditor(*this); }

void CListLoopCmd::VisitProperties(PropertyVisitor& v) {
    v.Text("List", mList);
    v.Text("Variable", mVariable);
}

void CListLoopCmd::DeclareVariables(CVariableStore& store) const { store.Declare(mVariable); }

namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

RunStatus CListLoopCmd::Execute(CScript& script) {
    const std::string list = mList;
    const char* const end = list.data() + list.size();
    const char* pos = list.data();
    for (;;) {
        pos = std::find_if_not(pos, end, IsLineBreak);
        if (pos == end) return RUN_OK;
        const char* const itemEnd = std::find_if(pos, end, IsLineBreak);
        script.Variables().SetValue(mVariable, script.ExpandText(std::string_view(pos, itemEnd)));
        pos = itemEnd;
        const RunStatus status = RunChildren(*this, script);
        if (status != RUN_OK) return status;
    }
}

}  // namespace tarn
