// CAssignDlg: "Assign Properties".
#pragma once

#include "editor/dialogs/property_dialog.h"

namespace tarn {
class CAssignCmd;
}

namespace tarn::editor {

class CVariableCombo;
class CVariableEdit;

class CAssignDlg : public CPropertyDialog {
    Q_OBJECT
  public:
    CAssignDlg(const CAssignCmd& cmd, const DialogContext& context);

    void StoreInto(CAssignCmd& cmd) const;

    CVariableEdit* Value() const { return mValue; }
    CVariableCombo* Variable() const { return mVariable; }

  protected:
    bool Validate() override;

  private:
    CVariableEdit* mValue;
    CVariableCombo* mVariable;
};

}  // namespace tarn::editor
