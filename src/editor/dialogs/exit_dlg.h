// CExitDlg: "Exit Properties", which only explains the command.
#pragma once

#include "editor/dialogs/property_dlg.h"

namespace tarn::editor {

class CExitDlg : public PropertyDlg {
    Q_OBJECT
  public:
    explicit CExitDlg(const DialogContext& context);
};

}  // namespace tarn::editor
