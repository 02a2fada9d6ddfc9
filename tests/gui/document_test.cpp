/*
 * Checks how a script document is saved, opened, replaced and given a shortcut, how the command
 * line is parsed, and how a script runs without the editor. The document tests start from the tree
 * "Root{Lloop{a1} b}" and compare outlines, the modified mark and the bytes on disk. Message boxes
 * are answered from a queue, so a test queues its answers before the call that shows the messages
 * and reads the log of shown texts afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <fstream>

#include "commands/write_cmd.h"
#include "editor/script_app.h"
#include "editor/shortcut_dlg.h"
#include "editor_fixture.h"
#include "modal_answers.h"
#include "model/script_file.h"
#include "support/case_name.h"
#include "support/file_bytes.h"
#include "support/watched_files.h"

namespace tarn::editor::test {
namespace {

// Binary mode keeps the bytes as given. The stream is a temporary, closed at the end of the
// statement, so the file is complete when the caller opens it.
void WriteFile(const QString& path, const std::string& bytes) {
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

QStringList ShownTexts() {
    QStringList texts;
    for (const ShownMessage& message : MessageBoxes::Shown()) texts << message.text;
    return texts;
}

// Each test gets its own temporary folder, which is removed with the fixture, so file names can
// repeat between tests.
class DocumentTest : public EditorTest {
  protected:
    QString PathOf(const char* name) const { return folder.filePath(QLatin1String(name)); }
    QTemporaryDir folder;
};

TEST_F(DocumentTest, SaveThenOpenGivesTheSameTreeUnmodified) {
    const QString path = PathOf("a.trn");
    ASSERT_TRUE(Doc().SaveTo(path));
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(frame->windowTitle().startsWith("a.trn"));
    // Emptying the document first means that the outline checked below can only have come from the
    // file.
    ASSERT_TRUE(Doc().NewDocument());
    EXPECT_EQ(Outline(), "Root");
    ASSERT_TRUE(frame->OpenFile(path));
    EXPECT_EQ(Outline(), "Root{Lloop{a1} b}");
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(View().currentItem(), View().RootItem());
}

// Two messages are expected, the reason and then the failed open, so two answers are queued. The
// previous tree is gone afterwards, unlike with a missing file.
TEST_F(DocumentTest, AForeignFileShowsBothMessagesAndLeavesAnEmptyScript) {
    const QString path = PathOf("foreign.trn");
    WriteFile(path, std::string("not a script at all"));
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    EXPECT_FALSE(frame->OpenFile(path));
    const QStringList texts = ShownTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], "This is not a valid script file");
    EXPECT_EQ(MessageBoxes::Shown()[0].icon, MessageIcon::Stop);
    EXPECT_TRUE(texts[1].startsWith("Could not open the script"));
    EXPECT_EQ(Outline(), "Root");
}

TEST_F(DocumentTest, AMissingFileShowsOneMessageAndKeepsTheScript) {
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    EXPECT_FALSE(frame->OpenFile(PathOf("missing.trn")));
    EXPECT_EQ(ShownTexts().size(), 1);
    EXPECT_EQ(Outline(), "Root{Lloop{a1} b}");
}

// Half of a saved script gives one message where a foreign file gives two, yet the old tree is
// still replaced by a bare root.
TEST_F(DocumentTest, ATruncatedFileShowsTheFailedOpenOnly) {
    const QString path = PathOf("cut.trn");
    ASSERT_TRUE(Doc().SaveTo(path));
    std::string bytes = tarn::test::FileBytes(path.toStdString());
    WriteFile(path, bytes.substr(0, bytes.size() / 2));
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    EXPECT_FALSE(frame->OpenFile(path));
    EXPECT_EQ(ShownTexts().size(), 1);
    EXPECT_EQ(Outline(), "Root");
}

TEST_F(DocumentTest, AFailedSaveSaysSoKeepsTheMarkAndTheOldFile) {
    const QString path = PathOf("keep.trn");
    ASSERT_TRUE(Doc().SaveTo(path));
    const std::string before = tarn::test::FileBytes(path.toStdString());
    // Deleting a command makes the document modified, so the check after the failed save shows
    // that the mark was kept.
    Select("b");
    View().DeleteSelected();
    // A folder that is a regular file cannot hold the temporary file.
    WriteFile(PathOf("plain"), "x");
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    EXPECT_FALSE(Doc().SaveTo(PathOf("plain/keep.trn")));
    // value(0) gives an empty text when nothing was shown, so a missing message fails the check
    // instead of indexing out of range.
    EXPECT_TRUE(ShownTexts().value(0).startsWith("Could not save the script"));
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(tarn::test::FileBytes(path.toStdString()), before);
}

// Faults the real disk cannot be made to give on demand, in the middle of a
// save: a write, the flush to disk, the rename over the old file.
struct SaveFault {
    const char* name;
    // Each case sets one of these three numbers and leaves the others at 0. The sync and rename
    // cases pass an errno value, EIO and EXDEV.
    int failWriteNumber;
    int failSyncs;
    int failRenames;
};

class SaveFaultTest : public DocumentTest, public ::testing::WithParamInterface<SaveFault> {};

// The first save runs without faults and makes the old file. The deletion then makes the document
// differ from it, so a save that got through would change the bytes.
TEST_P(SaveFaultTest, KeepsTheOldFileAndTheModifiedMark) {
    const QString path = PathOf("keep.trn");
    ASSERT_TRUE(Doc().SaveTo(path));
    const std::string before = tarn::test::FileBytes(path.toStdString());
    Select("a1");
    View().DeleteSelected();
    tarn::test::WatchedFiles files;
    files.failWriteNumber = GetParam().failWriteNumber;
    files.failSyncs = GetParam().failSyncs;
    files.failRenames = GetParam().failRenames;
    {
        // The faults last for this block only, so the checks after it run with them removed.
        tarn::test::FilesInstalled installed(files);
        MessageBoxes::QueueAnswer(QMessageBox::Ok);
        EXPECT_FALSE(Doc().SaveTo(path));
    }
    EXPECT_TRUE(ShownTexts().value(0).startsWith("Could not save the script"));
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(frame->isWindowModified());
    EXPECT_EQ(tarn::test::FileBytes(path.toStdString()), before);
    // Hidden files are listed too, so a temporary file left behind by the failed save would show
    // up even with a leading dot.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.trn"});
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest,
                         ::testing::Values(SaveFault{"write", 1, 0, 0},
                                           SaveFault{"sync", 0, EIO, 0},
                                           SaveFault{"rename", 0, 0, EXDEV}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cancel must stop the replacement and keep the changed tree; No must go on and drop the changes.
// The log is not cleared in between, so index 0 is the question from the first attempt.
TEST_F(DocumentTest, ReplacingAModifiedScriptAsksFirst) {
    Select("b");
    View().DeleteSelected();
    MessageBoxes::QueueAnswer(QMessageBox::Cancel);
    EXPECT_FALSE(Doc().NewDocument());
    EXPECT_EQ(Outline(), "Root{Lloop{a1}}");
    EXPECT_EQ(ShownTexts().value(0), "Save changes to Script?");
    MessageBoxes::QueueAnswer(QMessageBox::No);
    EXPECT_TRUE(Doc().NewDocument());
    EXPECT_EQ(Outline(), "Root");
}

TEST_F(DocumentTest, AutoShortcutNeedsASavedScript) {
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    Doc().AutoShortcut();
    EXPECT_EQ(ShownTexts().value(0), "Please save the script before you create a shortcut to it");
}

TEST_F(DocumentTest, AutoShortcutWritesAnEntryWithTheProgramsIcon) {
    const QString path = PathOf("a.trn");
    ASSERT_TRUE(Doc().SaveTo(path));
    // The dialog is modal and holds up AutoShortcut until it closes, so its answer must be set up
    // before the call. The description "Backup" becomes the file name "Backup.desktop" in the
    // chosen folder.
    const auto answer = AnswerNextModal([this](QWidget* modal) {
        auto* dialog = As<CShortcutDlg>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->DescriptionEdit()->setText(QStringLiteral("Backup"));
        dialog->LocationEdit()->setText(folder.path());
        dialog->accept();
    });
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    Doc().AutoShortcut();
    EXPECT_EQ(ShownTexts(),
              QStringList{"The shortcut was written to \"" + PathOf("Backup.desktop") + "\""});
    const std::string entry = tarn::test::FileBytes(PathOf("Backup.desktop").toStdString());
    // The line breaks on both sides make this match the whole line, so a longer icon name would
    // fail.
    EXPECT_NE(entry.find("\nIcon=tarn\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\"-r\" \"" + path.toStdString() + "\""), std::string::npos) << entry;
}

// The arguments start with the program name, as in argv. The last three flags default to false, so
// most cases give just the run flag and the path; `error` tells whether there is an error text,
// not what it says.
struct CommandLineCase {
    const char* name;
    QStringList arguments;
    bool run;
    QString path;
    bool help = false;
    bool version = false;
    bool error = false;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, FindsTheSwitchesAndThePath) {
    const CommandLineCase& c = GetParam();
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.run, c.run);
    EXPECT_EQ(line.path, c.path);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, c.version);
    EXPECT_EQ(!line.error.isEmpty(), c.error) << line.error.toStdString();
}

// The run switch is accepted with a dash or a slash and in either case, and it is set even when no
// path follows. Of two paths the first wins, and an unknown option gives an error but still leaves
// the path found.
INSTANTIATE_TEST_SUITE_P(
    Switches, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"nothing", {"tarn"}, false, ""},
        CommandLineCase{"path", {"tarn", "s.trn"}, false, "s.trn"},
        CommandLineCase{"dash_r", {"tarn", "-r", "s.trn"}, true, "s.trn"},
        CommandLineCase{"slash_r", {"tarn", "/r", "s.trn"}, true, "s.trn"},
        CommandLineCase{"dash_R", {"tarn", "-R", "my script.trn"}, true, "my script.trn"},
        CommandLineCase{"slash_R", {"tarn", "/R", "s.trn"}, true, "s.trn"},
        CommandLineCase{"run_without_path", {"tarn", "-r"}, true, ""},
        CommandLineCase{"first_path", {"tarn", "a.trn", "b.trn"}, false, "a.trn"},
        CommandLineCase{"help", {"tarn", "--help"}, false, "", true},
        CommandLineCase{"version", {"tarn", "--version"}, false, "", false, true},
        CommandLineCase{
            "unknown_option", {"tarn", "--bogus", "s.trn"}, false, "s.trn", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives the result that parsing "-r" and a path should have, built by hand so that the run tests
// do not depend on the parser.
CommandLine RunSwitchLine(const QString& script) {
    CommandLine line;
    line.run = true;
    line.path = script;
    return line;
}

TEST(RunSwitch, RunsTheScriptWithoutTheEditorAndEnds) {
    QTemporaryDir folder;
    const QString output = folder.filePath("out.txt");
    const QString script = folder.filePath("s.trn");
    CRootCmd root;
    root.mShowOkAtEnd = 0;
    root.mProgress.Progress = 0;
    auto* write = new CWriteCmd;
    write->mFile = output.toStdString();
    write->mMessage = "ran";
    InsertFirstChild(root, *write);
    // The script goes to disk as a stored image, without a document or a frame. The output file is
    // then the proof that it ran: the message "ran" arrives as "ran\r\n".
    WriteFile(script, StoreScriptImage(root));
    EXPECT_EQ(CScriptApp::Run(RunSwitchLine(script)), 0);
    EXPECT_EQ(tarn::test::FileBytes(output.toStdString()), "ran\r\n");
}

TEST(RunSwitch, AScriptThatCannotBeOpenedEndsTheProgramWithoutRunning) {
    // There is no fixture here to clear the log, and the check below reads entry 0, so messages of
    // earlier tests must go first.
    MessageBoxes::ClearShown();
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    QTemporaryDir folder;
    const QString script = folder.filePath("bad.trn");
    // The length is given because the text contains zero bytes: 8 letters, one byte of value 9 and
    // three zeros make 12. Without it the string would end after the ninth byte.
    WriteFile(script, std::string("TSEKNRAT\x09\0\0\0", 12));
    EXPECT_EQ(CScriptApp::Run(RunSwitchLine(script)), 1);
    EXPECT_EQ(MessageBoxes::Shown().value(0).text,
              "The file is not compatible with this version of the program");
    // An answer left in the queue would otherwise be taken by a message in a later test.
    MessageBoxes::ClearQueue();
}

}  // namespace
}  // namespace tarn::editor::test
