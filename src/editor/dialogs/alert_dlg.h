// CAlertDlg: "Alert Properties", with a preview of the chosen icon.
#pragma once

#include "editor/dialogs/property_dlg.h"

class QCheckBox;
class QComboBox;

namespace tarn {
class CAlertCmd;
}

namespace tarn::editor {

class VariableCombo;
class CVariableEdit;

class CAlertDlg : public PropertyDlg {
    Q_OBJECT
  public:
    CAlertDlg(const CAlertCmd& cmd, const DialogContext& context);

    void StoreInto(CAlertCmd& cmd) const;

    CVariableEdit* Title() const { return mTitle; }
    CVariableEdit* Message() const { return mMessage; }
    QComboBox* IconList() const { return mIcon; }
    QLabel* IconPreview() const { return mPreview; }
    QComboBox* ButtonList() const { return mButtons; }
    VariableCombo* Variable() const { return mVariable; }
    QCheckBox* AutoCancel() const { return mAutoCancel; }

  protected:
    bool Validate() override;

  private:
    void ShowIcon(int type);

    CVariableEdit* mTitle;
    CVariableEdit* mMessage;
    QComboBox* mIcon;
    QLabel* mPreview;
    QComboBox* mButtons;
    VariableCombo* mVariable;
    QCheckBox* mAutoCancel;
    // Kept while the lists show no entry (values only a damaged file holds).
    int32_t mKeptType;
    int32_t mKeptButtons;
};

// Opens the dialog modally on `cmd`; nonzero after OK (see edit_dialogs.h).
int32_t EditAlert(CAlertCmd& cmd, const DialogContext& context);

}  // namespace tarn::editor
