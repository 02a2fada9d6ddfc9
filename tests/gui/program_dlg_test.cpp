// What the Run and Execute dialogs share: the exit code is stored only
// after a wait.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "commands/program_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/execute_dlg.h"
#include "editor/dialogs/run_dlg.h"
#include "editor/dialogs/variable_combo.h"

namespace tarn::editor::test {
namespace {

// One row per dialog. The command is held as a ProgramCmd so that one fixture can drive both
// dialogs, and continueText is kept per row because the two dialogs word that button differently.
struct ProgramCase {
    const char* name;
    std::unique_ptr<ProgramCmd> (*make)();
    int32_t (*edit)(ProgramCmd&, const DialogContext&);
    const char* continueText;
};

// Each edit function takes its own command class, so their signatures differ. Passing the function
// as a template argument makes every instantiation a plain function of the one type that
// ProgramCase::edit can point to.
template <typename Command, int32_t (*Edit)(Command&, const DialogContext&)>
int32_t EditAs(ProgramCmd& cmd, const DialogContext& context) {
    // The cast is unchecked. It holds because each row pairs a make and an EditAs for the same
    // command class, and a new row must do so too.
    return Edit(static_cast<Command&>(cmd), context);
}

const ProgramCase kProgramCases[] = {
    {"run",
     []() -> std::unique_ptr<ProgramCmd> {
         auto cmd = std::make_unique<CRunCmd>();
         cmd->mCommand = "prog";
         return cmd;
     },
     EditAs<CRunCmd, EditRun>, "&Continue script immediately"},
    {"execute", []() -> std::unique_ptr<ProgramCmd> { return std::make_unique<CExecuteCmd>(); },
     EditAs<CExecuteCmd, EditExecute>, "&Continue immediately"},
};

class WaitChoiceTest : public PropertyDialogTest,
                       public ::testing::WithParamInterface<ProgramCase> {
  protected:
    void SetUp() override {
        PropertyDialogTest::SetUp();
        cmd = GetParam().make();
        cmd->mVariable = "code";
    }
    // The answer is set up before the edit call, which blocks until the dialog closes, and the
    // local keeps it alive that long. Returns the edit function's result, 1 after OK and 0 after a
    // reject.
    int32_t Edit(std::function<void(ProgramDlg*)> answer) {
        auto timer = AnswerModalOf<ProgramDlg>(std::move(answer));
        return GetParam().edit(*cmd, Context());
    }

    std::unique_ptr<ProgramCmd> cmd;
};

// Both starting values run on the same command, so the expected text "code" in the second round
// also shows that the rejected first round stored nothing.
TEST_P(WaitChoiceTest, TheVariableIsEnabledOnlyWhileWaiting) {
    for (int32_t wait : {0, 1}) {
        SCOPED_TRACE(wait);
        cmd->mWait = wait;
        EXPECT_EQ(Edit([wait](ProgramDlg* dialog) {
                      EXPECT_EQ(dialog->ContinueButton()->text(), GetParam().continueText);
                      EXPECT_EQ(dialog->WaitButton()->text(), "&Wait until program completes");
                      EXPECT_EQ(dialog->ContinueButton()->isChecked(), wait == 0);
                      EXPECT_EQ(dialog->WaitButton()->isChecked(), wait == 1);
                      EXPECT_EQ(dialog->Variable()->isEnabled(), wait == 1);
                      EXPECT_EQ(dialog->Variable()->currentText(), "code");
                      // Starting from wait 1 this click switches the variable off; starting from 0
                      // it changes nothing and the click on the other button makes the first
                      // switch. Either way both states are seen.
                      dialog->ContinueButton()->click();
                      EXPECT_FALSE(dialog->Variable()->isEnabled());
                      dialog->WaitButton()->click();
                      EXPECT_TRUE(dialog->Variable()->isEnabled());
                      dialog->reject();
                  }),
                  0);
    }
}

// The name is typed first and then disabled by the click on Continue, so OK has to read it from a
// disabled control.
TEST_P(WaitChoiceTest, OkStoresTheChoiceAndTheDisabledVariableAndDeclaresIt) {
    EXPECT_EQ(Edit([](ProgramDlg* dialog) {
                  dialog->Variable()->setEditText("exitcode");
                  dialog->ContinueButton()->click();
                  dialog->OkButton()->click();
              }),
              1);
    EXPECT_EQ(cmd->mWait, 0);
    EXPECT_EQ(cmd->mVariable, "exitcode");
    // Find gives null for a name that was not declared, so this shows that OK also added the name
    // to the fixture's variables.
    EXPECT_NE(variables.Find("exitcode"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Commands, WaitChoiceTest, ::testing::ValuesIn(kProgramCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
