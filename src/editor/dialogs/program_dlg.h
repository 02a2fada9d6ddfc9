// CProgramDlg: what the Run and Execute dialogs share: the choice between
// continuing the script at once and waiting for the program, and the
// variable that receives the exit code, which only a wait can fill.
#pragma once

#include <string>

#include "editor/dialogs/property_dialog.h"

class QRadioButton;
class QVBoxLayout;

namespace tarn {
class CProgramCmd;
}

namespace tarn::editor {

class CVariableCombo;

class CProgramDlg : public CPropertyDialog {
    Q_OBJECT
  public:
    void StoreInto(CProgramCmd& cmd) const;

    QRadioButton* ContinueButton() const { return mContinue; }
    QRadioButton* WaitButton() const { return mWait; }
    CVariableCombo* Variable() const { return mVariable; }

  protected:
    using CPropertyDialog::CPropertyDialog;

    // Adds the wait choice (the first radio button says `continueText`) and
    // the variable to `layout`, below the command's controls, then lays out
    // the dialog. Call it once, at the end of the constructor.
    void FinishWith(QVBoxLayout* layout, const CProgramCmd& cmd, const QString& continueText);
    // The name is checked first; an empty one means no variable.
    bool Validate() override;
    virtual bool ValidateCommand() { return true; }
    virtual std::string CommandBytes() const = 0;

  private:
    QRadioButton* mContinue = nullptr;
    QRadioButton* mWait = nullptr;
    CVariableCombo* mVariable = nullptr;
};

// Opens `dialog`; on OK writes it into `cmd` and declares the variable.
int32_t EditProgram(CProgramDlg& dialog, CProgramCmd& cmd, const DialogContext& context);

}  // namespace tarn::editor
