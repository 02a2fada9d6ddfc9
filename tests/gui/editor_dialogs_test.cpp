// The tree view reaches each command's dialog through EditProperties.
#include <QPushButton>

#include "commands/assign_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/assign_dlg.h"
#include "editor/dialogs/byte_edits.h"
#include "editor/dialogs/comment_dlg.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"
#include "editor_fixture.h"

namespace tarn::editor::test {
namespace {

TEST_F(EditorTest, EditingACommandOpensItsDialogAndRefreshesTheLabel) {
    Select("b");
    // The handler runs inside EditSelected, which blocks until the dialog closes, so it has to be
    // in place before that call.
    auto answer = AnswerModalOf<CCommentDlg>([](CCommentDlg* dialog) {
        EXPECT_EQ(dialog->Comment()->text(), "b");
        dialog->Comment()->setText("renamed");
        dialog->OkButton()->click();
    });
    View().EditSelected();
    // The new text has to reach the tree item as well as the model, without a Refill by the test.
    EXPECT_EQ(View().currentItem()->text(0), "renamed");
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(EditorTest, ANewAssignDeclaresItsNameInTheScript) {
    Select("b");
    auto answer = AnswerModalOf<CAssignDlg>([](CAssignDlg* dialog) {
        dialog->Value()->setText("1");
        dialog->Variable()->setEditText("count");
        dialog->OkButton()->click();
    });
    // The insertion brings up the Assign dialog, which the handler above fills in and accepts. The
    // unique_ptr hands the command over.
    ASSERT_TRUE(View().InsertCommand(std::make_unique<CAssignCmd>(), true));
    EXPECT_EQ(View().currentItem()->text(0), "count = 1");
    // Nothing declared "count" beforehand, so finding it shows that OK on the dialog did.
    EXPECT_NE(Doc().Script().Variables().Find("count"), nullptr);
}

}  // namespace
}  // namespace tarn::editor::test
