// CAssignDlg: "Assign Properties".
#pragma once

#include "editor/dialogs/property_dlg.h"

namespace tarn {
class CAssignCmd;
}

namespace tarn::editor {

class VariableCombo;
class CVariableEdit;

class CAssignDlg : public PropertyDlg {
    Q_OBJECT
  public:
    CAssignDlg(const CAssignCmd& cmd, const DialogContext& context);

    // Copies the controls into `cmd` without validating them, so it is meant for an accepted
    // dialog.
    void StoreInto(CAssignCmd& cmd) const;

    CVariableEdit* Value() const { return mValue; }
    VariableCombo* Variable() const { return mVariable; }

  protected:
    bool Validate() override;

  private:
    // Both are created with the dialog as their parent, so Qt deletes them with it.
    CVariableEdit* mValue;
    VariableCombo* mVariable;
};

// Opens the dialog modally on `cmd`; nonzero after OK (see edit_dialogs.h).
int32_t EditAssign(CAssignCmd& cmd, const DialogContext& context);

}  // namespace tarn::editor
