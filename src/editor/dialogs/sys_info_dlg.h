// CSysInfoDlg: "System Information Properties".
#pragma once

#include "editor/dialogs/property_dialog.h"

namespace tarn {
class CSysInfoCmd;
}

namespace tarn::editor {

class CTableCombo;
class CVariableCombo;

class CSysInfoDlg : public CPropertyDialog {
    Q_OBJECT
  public:
    CSysInfoDlg(const CSysInfoCmd& cmd, const DialogContext& context);

    void StoreInto(CSysInfoCmd& cmd) const;

    CTableCombo* Infos() const { return mInfos; }
    QLabel* Description() const { return mDescription; }
    CVariableCombo* Variable() const { return mVariable; }
    QLabel* ResultType() const { return mResultType; }

  protected:
    bool Validate() override;

  private:
    void ShowInfo();

    CTableCombo* mInfos;
    QLabel* mDescription;
    CVariableCombo* mVariable;
    QLabel* mResultType;
};

}  // namespace tarn::editor
