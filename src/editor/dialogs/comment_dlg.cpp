/*
 * Edits the text of a comment command: the dialog loads its bytes, and EditComment stores them
 * back only on acceptance. Unlike the assign dialog, it adds no check of its own and declares no
 * variable.
 */
#include "editor/dialogs/comment_dlg.h"

#include <QVBoxLayout>

#include "commands/comment_cmd.h"
#include "editor/dialogs/byte_edits.h"

namespace tarn::editor {

CCommentDlg::CCommentDlg(const CCommentCmd& cmd, const DialogContext& context)
    : PropertyDlg(tr("Comment Properties"), context), mComment(new ByteLineEdit(this)) {
    mComment->SetBytes(cmd.mComment);
    auto* layout = new QVBoxLayout;
    layout->addWidget(BuddyLabel(tr("&Comment"), mComment, this));
    layout->addWidget(mComment);
    setMinimumWidth(360);
    Finish(layout);
}

// An untouched text comes back as its original bytes, even if they are not UTF-8.
void CCommentDlg::StoreInto(CCommentCmd& cmd) const { cmd.mComment = mComment->Bytes(); }

int32_t EditComment(CCommentCmd& cmd, const DialogContext& context) {
    CCommentDlg dialog(cmd, context);
    if (dialog.exec() != QDialog::Accepted) return 0;
    dialog.StoreInto(cmd);
    return 1;
}

}  // namespace tarn::editor
