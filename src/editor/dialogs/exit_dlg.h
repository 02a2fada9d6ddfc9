// CExitDlg: "Exit Properties": whether the Exit ends the script as failed.
#pragma once

#include "editor/dialogs/property_dlg.h"

class QCheckBox;

namespace tarn {
class CExitCmd;
}

namespace tarn::editor {

class CExitDlg : public PropertyDlg {
    Q_OBJECT
  public:
    CExitDlg(const CExitCmd& cmd, const DialogContext& context);

    void StoreInto(CExitCmd& cmd) const;

    QCheckBox* Failed() const { return mFailed; }

  private:
    QCheckBox* mFailed;
};

}  // namespace tarn::editor
