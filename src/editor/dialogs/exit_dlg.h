// CExitDlg: "Exit Properties", which only explains the command.
#pragma once

#include "editor/dialogs/property_dialog.h"

namespace tarn::editor {

class CExitDlg : public CPropertyDialog {
    Q_OBJECT
  public:
    explicit CExitDlg(const DialogContext& context);
};

}  // namespace tarn::editor
