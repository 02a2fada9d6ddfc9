/*
 * Connects a running script to the editor's windows: messages, error prompts, progress, the
 * debugger and the results of a dry run. Creating a progress or debugger window also records it as
 * the run window, which later serves as parent for dialogs, as the source of a request to stop and
 * as the place for status text. In a dry run, RecordWould and ShowRunSummary collect what
 * ShowWouldList displays, so that call comes last.
 */
#include "editor/gui_run_host.h"

#include <QApplication>
#include <QThread>
#include <cctype>

#include "editor/debug_dlg.h"
#include "editor/edit_steps.h"
#include "editor/error_prompt_dlg.h"
#include "editor/message_boxes.h"
#include "editor/progress_dlg.h"
#include "editor/text_codec.h"
#include "editor/would_list_dlg.h"
#include "runtime/display_form.h"
#include "runtime/script.h"

namespace tarn::editor {

namespace {

QMessageBox::StandardButtons QtButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::Ok:
            // Leaves the switch for the plain OK box below, which also serves a value outside the
            // enumeration.
            break;
    }
    return QMessageBox::Ok;
}

MessageAnswer AnswerOf(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        // Covers the OK button and whatever else the box may report, so the caller gets an answer
        // in each case.
        default:
            return MessageAnswer::Ok;
    }
}

}  // namespace

// A dialog belongs over the run window while there is one, and over the main window otherwise.
QWidget* GuiRunHost::DialogParent() const {
    return mRunWindow != nullptr ? mRunWindow.data() : mMainWindow.data();
}

void GuiRunHost::ShowMessage(std::string_view text, MessageIcon icon) {
    MessageBoxes::Show(DialogParent(), icon, ToDisplay(std::string(text)));
}

MessageAnswer GuiRunHost::AskMessage(std::string_view text, std::string_view caption,
                                     MessageIcon icon, MessageButtons buttons) {
    const QMessageBox::StandardButton answer =
        MessageBoxes::Show(DialogParent(), icon, ToDisplay(std::string(text)), QtButtons(buttons),
                           ToDisplay(std::string(caption)));
    // QMessageBox answers Escape and the close box with its Cancel button
    // when it has one.
    return AnswerOf(answer);
}

PromptAnswer GuiRunHost::ShowErrorPrompt(const ErrorPrompt& prompt) {
    return CErrorPromptDlg::Ask(prompt, DialogParent());
}

std::unique_ptr<ProgressWindow> GuiRunHost::CreateProgressWindow() {
    auto window = std::make_unique<CProgressDlg>(mMainWindow);
    // The caller owns the window; the host keeps just a pointer to it, taken before ownership
    // passes on with the return.
    mRunWindow = window.get();
    return window;
}

std::unique_ptr<DebuggerWindow> GuiRunHost::CreateDebuggerWindow(const CVariableStore& variables) {
    auto window =
        std::make_unique<CDebugDlg>(mMainWindow, variables, mOnPaused, mOnToggleBreakpoint);
    mRunWindow = window.get();
    return window;
}

// Blocks the calling thread for 100 ms, so a loop that waits through this call goes round at most
// about ten times a second.
void GuiRunHost::WaitForDebugger() { QThread::msleep(100); }

// Must come before the edit, while the command still has its old pairs; CommandEdited passes them
// on as the "before" state.
void GuiRunHost::CommandEditing(CBaseCmd& cmd) { mPairsBeforeEdit = PairsOf(cmd); }

void GuiRunHost::CommandEdited(CBaseCmd& cmd) {
    // The saved pairs are moved out, so each edit needs its own CommandEditing first.
    if (mOnEdited) mOnEdited(cmd, std::move(mPairsBeforeEdit));
}

bool GuiRunHost::AsksToEndProgram() {
    // Without a run window the main window is not disabled: no messages may
    // be handled, or the tree could be edited meanwhile.
    bool asked = false;
    // qobject_cast gives null for a null pointer or another window type, so without a run window
    // both branches are skipped and nothing is asked.
    if (auto* progress = qobject_cast<CProgressDlg*>(mRunWindow.data())) {
        asked = progress->CheckCancel();
    } else if (auto* debugger = qobject_cast<CDebugDlg*>(mRunWindow.data())) {
        asked = debugger->TakeQuit();
    }
    if (!asked) return false;
    // The request alone does not end the run: any answer but Yes lets it go on.
    return MessageBoxes::Show(DialogParent(), MessageIcon::Question,
                              QObject::tr("End the running program?"),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void GuiRunHost::ShowRunSummary(RunStatus status, std::string_view text, MessageIcon icon) {
    if (!mDryRun) {
        RunHost::ShowRunSummary(status, text, icon);
        return;
    }
    // A dry run shows no summary yet; its text and icon wait for ShowWouldList, and the status is
    // not kept.
    mSummary = ToDisplay(std::string(text));
    mSummaryIcon = icon;
}

void GuiRunHost::RecordWould(std::string_view action, std::string_view /*command*/) {
    std::string line = OneLine(action);
    // Appended before the early return and the change of case, so the list holds the line with its
    // capital even when no status is shown.
    mWouldLines.append(ToDisplay(line));
    auto* progress = qobject_cast<CProgressDlg*>(mRunWindow.data());
    // Where the run shows no labels in the status, it shows no would-line.
    if (progress == nullptr || (mScript != nullptr && !mScript->ShowsStatus())) return;
    // Every action starts with its verb: "Delete file a" is "Would delete file a".
    if (!line.empty()) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a non-ASCII byte can have where char is signed.
        line[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[0])));
    }
    progress->SetStatusText("Would " + line);
}

void GuiRunHost::ShowWouldList() {
    const QString summary =
        mSummary.isEmpty() ? QObject::tr("Dry run: nothing was changed") : mSummary;
    WouldListDlg(summary, mSummaryIcon, mWouldLines, mMainWindow).exec();
}

void GuiRunHost::RaiseWindow() const {
    // An open modal dialog comes first, as it blocks input to the run window behind it.
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr) front = mRunWindow;
    if (front == nullptr) return;
    front->raise();
    front->activateWindow();
}

}  // namespace tarn::editor
