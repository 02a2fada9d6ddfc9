// CWriteDlg: "Write Properties".
#pragma once

#include "editor/dialogs/property_dialog.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace tarn {
class CWriteCmd;
}

namespace tarn::editor {

class CVariableEdit;
class CVariableTextEdit;

class CWriteDlg : public CPropertyDialog {
    Q_OBJECT
  public:
    CWriteDlg(const CWriteCmd& cmd, const DialogContext& context);

    void StoreInto(CWriteCmd& cmd) const;

    CVariableEdit* File() const { return mFile; }
    QPushButton* BrowseButton() const { return mBrowse; }
    QRadioButton* CreateButton() const { return mCreate; }
    QRadioButton* AppendButton() const { return mAppend; }
    CVariableTextEdit* Message() const { return mMessage; }
    QCheckBox* Newline() const { return mNewline; }

  protected:
    bool Validate() override;

  private:
    CVariableEdit* mFile;
    QPushButton* mBrowse;
    QRadioButton* mCreate;
    QRadioButton* mAppend;
    CVariableTextEdit* mMessage;
    QCheckBox* mNewline;
};

}  // namespace tarn::editor
