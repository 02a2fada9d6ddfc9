// CFileActionDlg: "File Action Properties".
#pragma once

#include <array>

#include "editor/dialogs/property_dlg.h"

class QCheckBox;
class QPushButton;
class QTabBar;

namespace tarn {
class CFileActionCmd;
}

namespace tarn::editor {

class TableCombo;
class CVariableEdit;

class CFileActionDlg : public PropertyDlg {
    Q_OBJECT
  public:
    // The attribute boxes, in this order.
    enum Attribute { ATTR_READ_ONLY, ATTR_ARCHIVE, ATTR_HIDDEN, ATTR_SYSTEM, ATTR_COUNT };

    CFileActionDlg(const CFileActionCmd& cmd, const DialogContext& context);

    // Every field, also from disabled controls; an indeterminate attribute
    // box leaves its attribute as it is when the action runs.
    void StoreInto(CFileActionCmd& cmd) const;

    QTabBar* Tabs() const { return mTabs; }
    TableCombo* Actions() const { return mActions; }
    QLabel* Description() const { return mDescription; }
    CVariableEdit* Source() const { return mSource; }
    QPushButton* BrowseSource() const { return mBrowseSource; }
    CVariableEdit* Dest() const { return mDest; }
    QPushButton* BrowseDest() const { return mBrowseDest; }
    QCheckBox* AttributeBox(Attribute attribute) const { return mAttributes[attribute]; }

  protected:
    bool Validate() override;

  private:
    // The current tab's actions, with the dialog's action code selected.
    void FillActions();
    // What the selected action uses is enabled, the rest keeps its contents.
    void ShowAction();

    // The tab's index once the user chose one; until then the command's
    // Mode, which a damaged file may hold without a tab.
    int32_t mMode;
    // The code opened with, replaced only by an OK: a tab that offers it
    // too selects it again.
    int32_t mAction;
    QTabBar* mTabs;
    TableCombo* mActions;
    QLabel* mDescription;
    CVariableEdit* mSource;
    QPushButton* mBrowseSource;
    CVariableEdit* mDest;
    QPushButton* mBrowseDest;
    std::array<QCheckBox*, ATTR_COUNT> mAttributes;
};

// Opens the dialog modally on `cmd`; nonzero after OK (see edit_dialogs.h).
int32_t EditFileAction(CFileActionCmd& cmd, const DialogContext& context);

}  // namespace tarn::editor
