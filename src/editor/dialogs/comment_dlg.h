// CCommentDlg: "Comment Properties".
#pragma once

#include "editor/dialogs/property_dialog.h"

namespace tarn {
class CCommentCmd;
}

namespace tarn::editor {

class CByteLineEdit;

class CCommentDlg : public CPropertyDialog {
    Q_OBJECT
  public:
    CCommentDlg(const CCommentCmd& cmd, const DialogContext& context);

    // The text exactly as typed; it may be empty.
    void StoreInto(CCommentCmd& cmd) const;

    CByteLineEdit* Comment() const { return mComment; }

  private:
    CByteLineEdit* mComment;
};

}  // namespace tarn::editor
