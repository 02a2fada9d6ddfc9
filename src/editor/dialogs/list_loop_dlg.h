// CListLoopDlg: "List  Loop Properties" (two blanks, as the program has
// always called it).
#pragma once

#include "editor/dialogs/property_dlg.h"

namespace tarn {
class CListLoopCmd;
}

namespace tarn::editor {

class VariableCombo;
class VariableTextEdit;

class CListLoopDlg : public PropertyDlg {
    Q_OBJECT
  public:
    CListLoopDlg(const CListLoopCmd& cmd, const DialogContext& context);

    void StoreInto(CListLoopCmd& cmd) const;

    VariableTextEdit* List() const { return mList; }
    VariableCombo* Variable() const { return mVariable; }

  protected:
    bool Validate() override;

  private:
    VariableTextEdit* mList;
    VariableCombo* mVariable;
};

// Opens the dialog modally on `cmd`; nonzero after OK (see edit_dialogs.h).
int32_t EditListLoop(CListLoopCmd& cmd, const DialogContext& context);

}  // namespace tarn::editor
