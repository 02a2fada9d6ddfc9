/*
 * Edits the value and target variable of an assign command. The dialog loads both when built;
 * EditAssign writes them back and declares the variable only after acceptance, returning 1, while
 * cancelling returns 0 and leaves the command untouched.
 */
#include "editor/dialogs/assign_dlg.h"

#include <QVBoxLayout>

#include "commands/assign_cmd.h"
#include "commands/field_rules.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"
#include "runtime/variable_store.h"

namespace tarn::editor {

CAssignDlg::CAssignDlg(const CAssignCmd& cmd, const DialogContext& context)
    : PropertyDlg(tr("Assign Properties"), context),
      mValue(new CVariableEdit(Variables(), this)),
      mVariable(new VariableCombo(Variables(), cmd.mVariable, this)) {
    mValue->SetBytes(cmd.mValue);
    auto* layout = new QVBoxLayout;
    layout->addWidget(BuddyLabel(tr("&Calculate the value of:"), mValue, this));
    layout->addWidget(mValue);
    layout->addWidget(BuddyLabel(tr("and store it in the &variable:"), mVariable, this));
    layout->addWidget(mVariable);
    setMinimumWidth(360);
    Finish(layout);
}

// Only the variable is checked; the value text is accepted without a test of whether it can be
// calculated.
bool CAssignDlg::Validate() { return mVariable->Check(kAssignVariableRule.Required()); }

void CAssignDlg::StoreInto(CAssignCmd& cmd) const {
    cmd.mValue = mValue->Bytes();
    cmd.mVariable = mVariable->Name();
}

int32_t EditAssign(CAssignCmd& cmd, const DialogContext& context) {
    CAssignDlg dialog(cmd, context);
    if (dialog.exec() != QDialog::Accepted) return 0;
    dialog.StoreInto(cmd);
    // Reads the name just stored, so it has to come after StoreInto.
    context.variables.Declare(cmd.mVariable);
    return 1;
}

}  // namespace tarn::editor
