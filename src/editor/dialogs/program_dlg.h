// ProgramDlg: what the Run and Execute dialogs share: the choice between
// continuing the script at once and waiting for the program, and the
// variable that receives the exit code, which only a wait can fill.
#pragma once

#include <string>

#include "editor/dialogs/property_dlg.h"

class QRadioButton;
class QVBoxLayout;

namespace tarn {
class ProgramCmd;
}

namespace tarn::editor {

class VariableCombo;

class ProgramDlg : public PropertyDlg {
    Q_OBJECT
  public:
    void StoreInto(ProgramCmd& cmd) const;

    QRadioButton* ContinueButton() const { return mContinue; }
    QRadioButton* WaitButton() const { return mWait; }
    VariableCombo* Variable() const { return mVariable; }

  protected:
    using PropertyDlg::PropertyDlg;

    // Adds the wait choice (the first radio button says `continueText`) and
    // the variable to `layout`, below the command's controls, then lays out
    // the dialog. Call it once, at the end of the constructor.
    void FinishWith(QVBoxLayout* layout, const ProgramCmd& cmd, const QString& continueText);
    // The name is checked first; an empty one means no variable.
    bool Validate() override;
    virtual bool ValidateCommand() { return true; }
    virtual std::string CommandBytes() const = 0;

  private:
    QRadioButton* mContinue = nullptr;
    QRadioButton* mWait = nullptr;
    VariableCombo* mVariable = nullptr;
};

// Opens `dialog`; on OK writes it into `cmd` and declares the variable.
int32_t EditProgram(ProgramDlg& dialog, ProgramCmd& cmd, const DialogContext& context);

}  // namespace tarn::editor
