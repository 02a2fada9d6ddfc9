// CRegAccessDlg: "Registry Access Properties". The tab chooses between the
// actions on keys and those on values; the chosen action's usage bits say
// which controls it uses.
#pragma once

#include "editor/dialogs/property_dlg.h"

class QComboBox;
class QTabBar;

namespace tarn {
class CRegAccessCmd;
}

namespace tarn::editor {

class TableCombo;
class VariableCombo;
class CVariableEdit;

class CRegAccessDlg : public PropertyDlg {
    Q_OBJECT
  public:
    CRegAccessDlg(const CRegAccessCmd& cmd, const DialogContext& context);

    void StoreInto(CRegAccessCmd& cmd) const;

    QTabBar* Tabs() const { return mTabs; }
    TableCombo* Action() const { return mAction; }
    QLabel* Description() const { return mDescription; }
    QComboBox* Root() const { return mRoot; }
    CVariableEdit* Key() const { return mKey; }
    CVariableEdit* ValueName() const { return mValueName; }
    QComboBox* Type() const { return mType; }
    CVariableEdit* Value() const { return mValue; }
    VariableCombo* TypeVariable() const { return mTypeVar; }
    VariableCombo* ValueVariable() const { return mValueVar; }

  protected:
    bool Validate() override;

  private:
    void ChooseTab(int index);
    // The mode's actions, the one of mActionCode selected (the first when
    // the mode has none with that code).
    void FillActions();
    void ShowAction();

    // Until the user chooses a tab, the command's Mode, which a damaged
    // file may hold without a tab of its own.
    int32_t mMode;
    // Taken from the list only when OK is pressed, so that going to the
    // other tab and back selects the command's action again.
    int32_t mActionCode;
    int32_t mKeptRoot;
    int32_t mKeptType;
    QTabBar* mTabs;
    TableCombo* mAction;
    QLabel* mDescription;
    QComboBox* mRoot;
    CVariableEdit* mKey;
    CVariableEdit* mValueName;
    QComboBox* mType;
    CVariableEdit* mValue;
    VariableCombo* mTypeVar;
    VariableCombo* mValueVar;
};

// Opens the dialog modally on `cmd`; nonzero after OK (see edit_dialogs.h).
int32_t EditRegAccess(CRegAccessCmd& cmd, const DialogContext& context);

}  // namespace tarn::editor
