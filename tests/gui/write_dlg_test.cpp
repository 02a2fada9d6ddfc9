/*
 * Checks the dialog for a write command in both directions: the command's fields fill the
 * controls, and OK puts the controls back into the command. Some tests build the dialog directly
 * and click its buttons, one goes through EditWrite and answers the modal dialog with a handler.
 * Message boxes are answered from a queue that must be filled before the click that raises one.
 * Line breaks are CR LF in the command and a single LF in the edit.
 */
#include "editor/dialogs/write_dlg.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "commands/write_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/variable_edit.h"

namespace tarn::editor::test {
namespace {

TEST_F(PropertyDialogTest, WriteOpensOnItsValues) {
    CWriteCmd cmd;
    cmd.mFile = "[:tempfolder]run.log";
    cmd.mMessage = "one\r\ntwo";
    cmd.mAppend = 1;
    cmd.mNewline = 0;
    CWriteDlg dialog(cmd, Context());
    EXPECT_EQ(dialog.windowTitle(), "Write Properties");
    EXPECT_EQ(GroupTitles(dialog), (QStringList{"&File", "&Message"}));
    EXPECT_EQ(dialog.File()->text(), "[:tempfolder]run.log");
    EXPECT_EQ(dialog.Message()->toPlainText(), "one\ntwo");
    EXPECT_EQ(dialog.CreateButton()->text(), "Always &create a new file");
    EXPECT_EQ(dialog.AppendButton()->text(), "&Append to existing file");
    EXPECT_FALSE(dialog.CreateButton()->isChecked());
    EXPECT_TRUE(dialog.AppendButton()->isChecked());
    EXPECT_EQ(dialog.Newline()->text(), "Add &Newline to end of message");
    EXPECT_FALSE(dialog.Newline()->isChecked());
}

TEST_F(PropertyDialogTest, WriteRefusesAnEmptyFileNameButNotAnEmptyMessage) {
    CWriteDlg dialog(CWriteCmd(), Context());
    ShowActive(dialog);
    // Moves the focus away from the file name, so that finding it there after the refusal shows
    // that the dialog put it back.
    dialog.OkButton()->setFocus();
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    dialog.OkButton()->click();
    ASSERT_EQ(ShownTexts(), QStringList{"Please enter a filename"});
    EXPECT_EQ(MessageBoxes::Shown().first().icon, MessageIcon::None);
    EXPECT_TRUE(dialog.File()->hasFocus());
    EXPECT_TRUE(dialog.isVisible());

    // Only the file name is filled in, so the second OK also shows that an empty message is
    // accepted.
    QTest::keyClicks(dialog.File(), "log.txt");
    dialog.OkButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PropertyDialogTest, WriteOkWritesTheFourFieldsAndDeclaresNothing) {
    CWriteCmd cmd;
    auto answer = AnswerModalOf<CWriteDlg>([](CWriteDlg* dialog) {
        // The reference names a variable that does not exist. The store must still be empty at the
        // end, so using a name here does not declare it.
        dialog->File()->setText("/tmp/[name].log");
        dialog->AppendButton()->click();
        dialog->Message()->setPlainText("[name]\nends");
        dialog->Newline()->setChecked(false);
        dialog->OkButton()->click();
    });
    // Returns 1 after OK; the handler above must be in place by now, as the call runs the dialog
    // to its end.
    EXPECT_EQ(EditWrite(cmd, Context()), 1);
    EXPECT_EQ(cmd.mFile, "/tmp/[name].log");
    EXPECT_EQ(cmd.mAppend, 1);
    EXPECT_EQ(cmd.mMessage, "[name]\r\nends");
    EXPECT_EQ(cmd.mNewline, 0);
    EXPECT_TRUE(variables.Empty());
}

TEST_F(PropertyDialogTest, WriteEnterInTheMessageStartsANewLine) {
    CWriteCmd cmd;
    // Without a file name the OK further down would be refused.
    cmd.mFile = "log.txt";
    CWriteDlg dialog(cmd, Context());
    ShowActive(dialog);
    dialog.Message()->setFocus();
    QTest::keyClicks(dialog.Message(), "first");
    QTest::keyClick(dialog.Message(), Qt::Key_Return);
    QTest::keyClicks(dialog.Message(), "second");
    // In a QPlainTextEdit, Shift+Return inserts a line separator character and not a new
    // paragraph. It has to be stored as CR LF just like the plain Return.
    QTest::keyClick(dialog.Message(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(dialog.Message(), "third");
    // Return in a dialog can press its default button; the message edit must take the key for
    // itself.
    EXPECT_TRUE(dialog.isVisible());
    dialog.OkButton()->click();
    dialog.StoreInto(cmd);
    EXPECT_EQ(cmd.mMessage, "first\r\nsecond\r\nthird");
}

TEST_F(PropertyDialogTest, WriteMessageRefusesWhatGoesBeyond65535Characters) {
    CWriteDlg dialog(CWriteCmd(), Context());
    dialog.Message()->insertPlainText(QString(65530, 'a'));
    // 65530 characters are in place, so 5 of these 9 still fit: "bcdef" stays and "ghij" is
    // dropped. The insertion is cut at the limit and not refused as a whole.
    dialog.Message()->insertPlainText("bcdefghij");
    EXPECT_EQ(dialog.Message()->toPlainText(), QString(65530, 'a') + "bcdef");
}

}  // namespace
}  // namespace tarn::editor::test
