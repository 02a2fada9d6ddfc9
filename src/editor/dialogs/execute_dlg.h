// CExecuteDlg: "Execute Properties". The script is a plain edit in which
// Enter presses OK and Ctrl+Enter starts a new line.
#pragma once

#include "editor/dialogs/program_dlg.h"

namespace tarn {
class CExecuteCmd;
}

namespace tarn::editor {

class ByteTextEdit;

class CExecuteDlg : public ProgramDlg {
    Q_OBJECT
  public:
    CExecuteDlg(const CExecuteCmd& cmd, const DialogContext& context);

    ByteTextEdit* Script() const { return mScript; }

  protected:
    std::string CommandBytes() const override;

  private:
    ByteTextEdit* mScript;
};

// Opens the dialog modally on `cmd`; nonzero after OK (see edit_dialogs.h).
int32_t EditExecute(CExecuteCmd& cmd, const DialogContext& context);

}  // namespace tarn::editor
