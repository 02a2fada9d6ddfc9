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

// Opens the dialog modally on `cmd`; nonzero after OK (see edit_dialogs.h).
int32_t EditComment(CCommentCmd& cmd, const DialogContext& context);

}  // namespace tarn::editor
