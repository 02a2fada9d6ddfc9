// The Run and Execute dialogs, and the rule they share with Alert: an
// empty variable name means no variable.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "commands/alert_cmd.h"
#include "commands/program_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/alert_dlg.h"
#include "editor/dialogs/byte_edits.h"
#include "editor/dialogs/execute_dlg.h"
#include "editor/dialogs/run_dlg.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"

namespace tarn::editor::test {
namespace {

// The two blanks after "name" belong to the expected text, which is compared as a whole.
const char* const kBadName = "Variable name  must not include any ':' or ']' characters";

// Searches the children at all depths, so labels without an accessor can be checked without
// knowing the layout.
QStringList LabelTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

QStringList GroupTitles(const QWidget& dialog) {
    QStringList titles;
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) titles << group->title();
    return titles;
}

QStringList Entries(const QComboBox& list) {
    QStringList entries;
    for (int i = 0; i < list.count(); ++i) entries << list.itemText(i);
    return entries;
}

// ---- Run, Execute and Alert: the variable may be left empty.

struct OptionalVariableDialog {
    const char* name;
    std::unique_ptr<CPropertyDialog> (*open)(const DialogContext&);
    // Gets the variable field out of the base class reference, because each dialog class has its
    // own accessor for it.
    CVariableCombo* (*combo)(CPropertyDialog&);
};

// The cast is unchecked, so a row must pair ComboOf with the same dialog class that its open
// function creates.
template <typename Dialog>
CVariableCombo* ComboOf(CPropertyDialog& dialog) {
    return static_cast<Dialog&>(dialog).Variable();
}

const OptionalVariableDialog kOptionalVariableDialogs[] = {
    {"run",
     [](const DialogContext& context) -> std::unique_ptr<CPropertyDialog> {
         CRunCmd cmd;
         // Run refuses an empty command. Without this text the case with the empty name would end
         // in that message instead of closing the dialog.
         cmd.mCommand = "prog";
         return std::make_unique<CRunDlg>(cmd, context);
     },
     ComboOf<CRunDlg>},
    {"execute",
     [](const DialogContext& context) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CExecuteDlg>(CExecuteCmd(), context);
     },
     ComboOf<CExecuteDlg>},
    {"alert",
     [](const DialogContext& context) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CAlertDlg>(CAlertCmd(), context);
     },
     ComboOf<CAlertDlg>},
};

// One entry typed into the variable field, with the message that OK should answer it with.
struct TypedName {
    const char* name;
    const char* typed;
    const char* message;  // null: accepted
};

const TypedName kTypedNames[] = {
    {"empty_means_none", "", nullptr},
    {"colon", "a:b", kBadName},
    {"bracket", "x]", kBadName},
};

// Combine pairs each dialog with each typed name, so three dialogs and three names make nine
// tests.
class OptionalVariableTest
    : public PropertyDialogTest,
      public ::testing::WithParamInterface<std::tuple<OptionalVariableDialog, TypedName>> {};

TEST_P(OptionalVariableTest, OkChecksTheNameButAcceptsNone) {
    const auto& [dialogCase, typed] = GetParam();
    std::unique_ptr<CPropertyDialog> dialog = dialogCase.open(Context());
    CVariableCombo* combo = dialogCase.combo(*dialog);
    ShowActive(*dialog);
    // The focus starts on the button, so finding it in the variable field later proves that the
    // refusal moved it there.
    dialog->OkButton()->setFocus();
    combo->setEditText(typed.typed);
    // Queued before the click, since a refusal shows its message box while click() is still
    // running.
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    dialog->OkButton()->click();
    // An accepted name must close the dialog without any message, and there is nothing more to
    // check.
    if (typed.message == nullptr) {
        EXPECT_TRUE(ShownTexts().isEmpty());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        return;
    }
    EXPECT_EQ(ShownTexts(), QStringList{typed.message});
    EXPECT_TRUE(combo->hasFocus());
    EXPECT_TRUE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, OptionalVariableTest,
                         ::testing::Combine(::testing::ValuesIn(kOptionalVariableDialogs),
                                            ::testing::ValuesIn(kTypedNames)),
                         [](const auto& info) {
                             // Joins the two names, as in "run_colon", since neither is unique
                             // among the combinations.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// ---- Run and Execute: the exit code is stored only after a wait.

struct ProgramCase {
    const char* name;
    // Makes a command that its dialog accepts with OK as it stands, so a test need only touch the
    // choice and the variable.
    std::unique_ptr<CProgramCmd> (*make)();
    // Shows the dialog for the command and gives 1 after OK and 0 after Cancel.
    int32_t (*edit)(CProgramCmd&, const DialogContext&);
    const char* continueText;
};

// Gives the edit functions, which take different command classes, one common signature for the
// table. The function is a template argument, so each instance is a plain function whose address
// can be stored. The cast relies on the table's row having made the same class.
template <typename Command, int32_t (*Edit)(Command&, const DialogContext&)>
int32_t EditAs(CProgramCmd& cmd, const DialogContext& context) {
    return Edit(static_cast<Command&>(cmd), context);
}

const ProgramCase kProgramCases[] = {
    {"run",
     []() -> std::unique_ptr<CProgramCmd> {
         auto cmd = std::make_unique<CRunCmd>();
         cmd->mCommand = "prog";
         return cmd;
     },
     EditAs<CRunCmd, EditRun>, "&Continue script immediately"},
    {"execute", []() -> std::unique_ptr<CProgramCmd> { return std::make_unique<CExecuteCmd>(); },
     EditAs<CExecuteCmd, EditExecute>, "&Continue immediately"},
};

class WaitChoiceTest : public PropertyDialogTest,
                       public ::testing::WithParamInterface<ProgramCase> {
  protected:
    // Each test gets a new command from its row. Only the variable is set here; the wait flag
    // keeps its default of 1, which the Cancel test counts on.
    void SetUp() override {
        PropertyDialogTest::SetUp();
        cmd = GetParam().make();
        cmd->mVariable = "code";
    }
    // The answer is armed before the dialog opens, and the timer lives until the edit function has
    // returned. The answer must close the dialog, or this call would not come back.
    int32_t Edit(std::function<void(CProgramDlg*)> answer) {
        auto timer = AnswerModalOf<CProgramDlg>(std::move(answer));
        return GetParam().edit(*cmd, Context());
    }

    std::unique_ptr<CProgramCmd> cmd;
};

TEST_P(WaitChoiceTest, TheVariableIsEnabledOnlyWhileWaiting) {
    // Opens the dialog on both stored choices, so the state at the start is checked as well as the
    // change on a click.
    for (int32_t wait : {0, 1}) {
        SCOPED_TRACE(wait);
        cmd->mWait = wait;
        EXPECT_EQ(Edit([wait](CProgramDlg* dialog) {
                      EXPECT_EQ(dialog->ContinueButton()->text(), GetParam().continueText);
                      EXPECT_EQ(dialog->WaitButton()->text(), "&Wait until program completes");
                      EXPECT_EQ(dialog->ContinueButton()->isChecked(), wait == 0);
                      EXPECT_EQ(dialog->WaitButton()->isChecked(), wait == 1);
                      EXPECT_EQ(dialog->Variable()->isEnabled(), wait == 1);
                      // The name stays visible even when the field starts out disabled.
                      EXPECT_EQ(dialog->Variable()->currentText(), "code");
                      // Clicks both buttons whatever the start was, so the field has to follow a
                      // change in either direction.
                      dialog->ContinueButton()->click();
                      EXPECT_FALSE(dialog->Variable()->isEnabled());
                      dialog->WaitButton()->click();
                      EXPECT_TRUE(dialog->Variable()->isEnabled());
                      dialog->reject();
                  }),
                  0);
    }
}

TEST_P(WaitChoiceTest, OkStoresTheChoiceAndTheDisabledVariableAndDeclaresIt) {
    EXPECT_EQ(Edit([](CProgramDlg* dialog) {
                  // Typed first, while the field is still enabled. The click on Continue then
                  // disables it, and OK must store the name all the same.
                  dialog->Variable()->setEditText("exitcode");
                  dialog->ContinueButton()->click();
                  dialog->OkButton()->click();
              }),
              1);
    EXPECT_EQ(cmd->mWait, 0);
    EXPECT_EQ(cmd->mVariable, "exitcode");
    // OK also adds the name to the script's variables, even though the command will not wait for
    // an exit code.
    EXPECT_NE(variables.Find("exitcode"), nullptr);
}

TEST_P(WaitChoiceTest, CancelKeepsTheChoiceAndTheVariable) {
    EXPECT_EQ(Edit([](CProgramDlg* dialog) {
                  // Changes both values before Cancel, so that either of them leaking into the
                  // command would show.
                  dialog->Variable()->setEditText("other");
                  dialog->ContinueButton()->click();
                  dialog->CancelButton()->click();
              }),
              0);
    EXPECT_EQ(cmd->mWait, 1);
    EXPECT_EQ(cmd->mVariable, "code");
    // Nothing is declared, neither the discarded "other" nor the command's own "code": merely
    // opening the dialog adds no variable.
    EXPECT_TRUE(variables.Empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, WaitChoiceTest, ::testing::ValuesIn(kProgramCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Run

TEST_F(PropertyDialogTest, RunOpensOnItsValues) {
    // Differs from the command's own variable on purpose. The list must offer only "known", while
    // the field still shows the undeclared "code".
    variables.Declare("known");
    CRunCmd cmd;
    cmd.mCommand = "[prog] /q";
    cmd.mVariable = "code";
    CRunDlg dialog(cmd, Context());
    EXPECT_EQ(dialog.windowTitle(), "Run Properties");
    // The whole label is compared, so the blank at its end has to be there.
    EXPECT_TRUE(LabelTexts(dialog).contains("Run a Windows application "));
    EXPECT_TRUE(LabelTexts(dialog).contains(
        "Include any required command line arguments after the application name."));
    EXPECT_EQ(GroupTitles(dialog),
              (QStringList{"&Application to run", "Variable to store e&xit code"}));
    EXPECT_EQ(dialog.Command()->text(), "[prog] /q");
    EXPECT_EQ(dialog.BrowseButton()->text(), "...");
    // The command was not told to wait, so this checks the default choice.
    EXPECT_TRUE(dialog.WaitButton()->isChecked());
    EXPECT_EQ(Entries(*dialog.Variable()), QStringList{"known"});
    EXPECT_EQ(dialog.Variable()->currentText(), "code");
}

TEST_F(PropertyDialogTest, RunChecksTheNameBeforeTheCommand) {
    CRunDlg dialog(CRunCmd(), Context());
    ShowActive(dialog);
    // Now both fields are wrong, a bad name and an empty command. A single message about the name
    // shows which check runs first and that it ends the attempt.
    dialog.Variable()->setEditText("a:b");
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    dialog.OkButton()->click();
    EXPECT_EQ(ShownTexts(), QStringList{kBadName});
    EXPECT_TRUE(dialog.Variable()->hasFocus());

    // Forgets the first message, so that the list below holds only what the second click shows.
    MessageBoxes::ClearShown();
    // An empty name passes, which lets the check of the command be reached.
    dialog.Variable()->setEditText("");
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    dialog.OkButton()->click();
    // Stops the test on a mismatch, because the next line reads the first entry of the list.
    ASSERT_EQ(ShownTexts(), QStringList{"Please enter a command"});
    EXPECT_EQ(MessageBoxes::Shown().first().icon, MessageIcon::None);
    EXPECT_TRUE(dialog.Command()->hasFocus());
    EXPECT_TRUE(dialog.isVisible());

    // One blank is enough, so the command is tested for being empty without trimming it first.
    QTest::keyClicks(dialog.Command(), " ");
    dialog.OkButton()->click();
    EXPECT_FALSE(dialog.isVisible()) << "a blank is a command line";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PropertyDialogTest, RunOkWritesEveryFieldAndDeclares) {
    CRunCmd cmd;
    cmd.mCommand = "old";
    // Starts from the opposite of what the answer will choose, so each of the three fields must
    // really be written.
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
    // The typed name is new to the script, so finding it shows that OK declared it.
    EXPECT_NE(variables.Find("code"), nullptr);
}

TEST_F(PropertyDialogTest, RunCancelChangesNothing) {
    CRunCmd cmd;
    cmd.mCommand = "keep";
    auto answer = AnswerModalOf<CRunDlg>([](CRunDlg* dialog) {
        // Changes the fields without pressing OK. Neither the command nor the list of variables
        // may notice.
        dialog->Command()->setText("lost");
        dialog->Variable()->setEditText("code");
        dialog->reject();
    });
    EXPECT_EQ(EditRun(cmd, Context()), 0);
    EXPECT_EQ(cmd.mCommand, "keep");
    EXPECT_EQ(cmd.mVariable, "");
    EXPECT_TRUE(variables.Empty());
}

TEST_F(PropertyDialogTest, RunBrowseReplacesTheCommandLineAndCancelKeepsIt) {
    CRunCmd cmd;
    // The arguments are part of the text on purpose. A pick replaces the whole line, so "--flag"
    // goes with the old program, while a cancel leaves both.
    cmd.mCommand = "/opt/old/tool --flag";
    CRunDlg dialog(cmd, Context());
    FileDialogs::QueueFileName("");
    dialog.BrowseButton()->click();
    EXPECT_EQ(dialog.Command()->text(), "/opt/old/tool --flag");
    FileDialogs::QueueFileName("/usr/bin/env");
    dialog.BrowseButton()->click();
    EXPECT_EQ(dialog.Command()->text(), "/usr/bin/env");
}

// ---- Execute

TEST_F(PropertyDialogTest, ExecuteOpensOnItsValues) {
    CExecuteCmd cmd;
    // The command keeps its lines apart with CR LF, while the edit uses a bare LF. The text read
    // back from the dialog therefore has one character less than the stored script.
    cmd.mCommand = "echo a\r\nexit 5";
    cmd.mWait = 0;
    CExecuteDlg dialog(cmd, Context());
    EXPECT_EQ(dialog.windowTitle(), "Execute Properties");
    EXPECT_TRUE(LabelTexts(dialog).contains("Execute a CMD script "));
    EXPECT_EQ(GroupTitles(dialog), (QStringList{"&Script", "Variable to store e&xit code"}));
    EXPECT_EQ(dialog.Script()->toPlainText(), "echo a\nexit 5");
    EXPECT_TRUE(dialog.ContinueButton()->isChecked());
}

// Return alone acts as OK although the edit has several lines, so a line break needs Ctrl as well.
// The dialog still being visible after Ctrl+Return shows that the key did not close it.
TEST_F(PropertyDialogTest, ExecuteEnterPressesOkAndCtrlEnterBreaksTheLine) {
    CExecuteDlg dialog(CExecuteCmd(), Context());
    ShowActive(dialog);
    dialog.Script()->setFocus();
    QTest::keyClicks(dialog.Script(), "echo a");
    QTest::keyClick(dialog.Script(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(dialog.Script(), "exit 5");
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(dialog.Script(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    CExecuteCmd cmd;
    // Stores into a new command, so the text can only come from the dialog. The line break typed
    // with Ctrl+Return is written back as CR LF.
    dialog.StoreInto(cmd);
    EXPECT_EQ(cmd.mCommand, "echo a\r\nexit 5");
}

TEST_F(PropertyDialogTest, ExecuteOkAcceptsAnEmptyScriptAndWritesEveryField) {
    CExecuteCmd cmd;
    cmd.mCommand = "exit 1";
    auto answer = AnswerModalOf<CExecuteDlg>([](CExecuteDlg* dialog) {
        // Unlike Run, an empty command is allowed here, so OK closes the dialog without a message
        // and the old script is overwritten with nothing.
        dialog->Script()->clear();
        dialog->Variable()->setEditText("status");
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditExecute(cmd, Context()), 1);
    EXPECT_TRUE(ShownTexts().isEmpty());
    EXPECT_EQ(cmd.mCommand, "");
    // Nobody clicked a choice, so the default of waiting must come through unchanged.
    EXPECT_EQ(cmd.mWait, 1);
    EXPECT_EQ(cmd.mVariable, "status");
    EXPECT_NE(variables.Find("status"), nullptr);
}

TEST_F(PropertyDialogTest, ExecuteCancelKeepsTheScript) {
    CExecuteCmd cmd;
    cmd.mCommand = "exit 1";
    auto answer = AnswerModalOf<CExecuteDlg>([](CExecuteDlg* dialog) {
        // The edit differs from the command when Cancel is clicked, so a script still reading
        // "exit 1" proves that the text was dropped.
        dialog->Script()->setPlainText("exit 2");
        dialog->CancelButton()->click();
    });
    EXPECT_EQ(EditExecute(cmd, Context()), 0);
    EXPECT_EQ(cmd.mCommand, "exit 1");
}

}  // namespace
}  // namespace tarn::editor::test
