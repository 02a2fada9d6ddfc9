// CFileLoopDlg: "File Loop Properties".
#pragma once

#include "editor/dialogs/property_dlg.h"

class QCheckBox;
class QPushButton;
class QTabBar;

namespace tarn {
class CFileLoopCmd;
}

namespace tarn::editor {

class VariableCombo;
class CVariableEdit;

class CFileLoopDlg : public PropertyDlg {
    Q_OBJECT
  public:
    CFileLoopDlg(const CFileLoopCmd& cmd, const DialogContext& context);

    // Every field, also from the controls the Volumes tab disables.
    void StoreInto(CFileLoopCmd& cmd) const;

    QTabBar* Tabs() const { return mTabs; }
    CVariableEdit* Folder() const { return mFolder; }
    QPushButton* BrowseFolder() const { return mBrowseFolder; }
    QCheckBox* SubFolders() const { return mSubFolders; }
    CVariableEdit* FileSpec() const { return mFileSpec; }
    VariableCombo* Variable() const { return mVariable; }

  protected:
    bool Validate() override;

  private:
    // The folder, the pattern and the subfolder choice mean nothing for
    // volumes.
    void EnableForTab();

    // The tab's index once the user chose one; until then the command's
    // Mode, which a damaged file may hold without a tab.
    int32_t mMode;
    QTabBar* mTabs;
    CVariableEdit* mFolder;
    QPushButton* mBrowseFolder;
    QCheckBox* mSubFolders;
    CVariableEdit* mFileSpec;
    VariableCombo* mVariable;
};

// Opens the dialog modally on `cmd`; nonzero after OK (see edit_dialogs.h).
int32_t EditFileLoop(CFileLoopCmd& cmd, const DialogContext& context);

}  // namespace tarn::editor
