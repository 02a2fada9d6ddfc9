// CCommentDlg: "Comment Properties".
#pragma once

#include "editor/dialogs/property_dlg.h"

namespace tarn {
class CCommentCmd;
}

namespace tarn::editor {

class ByteLineEdit;

class CCommentDlg : public PropertyDlg {
    Q_OBJECT
  public:
    CCommentDlg(const CCommentCmd& cmd, const DialogContext& context);

    // The text exactly as typed; it may be empty.
    void StoreInto(CCommentCmd& cmd) const;

    ByteLineEdit* Comment() const { return mComment; }

  private:
    ByteLineEdit* mComment;
};

}  // namespace tarn::editor
