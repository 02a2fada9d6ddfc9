/*
 * Checks that the Exit dialog shows just its explanation, and that EditExit returns 1 when it is
 * closed with OK and 0 when it is rejected.
 */
#include "editor/dialogs/exit_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "commands/exit_cmd.h"
#include "dialog_harness.h"

namespace tarn::editor::test {
namespace {

TEST_F(PropertyDialogTest, ExitExplainsItselfAndAnswersOkOrCancel) {
    CExitCmd cmd;
    QString text;
    auto ok = AnswerModalOf<CExitDlg>([&text](CExitDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Exit Properties");
        // The texts of all labels are joined without a separator, so an extra or missing label
        // breaks the comparison below.
        for (const QLabel* label : dialog->findChildren<QLabel*>()) text += label->text();
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditExit(cmd, Context()), 1);
    EXPECT_EQ(text,
              "Exit causes the script to end immediately. The Exit command has no properties to "
              "set up.");
    auto cancel = AnswerModalOf<CExitDlg>([](CExitDlg* dialog) { dialog->reject(); });
    EXPECT_EQ(EditExit(cmd, Context()), 0);
}

}  // namespace
}  // namespace tarn::editor::test
