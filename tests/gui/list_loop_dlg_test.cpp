/*
 * Checks the list loop's property dialog in both directions: a command's values reach the widgets,
 * and an OK writes the widgets back and declares the variable. The text is converted on each
 * crossing, since the command holds CR LF and the edit shows bare line feeds. The last statement
 * adds the dialog as a row to the shared dialog suites, so those run on it as well.
 */
#include "editor/dialogs/list_loop_dlg.h"

#include <QPushButton>

#include "commands/list_loop_cmd.h"
#include "dialog_harness.h"
#include "dialog_table.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"

namespace tarn::editor::test {
namespace {

TEST_F(PropertyDialogTest, ListLoopOpensOnItsValues) {
    CListLoopCmd cmd;
    cmd.mList = "one\r\ntwo\r\n";
    cmd.mVariable = "item";
    CListLoopDlg dialog(cmd, Context());
    EXPECT_EQ(dialog.windowTitle(), "List  Loop Properties");
    EXPECT_EQ(dialog.List()->toPlainText(), "one\ntwo\n");
    EXPECT_EQ(dialog.Variable()->currentText(), "item");
}

TEST_F(PropertyDialogTest, ListLoopOkWritesTheListWithCrLfAndDeclares) {
    CListLoopCmd cmd;
    // The watch has to exist before EditListLoop is called, because that call returns only after
    // the modal dialog has closed.
    auto answer = AnswerModalOf<CListLoopDlg>([](CListLoopDlg* dialog) {
        dialog->List()->setPlainText("a\n\nb c");
        dialog->Variable()->setEditText("item");
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditListLoop(cmd, Context()), 1);
    // The empty line survives: "a\n\nb c" has two line feeds, and each becomes its own CR LF.
    EXPECT_EQ(cmd.mList, "a\r\n\r\nb c");
    EXPECT_EQ(cmd.mVariable, "item");
    EXPECT_NE(variables.Find("item"), nullptr);
}

TEST_F(PropertyDialogTest, EnterInTheListStartsANewLine) {
    CListLoopCmd cmd;
    cmd.mVariable = "item";
    CListLoopDlg dialog(cmd, Context());
    ShowActive(dialog);
    dialog.List()->setFocus();
    QTest::keyClicks(dialog.List(), "a");
    QTest::keyClick(dialog.List(), Qt::Key_Return);
    QTest::keyClicks(dialog.List(), "b");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.List()->Bytes(), "a\r\nb");
}

// ---- Its rows of the dialog suites: each text not UTF-8, OK passing.

std::unique_ptr<PropertyRecord> ListLoopSubject() {
    auto cmd = std::make_unique<CListLoopCmd>();
    cmd->mVariable = kLatin;
    cmd->mList = kLatinLines;
    return cmd;
}

// The call is made only for its effect on the suites; the constant gives it a place to run at
// namespace scope.
[[maybe_unused]] const bool kRowsAdded = AddDialogRows({
    {"list_loop", ListLoopSubject, Open<CListLoopCmd, CListLoopDlg>, EditRegistered,
     [](QDialog& d) {
         auto& x = static_cast<CListLoopDlg&>(d);
         return WithButtons(x, {x.List(), x.Variable()});
     },
     "", NameRule::Required, VariableOf<CListLoopDlg>},
});

}  // namespace
}  // namespace tarn::editor::test
