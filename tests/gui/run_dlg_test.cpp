/*
 * Checks the Run properties dialog in the same three stages as a user meets it: opening on a
 * command's values, refusing bad input on OK, and writing an accepted edit back through EditRun.
 * The refusal test walks one dialog through two errors and then an acceptance, so its steps depend
 * on each other and on their order.
 */
#include "editor/dialogs/run_dlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "commands/program_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"

namespace tarn::editor::test {
namespace {

// The two blanks after "name" belong to the expected text, which is compared exactly.
const char* const kBadName = "Variable name  must not include any ':' or ']' characters";

TEST_F(PropertyDialogTest, RunOpensOnItsValues) {
    variables.Declare("known");
    CRunCmd cmd;
    cmd.mCommand = "[prog] /q";
    cmd.mVariable = "code";
    CRunDlg dialog(cmd, Context());
    EXPECT_EQ(dialog.windowTitle(), "Run Properties");
    EXPECT_TRUE(LabelTexts(dialog).contains("Run a Windows application "));
    EXPECT_TRUE(LabelTexts(dialog).contains(
        "Include any required command line arguments after the application name."));
    EXPECT_EQ(GroupTitles(dialog),
              (QStringList{"&Application to run", "Variable to store e&xit code"}));
    EXPECT_EQ(dialog.Command()->text(), "[prog] /q");
    EXPECT_EQ(dialog.BrowseButton()->text(), "...");
    // The test never sets mWait, so this checks that a new command waits by default.
    EXPECT_TRUE(dialog.WaitButton()->isChecked());
    EXPECT_EQ(Items(*dialog.Variable()), QStringList{"known"});
    EXPECT_EQ(dialog.Variable()->currentText(), "code");
}

TEST_F(PropertyDialogTest, RunChecksTheNameBeforeTheCommand) {
    CRunDlg dialog(CRunCmd(), Context());
    ShowActive(dialog);
    // The command is empty here as well, yet just the complaint about the name appears, which
    // proves that the name is checked first.
    dialog.Variable()->setEditText("a:b");
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    dialog.OkButton()->click();
    EXPECT_EQ(ShownTexts(), QStringList{kBadName});
    EXPECT_TRUE(dialog.Variable()->hasFocus());

    MessageBoxes::ClearShown();
    // An empty name passes, since the exit code need not be stored. The check now gets as far as
    // the empty command.
    dialog.Variable()->setEditText("");
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    dialog.OkButton()->click();
    ASSERT_EQ(ShownTexts(), QStringList{"Please enter a command"});
    EXPECT_EQ(MessageBoxes::Shown().first().icon, MessageIcon::None);
    EXPECT_TRUE(dialog.Command()->hasFocus());
    EXPECT_TRUE(dialog.isVisible());

    // One blank is enough to count as a command, so the text is not trimmed before the test for
    // emptiness.
    QTest::keyClicks(dialog.Command(), " ");
    dialog.OkButton()->click();
    EXPECT_FALSE(dialog.isVisible()) << "a blank is a command line";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PropertyDialogTest, RunOkWritesEveryFieldAndDeclares) {
    CRunCmd cmd;
    cmd.mCommand = "old";
    // Starting from 0 makes the 1 expected below come from the click and not from the default.
    cmd.mWait = 0;
    auto answer = AnswerModalOf<CRunDlg>([](CRunDlg* dialog) {
        dialog->Command()->setText("notepad.exe c:\\x.txt");
        dialog->WaitButton()->click();
        dialog->Variable()->setEditText("code");
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditRun(cmd, Context()), 1);
    EXPECT_EQ(cmd.mCommand, "notepad.exe c:\\x.txt");
    EXPECT_EQ(cmd.mWait, 1);
    EXPECT_EQ(cmd.mVariable, "code");
    EXPECT_NE(variables.Find("code"), nullptr);
}

}  // namespace
}  // namespace tarn::editor::test
