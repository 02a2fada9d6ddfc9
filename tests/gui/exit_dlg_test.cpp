/*
 * Runs the property dialog of CExitCmd three times on one command through EditExit, so each round
 * starts from what the round before left. The first sets the failed flag, the second clears the
 * box but cancels, and the third clears it with OK. The dialog is then added to the table of the
 * shared dialog suites.
 */
#include "editor/dialogs/exit_dlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "commands/exit_cmd.h"
#include "dialog_harness.h"
#include "dialog_table.h"

namespace tarn::editor::test {
namespace {

TEST_F(PropertyDialogTest, ExitExplainsItselfAndOffersToEndAsFailed) {
    CExitCmd cmd;
    QString text;
    auto ok = AnswerModalOf<CExitDlg>([&text](CExitDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Exit Properties");
        // Gathers the text of all labels, so the exact comparison after the dialog closes also
        // fails if another label with text turns up.
        for (const QLabel* label : dialog->findChildren<QLabel*>()) text += label->text();
        EXPECT_EQ(dialog->Failed()->text(), "End the script as &failed");
        EXPECT_FALSE(dialog->Failed()->isChecked());
        dialog->Failed()->click();
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditExit(cmd, Context()), 1);
    EXPECT_EQ(text, "Exit causes the script to end immediately.");
    EXPECT_EQ(cmd.mFailed, 1);
    EXPECT_EQ(cmd.GetLabel(), "Exit (failed)");

    // The box opens checked from the first round. Unchecking it and rejecting must return 0 and
    // leave mFailed at 1.
    auto cancel = AnswerModalOf<CExitDlg>([](CExitDlg* dialog) {
        EXPECT_TRUE(dialog->Failed()->isChecked());
        dialog->Failed()->click();
        dialog->reject();
    });
    EXPECT_EQ(EditExit(cmd, Context()), 0);
    EXPECT_EQ(cmd.mFailed, 1);

    // The cancelled round changed nothing, so a single click unchecks the box again.
    auto clear = AnswerModalOf<CExitDlg>([](CExitDlg* dialog) {
        dialog->Failed()->click();
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditExit(cmd, Context()), 1);
    EXPECT_EQ(cmd.mFailed, 0);
    EXPECT_EQ(cmd.GetLabel(), "Exit");
}

// ---- Its rows of the dialog suites: each text not UTF-8, OK passing.

std::unique_ptr<PropertyRecord> ExitSubject() { return std::make_unique<CExitCmd>(); }

[[maybe_unused]] const bool kRowsAdded = AddDialogRows({
    {"exit", ExitSubject, Open<CExitCmd, CExitDlg>, EditRegistered,
     [](QDialog& d) {
         auto& x = static_cast<CExitDlg&>(d);
         return WithButtons(x, {x.Failed()});
     },
     "", NameRule::None, nullptr},
});

}  // namespace
}  // namespace tarn::editor::test
