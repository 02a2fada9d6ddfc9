#include "editor/dialogs/run_dlg.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "commands/program_cmd.h"
#include "dialog_harness.h"
#include "dialog_table.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"
#include "runtime/script.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"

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

struct PickedProgramCase {
    const char* name;
    const char* folder;  // the folder of the picked program, in a scratch folder
    bool asPicked;       // the edit shows the path as it was picked
};

const PickedProgramCase kPickedPrograms[] = {
    {"plain", "plain", true},                             // as it was picked
    {"blanks", "my dir", false},                          // quoted
    {"single_quote", "it's", false},                      // quoted, the quote too
    {"double_quote_and_backslash", "say \"hi\\", false},  // quoted
    {"brackets", "a[1]", false},                          // "[[]" for '['
    {"brackets_and_a_blank", "b [x] [[]", false},         // both
};

class RunPickedProgramTest : public PropertyDialogTest,
                             public ::testing::WithParamInterface<PickedProgramCase> {};

// The command line that "..." writes runs the program picked, whatever its
// path holds: the command ends with the exit code the program gives.
TEST_P(RunPickedProgramTest, ThePickedProgramRuns) {
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(QString::fromUtf8(GetParam().folder));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + "/prog.sh";
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 7\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    CScript script;
    script.Root().mProgress.Progress = 0;
    script.Root().mShowOkAtEnd = 0;
    auto& cmd = tarn::test::AddChild<CRunCmd>(script.Root());
    cmd.mVariable = "code";
    auto answer = AnswerModalOf<CRunDlg>([&](CRunDlg* dialog) {
        FileDialogs::QueueFileName(program);
        dialog->BrowseButton()->click();
        EXPECT_EQ(dialog->Command()->text() == program, GetParam().asPicked)
            << dialog->Command()->text().toStdString();
        dialog->OkButton()->click();
    });
    ASSERT_EQ(EditRun(cmd, Context()), 1);

    tarn::test::ScriptedHost host;
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_TRUE(host.prompts.empty()) << cmd.mCommand;
    EXPECT_EQ(script.Variables().GetValue("code", "<none>"), "7") << cmd.mCommand;
}

INSTANTIATE_TEST_SUITE_P(Paths, RunPickedProgramTest, ::testing::ValuesIn(kPickedPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Its rows of the dialog suites: each text not UTF-8, OK passing.

std::unique_ptr<PropertyRecord> RunSubject() {
    auto cmd = std::make_unique<CRunCmd>();
    cmd->mCommand = kLatin;
    cmd->mVariable = kLatin + "v";
    return cmd;
}

[[maybe_unused]] const bool kRowsAdded = AddDialogRows({
    {"run", RunSubject, Open<CRunCmd, CRunDlg>, EditRegistered,
     [](QDialog& d) {
         auto& x = static_cast<CRunDlg&>(d);
         return WithButtons(
             x, {x.Command(), x.BrowseButton(), x.ContinueButton(), x.WaitButton(), x.Variable()});
     },
     "", NameRule::Optional, VariableOf<CRunDlg>},
});

}  // namespace
}  // namespace tarn::editor::test
