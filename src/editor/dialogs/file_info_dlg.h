// CFileInfoDlg: "File Information Properties".
#pragma once

#include "editor/dialogs/property_dlg.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace tarn {
class CFileInfoCmd;
}

namespace tarn::editor {

class TableCombo;
class VariableCombo;
class CVariableEdit;

class CFileInfoDlg : public PropertyDlg {
    Q_OBJECT
  public:
    CFileInfoDlg(const CFileInfoCmd& cmd, const DialogContext& context);

    // Every field, the date/time choice also while its buttons are
    // disabled.
    void StoreInto(CFileInfoCmd& cmd) const;

    QTabBar* Tabs() const { return mTabs; }
    CVariableEdit* Item() const { return mItem; }
    QPushButton* BrowseItem() const { return mBrowseItem; }
    TableCombo* Infos() const { return mInfos; }
    QLabel* Description() const { return mDescription; }
    // By CFileInfoCmd::DateTime: date, time, date and time.
    QRadioButton* DateTimeButton(int32_t dateTime) const;
    VariableCombo* Variable() const { return mVariable; }
    QLabel* ResultType() const { return mResultType; }

  protected:
    bool Validate() override;

  private:
    // The current tab's information, with the dialog's code selected.
    void FillInfos();
    void ShowInfo();

    // The tab's index once the user chose one; until then the command's
    // Mode, which a damaged file may hold without a tab.
    int32_t mMode;
    // The code opened with, replaced only by an OK.
    int32_t mInfoType;
    QTabBar* mTabs;
    CVariableEdit* mItem;
    QPushButton* mBrowseItem;
    TableCombo* mInfos;
    QLabel* mDescription;
    QButtonGroup* mDateTime;
    VariableCombo* mVariable;
    QLabel* mResultType;
};

// Opens the dialog modally on `cmd`; nonzero after OK (see edit_dialogs.h).
int32_t EditFileInfo(CFileInfoCmd& cmd, const DialogContext& context);

}  // namespace tarn::editor
