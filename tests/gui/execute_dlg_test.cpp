/*
 * Tests the property dialog of CExecuteCmd, partly on a dialog built directly and partly through
 * EditExecute, where a prepared answer works the modal dialog. The command keeps its script with
 * "\r\n" line ends while the edit field shows "\n", and the tests check the conversion in both
 * directions. At the end the dialog is added to the table that the shared dialog suites run over.
 */
#include "editor/dialogs/execute_dlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "commands/program_cmd.h"
#include "dialog_harness.h"
#include "dialog_table.h"
#include "editor/dialogs/byte_edits.h"
#include "editor/dialogs/variable_combo.h"

namespace tarn::editor::test {
namespace {

TEST_F(PropertyDialogTest, ExecuteOpensOnItsValues) {
    CExecuteCmd cmd;
    cmd.mCommand = "echo a\r\nexit 5";
    cmd.mWait = 0;
    CExecuteDlg dialog(cmd, Context());
    EXPECT_EQ(dialog.windowTitle(), "Execute Properties");
    EXPECT_TRUE(LabelTexts(dialog).contains("Execute a CMD script "));
    EXPECT_EQ(GroupTitles(dialog), (QStringList{"&Script", "Variable to store e&xit code"}));
    EXPECT_EQ(dialog.Script()->toPlainText(), "echo a\nexit 5");
    EXPECT_TRUE(dialog.ContinueButton()->isChecked());
}

TEST_F(PropertyDialogTest, ExecuteEnterPressesOkAndCtrlEnterBreaksTheLine) {
    CExecuteDlg dialog(CExecuteCmd(), Context());
    ShowActive(dialog);
    dialog.Script()->setFocus();
    QTest::keyClicks(dialog.Script(), "echo a");
    // With Ctrl the key adds a line and leaves the dialog open; the plain Return further down
    // closes it as accepted.
    QTest::keyClick(dialog.Script(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(dialog.Script(), "exit 5");
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(dialog.Script(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    CExecuteCmd cmd;
    // The dialog was not run by EditExecute, so the test has to store the fields itself.
    dialog.StoreInto(cmd);
    EXPECT_EQ(cmd.mCommand, "echo a\r\nexit 5");
}

TEST_F(PropertyDialogTest, ExecuteOkAcceptsAnEmptyScriptAndWritesEveryField) {
    CExecuteCmd cmd;
    cmd.mCommand = "exit 1";
    // Prepared before EditExecute is called, because that call returns only once the lambda has
    // closed the dialog.
    auto answer = AnswerModalOf<CExecuteDlg>([](CExecuteDlg* dialog) {
        dialog->Script()->clear();
        dialog->Variable()->setEditText("status");
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditExecute(cmd, Context()), 1);
    EXPECT_TRUE(ShownTexts().isEmpty());
    EXPECT_EQ(cmd.mCommand, "");
    EXPECT_EQ(cmd.mWait, 1);
    EXPECT_EQ(cmd.mVariable, "status");
    // OK also enters the typed name in the variable list, besides storing it in the command.
    EXPECT_NE(variables.Find("status"), nullptr);
}

// ---- Its rows of the dialog suites: each text not UTF-8, OK passing.

std::unique_ptr<PropertyRecord> ExecuteSubject() {
    auto cmd = std::make_unique<CExecuteCmd>();
    cmd->mCommand = kLatinLines;
    cmd->mVariable = kLatin + "v";
    return cmd;
}

// The constant exists for its initializer, which adds the row during static initialization, before
// main runs.
[[maybe_unused]] const bool kRowsAdded = AddDialogRows({
    {"execute", ExecuteSubject, Open<CExecuteCmd, CExecuteDlg>, EditRegistered,
     [](QDialog& d) {
         auto& x = static_cast<CExecuteDlg&>(d);
         return WithButtons(x, {x.Script(), x.ContinueButton(), x.WaitButton(), x.Variable()});
     },
     "", NameRule::Optional, VariableOf<CExecuteDlg>},
});

}  // namespace
}  // namespace tarn::editor::test
