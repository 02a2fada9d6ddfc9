#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "commands/comment_cmd.h"
#include "editor/debug_dlg.h"
#include "editor/error_prompt_dlg.h"
#include "editor/gui_run_host.h"
#include "editor/message_boxes.h"
#include "editor/progress_dlg.h"
#include "modal_answers.h"
#include "model/tree_edit.h"
#include "runtime/script.h"

namespace tarn::editor::test {
namespace {

TEST(DebugWindow, OnePressCountsAfterEachSetMode) {
    QWidget owner;
    CVariableStore variables;
    CDebugDlg debugger(&owner, variables);
    // The debugger disables its owner from construction on, before any mode is set.
    EXPECT_FALSE(owner.isEnabled());
    debugger.SetMode(DEBUG_PAUSED);
    debugger.Button(REQUEST_STEP)->click();
    // Step has already used up the one press this pause allows, so Run is ignored and the request
    // stays REQUEST_STEP.
    debugger.Button(REQUEST_RUN)->click();
    EXPECT_EQ(debugger.GetRequest(), REQUEST_STEP);
    // Setting the mode, even to the same value, clears the old request and lets the next press
    // count.
    debugger.SetMode(DEBUG_PAUSED);
    EXPECT_EQ(debugger.GetRequest(), REQUEST_NONE);
    debugger.Button(REQUEST_QUIT)->click();
    EXPECT_EQ(debugger.GetRequest(), REQUEST_QUIT);
}

TEST(DebugWindow, ButtonsFollowTheMode) {
    CVariableStore variables;
    CDebugDlg debugger(nullptr, variables);
    debugger.SetMode(DEBUG_RUNNING);
    EXPECT_TRUE(debugger.Button(REQUEST_BREAK)->isEnabled());
    // These four make sense only while the script is stopped, so they are the exact opposite of
    // Break in both modes.
    for (int32_t request : {REQUEST_STEP, REQUEST_RUN, REQUEST_QUIT, REQUEST_EDIT}) {
        EXPECT_FALSE(debugger.Button(request)->isEnabled()) << request;
    }
    // The list can be read and sorted while the values change.
    EXPECT_TRUE(debugger.VariableList()->isEnabled());
    debugger.SetMode(DEBUG_PAUSED);
    EXPECT_FALSE(debugger.Button(REQUEST_BREAK)->isEnabled());
    for (int32_t request : {REQUEST_STEP, REQUEST_RUN, REQUEST_QUIT, REQUEST_EDIT}) {
        EXPECT_TRUE(debugger.Button(request)->isEnabled()) << request;
    }
}

TEST(DebugWindow, TheCloseBoxIsBreakWhileRunningAndQuitWhilePaused) {
    CVariableStore variables;
    CDebugDlg debugger(nullptr, variables);
    debugger.SetMode(DEBUG_RUNNING);
    // QDialog routes Escape and the close box to reject(), so calling it directly covers both.
    debugger.reject();
    EXPECT_EQ(debugger.GetRequest(), REQUEST_BREAK);
    debugger.reject();  // not armed again until the next SetMode
    EXPECT_EQ(debugger.GetRequest(), REQUEST_BREAK);
    debugger.SetMode(DEBUG_PAUSED);
    debugger.reject();
    EXPECT_EQ(debugger.GetRequest(), REQUEST_QUIT);
    // Closing is only a request: the window stays up after each reject().
    EXPECT_TRUE(debugger.isVisible());
}

TEST(DebugWindow, ListsVariablesSortedAndKeepsRowsOfEmptiedOnes) {
    CVariableStore variables;
    variables.SetValue("zeta", "1");
    variables.SetValue("alpha", "2");
    CDebugDlg debugger(nullptr, variables);
    QTreeWidget* list = debugger.VariableList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "alpha");
    // Column 0 holds the name and column 1 the value. zeta was set first but sorts last, so its
    // value 1 is in row 1.
    EXPECT_EQ(list->topLevelItem(1)->text(1), "1");
    variables.SetValue("zeta", "");
    variables.SetValue("beta", "new");
    // The changes to the store reach the list through SetMode. beta lands between alpha and zeta,
    // which moves zeta to row 2, where it keeps its row with an empty value.
    debugger.SetMode(DEBUG_PAUSED);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(1)->text(0), "beta");
    EXPECT_EQ(list->topLevelItem(2)->text(1), "");
}

TEST(ProgressWindow, CancelIsARequestThatOnePressMakesOnce) {
    QWidget owner;
    {
        // The inner scope destroys the progress window before the owner is checked, because its
        // end is what enables the owner again.
        CProgressDlg progress(&owner);
        EXPECT_FALSE(owner.isEnabled());
        EXPECT_FALSE(progress.CheckCancel());
        progress.CancelButton()->click();
        EXPECT_TRUE(progress.CheckCancel());
        // CheckCancel clears the request as it reports it, so one press answers true once and then
        // false until the next press.
        EXPECT_FALSE(progress.CheckCancel());
        progress.reject();  // Escape and the close box
        EXPECT_TRUE(progress.CheckCancel());
        EXPECT_TRUE(progress.isVisible());
        progress.EnableCancel(false);
        EXPECT_FALSE(progress.CancelButton()->isEnabled());
    }
    EXPECT_TRUE(owner.isEnabled());
}

TEST(ErrorPrompt, TerminateOnlyHidesContinue) {
    ErrorPrompt prompt{"Script Error", "bad", "Press Terminate to end the script", false, "d"};
    CErrorPromptDlg dialog(prompt, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Script Error");
    // The false in the prompt rules out continuing. isVisibleTo is needed because the dialog is
    // never shown, and isVisible would then be false for every child, hidden or not.
    EXPECT_FALSE(dialog.ContinueButton()->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.TerminateButton()->isDefault());
}

TEST(ErrorPrompt, DetailsShowTheCommandAndKeepThePromptOpen) {
    MessageBoxes::ClearShown();
    // Details opens a message box from inside the click, so its answer must already be waiting.
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    ErrorPrompt prompt{"Exit", "m", "i", true, "Exception occurred in the command\n\nExit"};
    CErrorPromptDlg dialog(prompt, nullptr);
    dialog.show();
    dialog.DetailsButton()->click();
    ASSERT_EQ(MessageBoxes::Shown().size(), 1);
    EXPECT_EQ(MessageBoxes::Shown()[0].text, "Exception occurred in the command\n\nExit");
    EXPECT_EQ(MessageBoxes::Shown()[0].icon, MessageIcon::Information);
    EXPECT_TRUE(dialog.isVisible());
}

// A script of two Comments run through the editor's windows, with Cancel
// pressed as soon as the progress window asks.
struct CancelCase {
    // The user abort policy given to the script; the other two fields are what the run should then
    // do.
    int32_t policy;
    bool promptShown;
    RunStatus status;
};

class ProgressCancelTest : public ::testing::TestWithParam<CancelCase> {};

TEST_P(ProgressCancelTest, FollowsTheUserAbortPolicy) {
    const CancelCase& c = GetParam();
    CScript script;
    // Turns off the summary at the end, which would otherwise be one more box to answer in the run
    // that completes.
    script.Root().mShowOkAtEnd = 0;
    script.Root().mError.UserAbort = c.policy;
    InsertFirstChild(script.Root(), *new CCommentCmd);
    QMainWindow main;
    GuiRunHost host(&main);
    bool prompted = false;
    // A zero timer fires only when events are processed, which first happens inside RunScript. By
    // then the progress window exists and can be found among the top-level widgets.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* progress = qobject_cast<CProgressDlg*>(window))
                progress->CancelButton()->click();
        }
    });
    // This is armed for every policy, so under POLICY_IGNORE prompted stays false because no
    // prompt came, not because nobody was watching for one.
    std::unique_ptr<QTimer> answer = AnswerNextModal([&prompted](QWidget* modal) {
        prompted = true;
        // Terminate is pressed whenever the prompt appears, which is why POLICY_ASK ends in
        // RUN_USER_ABORT just like POLICY_TERMINATE.
        qobject_cast<CErrorPromptDlg*>(modal)->TerminateButton()->click();
    });
    EXPECT_EQ(script.RunScript(host, false), c.status);
    EXPECT_EQ(prompted, c.promptShown);
    // The progress window disables its owner, so this shows that the main window is usable again
    // however the run ended.
    EXPECT_TRUE(main.isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Policies, ProgressCancelTest,
                         ::testing::Values(CancelCase{POLICY_TERMINATE, true, RUN_USER_ABORT},
                                           CancelCase{POLICY_ASK, true, RUN_USER_ABORT},
                                           CancelCase{POLICY_IGNORE, false, RUN_OK}),
                         [](const auto& info) -> std::string {
                             // Test name suffixes may hold only letters, digits and underscores
                             // and must differ, so each policy gets a plain word.
                             switch (info.param.policy) {
                                 case POLICY_TERMINATE:
                                     return "terminate";
                                 case POLICY_ASK:
                                     return "ask";
                                 default:
                                     return "ignore";
                             }
                         });

TEST(RunHost, TheSummaryComesThroughTheMessageBoxes) {
    MessageBoxes::ClearShown();
    // The summary waits for an answer before RunScript can return, so the answer is queued ahead
    // of the run.
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    CScript script;
    script.Root().mProgress.Progress = 0;
    GuiRunHost host(nullptr);
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    ASSERT_EQ(MessageBoxes::Shown().size(), 1);
    EXPECT_EQ(MessageBoxes::Shown()[0].text, "Script completed OK");
    EXPECT_EQ(MessageBoxes::Shown()[0].icon, MessageIcon::Information);
}

TEST(RunHost, AnAlertBoxIsWideEnoughForItsTitle) {
    MessageBoxes::ClearQueue();
    const QString title = QStringLiteral("The nightly backup of the build machines has finished");
    int width = 0;
    int titleWidth = 0;
    auto answer = AnswerNextModal([&](QWidget* modal) {
        width = modal->width();
        titleWidth = modal->fontMetrics().horizontalAdvance(title);
        As<QMessageBox>(modal)->button(QMessageBox::Ok)->click();
    });
    GuiRunHost host(nullptr);
    host.AskMessage("Done", title.toStdString(), MessageIcon::Information, MessageButtons::Ok);
    ASSERT_GT(titleWidth, 0);
    EXPECT_GE(width, titleWidth + 100);
}

}  // namespace
}  // namespace tarn::editor::test
