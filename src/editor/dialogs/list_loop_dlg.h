// CListLoopDlg: "List  Loop Properties" (two blanks, as the program has
// always called it).
#pragma once

#include "editor/dialogs/property_dialog.h"

namespace tarn {
class CListLoopCmd;
}

namespace tarn::editor {

class CVariableCombo;
class CVariableTextEdit;

class CListLoopDlg : public CPropertyDialog {
    Q_OBJECT
  public:
    CListLoopDlg(const CListLoopCmd& cmd, const DialogContext& context);

    void StoreInto(CListLoopCmd& cmd) const;

    CVariableTextEdit* List() const { return mList; }
    CVariableCombo* Variable() const { return mVariable; }

  protected:
    bool Validate() override;

  private:
    CVariableTextEdit* mList;
    CVariableCombo* mVariable;
};

}  // namespace tarn::editor
