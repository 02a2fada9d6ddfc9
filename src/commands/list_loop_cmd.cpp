#include "commands/list_loop_cmd.h"

#include "commands/command_editor.h"
#include "runtime/script.h"
#include "runtime/child_loop.h"
#include <algorithm>
#include "runtime/variable_store.h"

namespace tarn {

int32_t CListLoopCmd::EditProperties() { return EditWithInstalledEditor(*this); }

void CListLoopCmd::VisitProperties(PropertyVisitor& v) {
    v.Text("List", mList);
    v.Text("Variable", mVariable);
}

void CListLoopCmd::DeclareVariables(CVariableStore& store) const { store.Declare(mVariable); }


int32_t CListLoopCmd::Execute(CScript& script) {
    static constexpr std::string_view kLineBreaks = "\r\n";
    const std::string list = mList;
    const std::string_view items(list);
    size_t pos = 0;
    for (;;) {
        pos = items.find_first_not_of(kLineBreaks, pos);
        if (pos == std::string_view::npos) return RUN_OK;
        const size_t end = std::min(items.find_first_of(kLineBreaks, pos), items.size());
        script.Variables().SetValue(mVariable, script.ExpandText(items.substr(pos, end - pos)));
        pos = end;
        const int32_t status = RunChildren(*this, script);
        if (status != RUN_OK) return status;
    }
}

}  // namespace tarn
