/*
 * Checks that the comment dialog shows its text unaltered and that OK stores even an empty one,
 * and adds the dialog's row to the shared suites.
 */
#include "editor/dialogs/comment_dlg.h"

#include <QPushButton>

#include "commands/comment_cmd.h"
#include "dialog_harness.h"
#include "dialog_table.h"
#include "editor/dialogs/byte_edits.h"

namespace tarn::editor::test {
namespace {

TEST_F(PropertyDialogTest, CommentOkStoresTheTextAsTypedEvenEmpty) {
    CCommentCmd cmd;
    // The leading spaces and the brackets would reveal any trimming or expansion of the text on
    // its way into the dialog.
    cmd.mComment = "  [not expanded]";
    auto answer = AnswerModalOf<CCommentDlg>([](CCommentDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Comment Properties");
        EXPECT_EQ(dialog->Comment()->text(), "  [not expanded]");
        dialog->Comment()->clear();
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditComment(cmd, Context()), 1);
    EXPECT_EQ(cmd.mComment, "");
}

// ---- Its rows of the dialog suites: each text not UTF-8, OK passing.

std::unique_ptr<PropertyRecord> CommentSubject() {
    auto cmd = std::make_unique<CCommentCmd>();
    cmd->mComment = kLatin;
    return cmd;
}

// Initializing this constant is what adds the row. A comment names no variable, hence
// NameRule::None and no function to find a variable field.
[[maybe_unused]] const bool kRowsAdded = AddDialogRows({
    {"comment", CommentSubject, Open<CCommentCmd, CCommentDlg>, EditRegistered,
     [](QDialog& d) {
         auto& x = static_cast<CCommentDlg&>(d);
         return WithButtons(x, {x.Comment()});
     },
     "", NameRule::None, nullptr},
});

}  // namespace
}  // namespace tarn::editor::test
