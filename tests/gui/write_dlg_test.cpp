/*
 * Checks the Write dialog against the CWriteCmd it edits: the values it opens on, what OK refuses
 * and what is stored back. Line breaks are CR LF in the command and a single LF in the edit's
 * plain text, so expected values differ by side. The parameterised cases paste more than the
 * message can hold at various carets and selections, while a log collects Qt's warnings. The row
 * at the end adds the dialog to the shared suites when static objects are initialised.
 */
#include "editor/dialogs/write_dlg.h"

#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

#include "commands/write_cmd.h"
#include "dialog_harness.h"
#include "dialog_table.h"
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
    // The CR LF of the command shows as one line break.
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
    // Focus starts on the button, so that its move to the file field can be seen.
    dialog.OkButton()->setFocus();
    // The answer must be waiting before the click, because the message box appears during it.
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    dialog.OkButton()->click();
    ASSERT_EQ(ShownTexts(), QStringList{"Please enter a filename"});
    EXPECT_EQ(MessageBoxes::Shown().first().icon, MessageIcon::None);
    EXPECT_TRUE(dialog.File()->hasFocus());
    EXPECT_TRUE(dialog.isVisible());

    // Only the file name is filled in; the message stays empty and the second OK passes.
    QTest::keyClicks(dialog.File(), "log.txt");
    dialog.OkButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PropertyDialogTest, WriteOkWritesTheFourFieldsAndDeclaresNothing) {
    CWriteCmd cmd;
    // Set up before EditWrite, which returns only when the dialog has been answered.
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
    EXPECT_EQ(cmd.mMessage, "[name]\r\nends");
    EXPECT_EQ(cmd.mNewline, 0);
    // "[name]" in the file and the message is a reference, which must not add the name to the
    // store.
    EXPECT_TRUE(variables.Empty());
}

TEST_F(PropertyDialogTest, WriteEnterInTheMessageStartsANewLine) {
    CWriteCmd cmd;
    cmd.mFile = "log.txt";
    CWriteDlg dialog(cmd, Context());
    ShowActive(dialog);
    dialog.Message()->setFocus();
    QTest::keyClicks(dialog.Message(), "first");
    // Return would otherwise press a dialog's default button; the dialog must still be visible
    // after both line breaks.
    QTest::keyClick(dialog.Message(), Qt::Key_Return);
    QTest::keyClicks(dialog.Message(), "second");
    // Qt enters Shift+Return as a line separator and not as a new paragraph, yet it must be stored
    // as CR LF like the other.
    QTest::keyClick(dialog.Message(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(dialog.Message(), "third");
    EXPECT_TRUE(dialog.isVisible());
    dialog.OkButton()->click();
    // The dialog was not run through EditWrite, so its values are copied out by hand.
    dialog.StoreInto(cmd);
    EXPECT_EQ(cmd.mMessage, "first\r\nsecond\r\nthird");
}

TEST_F(PropertyDialogTest, WriteMessageRefusesWhatGoesBeyond65535Characters) {
    CWriteDlg dialog(CWriteCmd(), Context());
    dialog.Message()->insertPlainText(QString(65530, 'a'));
    // Five places are left after 65,530 characters, so "bcdef" goes in and "ghij" is dropped; the
    // insert is cut, not refused whole.
    dialog.Message()->insertPlainText("bcdefghij");
    EXPECT_EQ(dialog.Message()->toPlainText(), QString(65530, 'a') + "bcdef");
}

// Qt's warnings while it lives, such as a cursor put out of range.
class WarningLog {
  public:
    // The handler is process-wide and the list is shared and emptied here, so only one log should
    // live at a time.
    WarningLog() : mPrevious(qInstallMessageHandler(Record)) { Lines().clear(); }
    ~WarningLog() { qInstallMessageHandler(mPrevious); }
    // Static because Qt takes a plain function as handler, which has no object to reach.
    static QStringList& Lines() {
        static QStringList lines;
        return lines;
    }

  private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Keeps warnings and anything graver. Messages are not passed on to the previous handler
        // meanwhile.
        if (type != QtDebugMsg && type != QtInfoMsg) Lines() << text;
    }
    QtMessageHandler mPrevious;
};

constexpr int kMaxMessage = 65535;

// For "head|seltail" with 3 selected, the paste replaces "sel" and "head|tail" is kept; the bar
// marks where the pasted text belongs.
struct PasteCase {
    const char* name;
    const char* before;  // the message's text, "|" where the caret or the selection starts
    int selected;        // characters selected from "|"
    const char* kept;    // the text left around what the paste puts in
};

const PasteCase kPasteCases[] = {
    {"at_the_start", "|tail", 0, "|tail"},
    {"in_the_middle", "he|ad", 0, "he|ad"},
    {"at_the_end", "head|", 0, "head|"},
    {"over_a_selection", "head|seltail", 3, "head|tail"},
    {"over_everything", "|all of it", 9, "|"},
    {"several_lines_at_the_start", "|one\ntwo", 0, "|one\ntwo"},
};

class WritePasteTest : public PropertyDialogTest,
                       public ::testing::WithParamInterface<PasteCase> {};

// The paste is cut at its end so that the message holds 65,535 characters
// and the rest of the text stays; one Undo takes the paste back whole.
TEST_P(WritePasteTest, APasteIsCutToTheMessagesLimit) {
    const PasteCase& c = GetParam();
    const QString before = QString::fromUtf8(c.before);
    const QString kept = QString::fromUtf8(c.kept);
    // Also the caret position once the bar is removed, since nothing before it shifts.
    const qsizetype at = before.indexOf('|');
    CWriteCmd cmd;
    cmd.mFile = "log.txt";
    // remove() changes the string in place, so it works on a copy and `before` keeps its bar for
    // the undo check.
    cmd.mMessage = QString(before).remove('|').toStdString();
    CWriteDlg dialog(cmd, Context());
    // Starts after the dialog is built, so only the selection and the paste can add warnings.
    WarningLog warnings;
    QTextCursor cursor = dialog.Message()->textCursor();
    cursor.setPosition(static_cast<int>(at));
    cursor.setPosition(static_cast<int>(at) + c.selected, QTextCursor::KeepAnchor);
    dialog.Message()->setTextCursor(cursor);
    // More than the limit by itself, so every case has to cut it.
    QGuiApplication::clipboard()->setText(QString(70'000, 'p'));
    dialog.Message()->paste();
    EXPECT_TRUE(WarningLog::Lines().isEmpty()) << WarningLog::Lines().join('\n').toStdString();
    // The 1 is the bar in `kept`. "head|tail" has 9 characters, 8 of them text, which leaves room
    // for 65,527.
    const QString pasted(kMaxMessage - (kept.size() - 1), 'p');
    const QString expected = QString(kept).replace('|', pasted);
    const QString shown = dialog.Message()->toPlainText();
    // Compared as a condition, so that a failure prints the size and the last 20 characters and
    // not two texts of 65,535.
    EXPECT_TRUE(shown == expected)
        << shown.size() << " characters, " << shown.right(20).toStdString() << " at the end";
    dialog.StoreInto(cmd);
    // A line break counts once towards the limit, although it is stored as two bytes.
    EXPECT_EQ(QString::fromStdString(cmd.mMessage).replace("\r\n", "\n"), expected);
    // A single undo must also bring back the selection that the paste replaced.
    dialog.Message()->undo();
    EXPECT_EQ(dialog.Message()->toPlainText(), QString(before).remove('|'));
}

INSTANTIATE_TEST_SUITE_P(Pastes, WritePasteTest, ::testing::ValuesIn(kPasteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Its rows of the dialog suites: each text not UTF-8, OK passing.

std::unique_ptr<PropertyRecord> WriteSubject() {
    auto cmd = std::make_unique<CWriteCmd>();
    cmd->mFile = kLatin;
    cmd->mMessage = kLatinLines;
    // The second of the two choices, where Tab must enter the group.
    cmd->mAppend = 1;
    return cmd;
}

// The initialiser runs the registration; the constant itself is not read here. The unnamed
// namespace lets other test files use the same name.
[[maybe_unused]] const bool kRowsAdded = AddDialogRows({
    {"write", WriteSubject, Open<CWriteCmd, CWriteDlg>, EditRegistered,
     [](QDialog& d) {
         auto& x = static_cast<CWriteDlg&>(d);
         return WithButtons(x, {x.File(), x.BrowseButton(), x.CreateButton(), x.AppendButton(),
                                x.Message(), x.Newline()});
     },
     "", NameRule::None, nullptr},
});

}  // namespace
}  // namespace tarn::editor::test
