// CRunDlg: "Run Properties".
#pragma once

#include "editor/dialogs/program_dlg.h"

namespace tarn {
class CRunCmd;
}

class QPushButton;

namespace tarn::editor {

class CVariableEdit;

// Adds the command field to ProgramDlg. It has no StoreInto of its own: the field's text leaves
// through CommandBytes.
class CRunDlg : public ProgramDlg {
    Q_OBJECT
  public:
    CRunDlg(const CRunCmd& cmd, const DialogContext& context);

    CVariableEdit* Command() const { return mCommand; }
    QPushButton* BrowseButton() const { return mBrowse; }

  protected:
    bool ValidateCommand() override;
    std::string CommandBytes() const override;

  private:
    // A plain pointer, set once in the constructor; the Qt parent deletes the widget.
    CVariableEdit* mCommand;
    QPushButton* mBrowse;
};

// Opens the dialog modally on `cmd`; nonzero after OK (see edit_dialogs.h).
int32_t EditRun(CRunCmd& cmd, const DialogContext& context);

}  // namespace tarn::editor
