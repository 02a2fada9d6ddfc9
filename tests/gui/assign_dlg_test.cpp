/*
 * Checks the assign command's property dialog: the values it opens on, OK with a refused and then
 * an accepted variable name, and the Enter key in the variable combo. The modal test sets up its
 * answer before EditAssign, then compares the command and the declared variables. A row for the
 * shared dialog suites is added during static initialization.
 */
#include "editor/dialogs/assign_dlg.h"

#include <QPushButton>

#include "commands/assign_cmd.h"
#include "dialog_harness.h"
#include "dialog_table.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"

namespace tarn::editor::test {
namespace {

const char* const kBadName = "Variable name  must not include any ':' or ']' characters";

TEST_F(PropertyDialogTest, AssignOpensOnItsValues) {
    variables.Declare("other");
    CAssignCmd cmd;
    // "total" is not declared, yet the combo must show it as its text, while its list starts with
    // the declared "other".
    cmd.mVariable = "total";
    cmd.mValue = "[a]+1";
    CAssignDlg dialog(cmd, Context());
    EXPECT_EQ(dialog.windowTitle(), "Assign Properties");
    EXPECT_EQ(dialog.Value()->text(), "[a]+1");
    EXPECT_EQ(dialog.Variable()->currentText(), "total");
    EXPECT_EQ(dialog.Variable()->itemText(0), "other");
}

TEST_F(PropertyDialogTest, AssignOkWritesBothFieldsAndDeclaresAfterARefusal) {
    CAssignCmd cmd;
    cmd.mVariable = "old";
    auto answer = AnswerModalOf<CAssignDlg>([](CAssignDlg* dialog) {
        dialog->Value()->setText("");
        dialog->Variable()->setEditText("bad:name");
        // The reply is queued before the click because OK on "bad:name" raises a message box
        // inside click(). The refusal leaves the dialog open, so the same answer can correct the
        // name and press OK again.
        MessageBoxes::QueueAnswer(QMessageBox::Ok);
        dialog->OkButton()->click();
        dialog->Variable()->setEditText("total");
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditAssign(cmd, Context()), 1);
    EXPECT_EQ(ShownTexts(), QStringList{kBadName});
    EXPECT_EQ(cmd.mVariable, "total");
    EXPECT_EQ(cmd.mValue, "");
    EXPECT_NE(variables.Find("total"), nullptr);
    // A refused name must not be left behind among the variables.
    EXPECT_EQ(variables.Find("bad:name"), nullptr);
}

TEST_F(PropertyDialogTest, EnterInTheVariableComboPressesOk) {
    CAssignDlg dialog(CAssignCmd(), Context());
    // The dialog is shown first, so that isVisible() being false afterwards means Return closed
    // it.
    ShowActive(dialog);
    dialog.Variable()->setFocus();
    QTest::keyClicks(dialog.Variable(), "total");
    QTest::keyClick(dialog.Variable(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// ---- Its rows of the dialog suites: each text not UTF-8, OK passing.

std::unique_ptr<PropertyRecord> AssignSubject() {
    auto cmd = std::make_unique<CAssignCmd>();
    cmd->mVariable = kLatin;
    cmd->mValue = kLatin + "v";
    return cmd;
}

[[maybe_unused]] const bool kRowsAdded = AddDialogRows({
    {"assign", AssignSubject, Open<CAssignCmd, CAssignDlg>, EditRegistered,
     [](QDialog& d) {
         auto& x = static_cast<CAssignDlg&>(d);
         return WithButtons(x, {x.Value(), x.Variable()});
     },
     "", NameRule::Required, VariableOf<CAssignDlg>},
});

}  // namespace
}  // namespace tarn::editor::test
