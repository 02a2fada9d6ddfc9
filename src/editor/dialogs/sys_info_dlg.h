// CSysInfoDlg: "System Information Properties".
#pragma once

#include "editor/dialogs/property_dlg.h"

namespace tarn {
class CSysInfoCmd;
}

namespace tarn::editor {

class TableCombo;
class VariableCombo;

class CSysInfoDlg : public PropertyDlg {
    Q_OBJECT
  public:
    CSysInfoDlg(const CSysInfoCmd& cmd, const DialogContext& context);

    // Takes the command as an argument because the dialog keeps no reference to the one it was
    // built from.
    void StoreInto(CSysInfoCmd& cmd) const;

    TableCombo* Infos() const { return mInfos; }
    QLabel* Description() const { return mDescription; }
    VariableCombo* Variable() const { return mVariable; }
    QLabel* ResultType() const { return mResultType; }

  protected:
    bool Validate() override;

  private:
    void ShowInfo();

    // TableCombo::Fill emits no signal, so after filling this list the texts that depend on the
    // selected row need an explicit update. None of these pointers has an initial value here; the
    // constructor has to set them.
    TableCombo* mInfos;
    QLabel* mDescription;
    VariableCombo* mVariable;
    QLabel* mResultType;
};

// Opens the dialog modally on `cmd`; nonzero after OK (see edit_dialogs.h).
int32_t EditSysInfo(CSysInfoCmd& cmd, const DialogContext& context);

}  // namespace tarn::editor
