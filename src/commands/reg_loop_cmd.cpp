#include "commands/reg_loop_cmd.h"

#include "commands/command_editor.h"
#include "commands/registry_roots.h"
#include "runtime/display_form.h"
#include "runtime/variable_store.h"

namespace tarn {

std::string CRegLoopCmd::GetLabel() const {
    const std::string key = std::string(RegistryRootName(mRoot)) + "\\" + DisplayForm(mKey);
    switch (mMode) {
        case MODE_KEYS: return "For all registry keys in " + key;
        case MODE_VALUES: return "For all registry values in " + key;
        default: return {};
    }
}

int32_t CRegLoopCmd::EditProperties() { return EditWithInstalledEditor(*this); }

void CRegLoopCmd::VisitProperties(PropertyVisitor& v) {
    v.Word("Root", mRoot);
    v.Text("Key", mKey);
    v.Text("Variable", mVariable);
    v.Word("SubKeys", mSubKeys);
    v.Word("Mode", mMode);
}

void CRegLoopCmd::DeclareVariables(CVariableStore& store) const { store.Declare(mVariable); }

}  // namespace tarn
