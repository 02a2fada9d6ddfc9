// CWriteDlg: "Write Properties".
#pragma once

#include "editor/dialogs/property_dlg.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace tarn {
class CWriteCmd;
}

namespace tarn::editor {

class CVariableEdit;
class VariableTextEdit;

class CWriteDlg : public PropertyDlg {
    Q_OBJECT
  public:
    // Reads `cmd` to fill the controls and keeps no reference to it, so edits stay in the dialog
    // until StoreInto.
    CWriteDlg(const CWriteCmd& cmd, const DialogContext& context);

    void StoreInto(CWriteCmd& cmd) const;

    CVariableEdit* File() const { return mFile; }
    QPushButton* BrowseButton() const { return mBrowse; }
    QRadioButton* CreateButton() const { return mCreate; }
    QRadioButton* AppendButton() const { return mAppend; }
    VariableTextEdit* Message() const { return mMessage; }
    QCheckBox* Newline() const { return mNewline; }

  protected:
    // Refuses an empty file name and leaves the dialog open.
    bool Validate() override;

  private:
    // The dialog does not delete these controls itself; the constructor creates them under Qt
    // parents.
    CVariableEdit* mFile;
    QPushButton* mBrowse;
    // Checking one of these two unchecks the other, so StoreInto reads mAppend alone.
    QRadioButton* mCreate;
    QRadioButton* mAppend;
    VariableTextEdit* mMessage;
    QCheckBox* mNewline;
};

// Opens the dialog modally on `cmd`; nonzero after OK (see edit_dialogs.h).
int32_t EditWrite(CWriteCmd& cmd, const DialogContext& context);

}  // namespace tarn::editor
