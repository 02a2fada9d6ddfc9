// The Alert and Write to File dialogs.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <optional>

#include "commands/alert_cmd.h"
#include "commands/write_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/alert_dlg.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"
#include "editor/dialogs/write_dlg.h"

namespace tarn::editor::test {
namespace {

// Keeps the row order, so position i in the result is the entry at index i.
QStringList Entries(const QComboBox& list) {
    QStringList entries;
    for (int i = 0; i < list.count(); ++i) entries << list.itemText(i);
    return entries;
}

// findChildren also looks inside nested widgets, so a group box counts wherever it sits in the
// dialog.
QStringList GroupTitles(const QWidget& dialog) {
    QStringList titles;
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) titles << group->title();
    return titles;
}

// ---- Alert

TEST_F(PropertyDialogTest, AlertOpensANewCommandOnItsDefaults) {
    // With one variable declared, the list must offer it while the edit text stays empty: a new
    // command has no return variable chosen.
    variables.Declare("answer");
    CAlertDlg dialog(CAlertCmd(), Context());
    EXPECT_EQ(dialog.windowTitle(), "Alert Properties");
    // The '&' in a title marks its shortcut letter, so these expectations fix the shortcuts as
    // well as the wording.
    EXPECT_EQ(GroupTitles(dialog),
              (QStringList{"&Title displayed on Alert Dialog", "&Message displayed on Alert Dialog",
                           "T&ype of Icon", "&Buttons Available", "&Return variable"}));
    EXPECT_EQ(dialog.Title()->text(), "Tarn");
    EXPECT_EQ(dialog.Message()->text(), "");
    EXPECT_EQ(Entries(*dialog.IconList()),
              (QStringList{"Information", "Warning", "Error", "Question", "None"}));
    EXPECT_EQ(dialog.IconList()->currentIndex(), 0);
    EXPECT_EQ(Entries(*dialog.ButtonList()),
              (QStringList{"OK", "OK/Cancel", "Yes/No", "Yes/No/Cancel"}));
    EXPECT_EQ(dialog.ButtonList()->currentIndex(), 0);
    EXPECT_EQ(Entries(*dialog.Variable()), QStringList{"answer"});
    EXPECT_EQ(dialog.Variable()->currentText(), "");
    EXPECT_EQ(dialog.AutoCancel()->text(), "Auto&cancel script");
    EXPECT_TRUE(dialog.AutoCancel()->isChecked());
}

// One icon choice and the picture expected for it. `type` is used both as the command's mType and
// as the row to select in the icon list.
struct PreviewCase {
    const char* name;
    int32_t type;
    // "None" is a choice of its own with an empty preview, which the optional keeps apart from the
    // real pictures.
    std::optional<QStyle::StandardPixmap> picture;  // none: no icon
};

const PreviewCase kPreviewCases[] = {
    {"information", 0, QStyle::SP_MessageBoxInformation},
    {"warning", 1, QStyle::SP_MessageBoxWarning},
    {"error", 2, QStyle::SP_MessageBoxCritical},
    {"question", 3, QStyle::SP_MessageBoxQuestion},
    {"none", 4, std::nullopt},
};

class IconPreviewTest : public PropertyDialogTest,
                        public ::testing::WithParamInterface<PreviewCase> {
  protected:
    // Compares the preview with what the dialog's style draws. For a case without a picture the
    // preview must be a null pixmap, and nothing else is compared.
    static void ExpectPreview(const CAlertDlg& dialog, const PreviewCase& expected) {
        const QPixmap shown = dialog.IconPreview()->pixmap();
        if (!expected.picture) {
            EXPECT_TRUE(shown.isNull());
            return;
        }
        const QIcon standard = dialog.style()->standardIcon(*expected.picture, nullptr, &dialog);
        ASSERT_FALSE(shown.isNull());
        // The standard icon is rendered at the size the preview has, then both are compared as
        // images, because pixmaps have no comparison by content.
        EXPECT_EQ(shown.toImage(), standard.pixmap(shown.size()).toImage());
    }
};

// The first check covers the icon set up from the command when the dialog opens; those in the loop
// cover the updates after a choice.
TEST_P(IconPreviewTest, ShowsTheStandardIconOnOpeningAndOnEveryChoice) {
    CAlertCmd cmd;
    cmd.mType = GetParam().type;
    CAlertDlg dialog(cmd, Context());
    ExpectPreview(dialog, GetParam());
    for (const PreviewCase& other : kPreviewCases) {
        // Adds the name of the chosen icon to a failure message, since the test's own name only
        // tells which icon the dialog opened on.
        SCOPED_TRACE(other.name);
        dialog.IconList()->setCurrentIndex(other.type);
        ExpectPreview(dialog, other);
    }
}

// Turns each row of the table into a test of its own, named after the row.
INSTANTIATE_TEST_SUITE_P(Types, IconPreviewTest, ::testing::ValuesIn(kPreviewCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through all six fields in one pass. The new values all differ from the defaults, so a field
// that was left out would keep its default and fail.
TEST_F(PropertyDialogTest, AlertOkWritesAllSixFieldsAndDeclares) {
    CAlertCmd cmd;
    // The callback is registered before EditAlert is called, as it is what answers the dialog that
    // EditAlert opens.
    auto answer = AnswerModalOf<CAlertDlg>([](CAlertDlg* dialog) {
        dialog->Title()->setText("Backup");
        dialog->Message()->setText("Copy [n] files?");
        // Row 3 is Question and, below, row 2 is Yes/No; the same numbers are expected in mType
        // and mButtons.
        dialog->IconList()->setCurrentIndex(3);
        dialog->ButtonList()->setCurrentIndex(2);
        dialog->Variable()->setEditText("answer");
        dialog->AutoCancel()->setChecked(false);
        dialog->OkButton()->click();
    });
    // EditAlert returns 1 when the dialog was accepted and 0 when it was cancelled, as the cancel
    // test shows.
    EXPECT_EQ(EditAlert(cmd, Context()), 1);
    EXPECT_EQ(cmd.mTitle, "Backup");
    EXPECT_EQ(cmd.mMessage, "Copy [n] files?");
    EXPECT_EQ(cmd.mType, 3);
    EXPECT_EQ(cmd.mButtons, 2);
    EXPECT_EQ(cmd.mVariable, "answer");
    EXPECT_EQ(cmd.mAutoCancel, 0);
    // Nothing in the test declared the name, so OK must have done it.
    EXPECT_NE(variables.Find("answer"), nullptr);
}

// Edits several fields and then rejects the dialog: neither the command nor the set of variables
// may change.
TEST_F(PropertyDialogTest, AlertCancelChangesNothing) {
    CAlertCmd cmd;
    auto answer = AnswerModalOf<CAlertDlg>([](CAlertDlg* dialog) {
        dialog->Title()->setText("Other");
        dialog->IconList()->setCurrentIndex(2);
        dialog->Variable()->setEditText("answer");
        dialog->AutoCancel()->setChecked(false);
        dialog->reject();
    });
    EXPECT_EQ(EditAlert(cmd, Context()), 0);
    // These are the values of a fresh command, so they also fix the defaults of CAlertCmd.
    EXPECT_EQ(cmd.mTitle, "Tarn");
    EXPECT_EQ(cmd.mType, 0);
    EXPECT_EQ(cmd.mAutoCancel, 1);
    // The name typed into the variable box must not be declared on cancel.
    EXPECT_TRUE(variables.Empty());
}

// A command may carry numbers the lists have no row for. The dialog then shows no selection, and
// OK without a new choice must keep the numbers.
TEST_F(PropertyDialogTest, AlertKeepsAnIconAndButtonsItHasNoEntryFor) {
    CAlertCmd cmd;
    // Unlike -1, 7 differs from the empty selection's index, so storing the index by mistake would
    // be noticed.
    cmd.mType = 7;
    cmd.mButtons = -1;
    auto answer = AnswerModalOf<CAlertDlg>([](CAlertDlg* dialog) {
        EXPECT_EQ(dialog->IconList()->currentIndex(), -1);
        EXPECT_TRUE(dialog->IconPreview()->pixmap().isNull());
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditAlert(cmd, Context()), 1);
    EXPECT_EQ(cmd.mType, 7);
    EXPECT_EQ(cmd.mButtons, -1);
}

// ---- The single-line edits that refuse input beyond their length.

struct LimitCase {
    const char* name;
    // Plain function pointers; the lambdas in the table capture nothing and therefore convert to
    // them.
    std::unique_ptr<CPropertyDialog> (*open)(const DialogContext&);
    // Casts the dialog to its concrete class, so it may only be used on the dialog that `open` of
    // the same row made.
    QLineEdit* (*edit)(CPropertyDialog&);
    // The most characters that typing may reach.
    int limit;
};

const LimitCase kLimitCases[] = {
    {"alert_title",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CAlertDlg>(CAlertCmd(), c);
     },
     [](CPropertyDialog& d) -> QLineEdit* { return static_cast<CAlertDlg&>(d).Title(); }, 128},
    {"alert_message",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CAlertDlg>(CAlertCmd(), c);
     },
     [](CPropertyDialog& d) -> QLineEdit* { return static_cast<CAlertDlg&>(d).Message(); }, 2048},
    {"write_file",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CWriteDlg>(CWriteCmd(), c);
     },
     [](CPropertyDialog& d) -> QLineEdit* { return static_cast<CWriteDlg&>(d).File(); }, 2048},
};

class LengthLimitTest : public PropertyDialogTest,
                        public ::testing::WithParamInterface<LimitCase> {};

// Fills the edit to one below its limit and types three characters more. For the title that is 127
// times 'a', then "bcd", of which only "b" fits as character 128.
TEST_P(LengthLimitTest, TypingStopsAtTheLimit) {
    std::unique_ptr<CPropertyDialog> dialog = GetParam().open(Context());
    QLineEdit* edit = GetParam().edit(*dialog);
    // The window is shown and active before the edit is given the keyboard focus.
    ShowActive(*dialog);
    edit->setFocus();
    edit->setText(QString(GetParam().limit - 1, 'a'));
    // Moves the cursor to the end; false means without selecting, since typing would replace a
    // selection.
    edit->end(false);
    QTest::keyClicks(edit, "bcd");
    EXPECT_EQ(edit->text(), QString(GetParam().limit - 1, 'a') + "b");
}

INSTANTIATE_TEST_SUITE_P(Edits, LengthLimitTest, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the typing limit: 200 characters exceed the title's 128, but text that is
// already in the command is neither cut when shown nor when OK stores it.
TEST_F(PropertyDialogTest, ALongerTextFromAFileIsShownWholeAndKept) {
    CAlertCmd cmd;
    cmd.mTitle = std::string(200, 't');
    auto answer = AnswerModalOf<CAlertDlg>([](CAlertDlg* dialog) {
        EXPECT_EQ(dialog->Title()->text().size(), 200);
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditAlert(cmd, Context()), 1);
    EXPECT_EQ(cmd.mTitle, std::string(200, 't'));
}

// ---- Write to File

TEST_F(PropertyDialogTest, WriteOpensOnItsValues) {
    CWriteCmd cmd;
    cmd.mFile = "[:tempfolder]run.log";
    // The command separates lines with "\r\n", while the text widget has plain "\n"; the check
    // further down expects the converted form.
    cmd.mMessage = "one\r\ntwo";
    // Append on and newline off are the opposite of a fresh command's values, so a dialog that
    // ignored the command would fail.
    cmd.mAppend = 1;
    cmd.mNewline = 0;
    CWriteDlg dialog(cmd, Context());
    EXPECT_EQ(dialog.windowTitle(), "Write Properties");
    EXPECT_EQ(GroupTitles(dialog), (QStringList{"&File", "&Message"}));
    // The variable in brackets is shown as written, not replaced by its value.
    EXPECT_EQ(dialog.File()->text(), "[:tempfolder]run.log");
    EXPECT_EQ(dialog.Message()->toPlainText(), "one\ntwo");
    EXPECT_EQ(dialog.CreateButton()->text(), "Always &create a new file");
    EXPECT_EQ(dialog.AppendButton()->text(), "&Append to existing file");
    EXPECT_FALSE(dialog.CreateButton()->isChecked());
    EXPECT_TRUE(dialog.AppendButton()->isChecked());
    EXPECT_EQ(dialog.Newline()->text(), "Add &Newline to end of message");
    EXPECT_FALSE(dialog.Newline()->isChecked());
}

// The first click on OK must be refused and leave the dialog open; the second, with only the file
// name added, must close it although the message is still empty.
TEST_F(PropertyDialogTest, WriteRefusesAnEmptyFileNameButNotAnEmptyMessage) {
    CWriteDlg dialog(CWriteCmd(), Context());
    ShowActive(dialog);
    // Moves the focus away from the file edit first, so that finding it there later proves the
    // refusal put it back.
    dialog.OkButton()->setFocus();
    // The answer is queued before the click that brings up the message box.
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    dialog.OkButton()->click();
    ASSERT_EQ(ShownTexts(), QStringList{"Please enter a filename"});
    EXPECT_EQ(MessageBoxes::Shown().first().icon, MessageIcon::None);
    EXPECT_TRUE(dialog.File()->hasFocus());
    EXPECT_TRUE(dialog.isVisible());

    QTest::keyClicks(dialog.File(), "log.txt");
    dialog.OkButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The brackets in file name and message are kept as typed, and "[name]" does not become a declared
// variable, unlike the return variable of an Alert.
TEST_F(PropertyDialogTest, WriteOkWritesTheFourFieldsAndDeclaresNothing) {
    CWriteCmd cmd;
    auto answer = AnswerModalOf<CWriteDlg>([](CWriteDlg* dialog) {
        dialog->File()->setText("/tmp/[name].log");
        dialog->AppendButton()->click();
        dialog->Message()->setPlainText("[name]\nends");
        dialog->Newline()->setChecked(false);
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditWrite(cmd, Context()), 1);
    EXPECT_EQ(cmd.mFile, "/tmp/[name].log");
    EXPECT_EQ(cmd.mAppend, 1);
    // The line break goes back to "\r\n" on the way into the command.
    EXPECT_EQ(cmd.mMessage, "[name]\r\nends");
    EXPECT_EQ(cmd.mNewline, 0);
    EXPECT_TRUE(variables.Empty());
}

// Only the file name is set beforehand, so the last two checks also show the defaults of
// CWriteCmd: create a new file and add a newline.
TEST_F(PropertyDialogTest, WriteCancelChangesNothing) {
    CWriteCmd cmd;
    cmd.mFile = "keep.log";
    auto answer = AnswerModalOf<CWriteDlg>([](CWriteDlg* dialog) {
        dialog->File()->setText("lost.log");
        dialog->AppendButton()->click();
        dialog->Newline()->setChecked(false);
        dialog->CancelButton()->click();
    });
    EXPECT_EQ(EditWrite(cmd, Context()), 0);
    EXPECT_EQ(cmd.mFile, "keep.log");
    EXPECT_EQ(cmd.mAppend, 0);
    EXPECT_EQ(cmd.mNewline, 1);
}

// Return in the message must insert a line break and not press the dialog's default button; the
// dialog still being visible shows that.
TEST_F(PropertyDialogTest, WriteEnterInTheMessageStartsANewLine) {
    CWriteCmd cmd;
    // Needed because OK refuses an empty file name.
    cmd.mFile = "log.txt";
    CWriteDlg dialog(cmd, Context());
    ShowActive(dialog);
    dialog.Message()->setFocus();
    QTest::keyClicks(dialog.Message(), "first");
    QTest::keyClick(dialog.Message(), Qt::Key_Return);
    QTest::keyClicks(dialog.Message(), "second");
    // Qt's text edits insert a line separator for Shift+Return instead of a new paragraph; it has
    // to be stored as the same "\r\n".
    QTest::keyClick(dialog.Message(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(dialog.Message(), "third");
    EXPECT_TRUE(dialog.isVisible());
    dialog.OkButton()->click();
    // The dialog was opened directly and not through EditWrite, so the test copies the values into
    // the command itself.
    dialog.StoreInto(cmd);
    EXPECT_EQ(cmd.mMessage, "first\r\nsecond\r\nthird");
}

// Text that would cross the limit is cut, not refused as a whole: after 65530 characters there is
// room for 5 of the 9 inserted, which leaves "bcdef".
TEST_F(PropertyDialogTest, WriteMessageRefusesWhatGoesBeyond65535Characters) {
    CWriteDlg dialog(CWriteCmd(), Context());
    dialog.Message()->insertPlainText(QString(65530, 'a'));
    dialog.Message()->insertPlainText("bcdefghij");
    EXPECT_EQ(dialog.Message()->toPlainText(), QString(65530, 'a') + "bcdef");
}

TEST_F(PropertyDialogTest, WriteBrowseReplacesTheFileNameAndCancelKeepsIt) {
    CWriteCmd cmd;
    cmd.mFile = "/var/log/old.log";
    CWriteDlg dialog(cmd, Context());
    // An empty name stands for a cancelled file dialog, as with Qt's own; the edit must then keep
    // its text.
    FileDialogs::QueueFileName("");
    dialog.BrowseButton()->click();
    EXPECT_EQ(dialog.File()->text(), "/var/log/old.log");
    // The second click shows that a chosen name replaces the old one entirely and that an earlier
    // cancel has no lasting effect.
    FileDialogs::QueueFileName("/var/log/new.log");
    dialog.BrowseButton()->click();
    EXPECT_EQ(dialog.File()->text(), "/var/log/new.log");
}

}  // namespace
}  // namespace tarn::editor::test
