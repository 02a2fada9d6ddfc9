/*
 * Opens the comment dialog through EditComment, has a prepared answer empty the text and press OK,
 * and checks that the command then holds the empty string.
 */
#include "editor/dialogs/comment_dlg.h"

#include <QPushButton>

#include "commands/comment_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/byte_edits.h"

namespace tarn::editor::test {
namespace {

TEST_F(PropertyDialogTest, CommentOkStoresTheTextAsTypedEvenEmpty) {
    CCommentCmd cmd;
    cmd.mComment = "  [not expanded]";
    // Set up before EditComment, which does not return until the dialog is closed.
    auto answer = AnswerModalOf<CCommentDlg>([](CCommentDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Comment Properties");
        EXPECT_EQ(dialog->Comment()->text(), "  [not expanded]");
        dialog->Comment()->clear();
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditComment(cmd, Context()), 1);
    EXPECT_EQ(cmd.mComment, "");
}

}  // namespace
}  // namespace tarn::editor::test
