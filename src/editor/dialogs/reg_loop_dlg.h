// CRegLoopDlg: "Registry Loop Properties".
#pragma once

#include "editor/dialogs/property_dlg.h"

class QCheckBox;
class QComboBox;
class QTabBar;

namespace tarn {
class CRegLoopCmd;
}

namespace tarn::editor {

class VariableCombo;
class CVariableEdit;

class CRegLoopDlg : public PropertyDlg {
    Q_OBJECT
  public:
    CRegLoopDlg(const CRegLoopCmd& cmd, const DialogContext& context);

    void StoreInto(CRegLoopCmd& cmd) const;

    QTabBar* Tabs() const { return mTabs; }
    QComboBox* Root() const { return mRoot; }
    CVariableEdit* Key() const { return mKey; }
    QCheckBox* SubKeys() const { return mSubKeys; }
    VariableCombo* Variable() const { return mVariable; }

  protected:
    bool Validate() override;

  private:
    void ChooseTab(int index);

    // The tab's index once the user chose one; until then the command's
    // Mode, which a damaged file may hold without a tab.
    int32_t mMode;
    int32_t mKeptRoot;
    QTabBar* mTabs;
    QComboBox* mRoot;
    CVariableEdit* mKey;
    QCheckBox* mSubKeys;
    VariableCombo* mVariable;
};

// Opens the dialog modally on `cmd`; nonzero after OK (see edit_dialogs.h).
int32_t EditRegLoop(CRegLoopCmd& cmd, const DialogContext& context);

}  // namespace tarn::editor
