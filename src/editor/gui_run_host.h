// The editor's RunHost: Qt windows for everything a run shows.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>

#include "runtime/run_host.h"

namespace tarn {
class CScript;
}

namespace tarn::editor {

class GuiRunHost : public RunHost {
  public:
    // `mainWindow` owns the run's windows and is disabled while one exists;
    // may be null. `onEdited` hears of each command the debugger's Edit
    // changed, with the pairs it had before.
    using EditedHandler = std::function<void(CBaseCmd&, std::string before)>;
    explicit GuiRunHost(QWidget* mainWindow, EditedHandler onEdited = {})
        : mMainWindow(mainWindow), mOnEdited(std::move(onEdited)) {}

    void ShowMessage(std::string_view text, MessageIcon icon) override;
    MessageAnswer AskMessage(std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override;
    PromptAnswer ShowErrorPrompt(const ErrorPrompt& prompt) override;
    std::unique_ptr<ProgressWindow> CreateProgressWindow() override;
    std::unique_ptr<DebuggerWindow> CreateDebuggerWindow(const CVariableStore& variables) override;
    void WaitForDebugger() override;
    void CommandEditing(CBaseCmd& cmd) override;
    void CommandEdited(CBaseCmd& cmd) override;
    // Cancel in the progress window, or the debugger's Quit, asks "End the
    // running program?".
    bool AsksToEndProgram() override;

    // The script run through this host: its progress settings decide, as
    // for the labels, whether would-lines reach the status. Without one
    // they do.
    void SetScript(const CScript* script) { mScript = script; }
    // A dry run keeps its summary for the list it ends with.
    void SetDryRun(bool dryRun) { mDryRun = dryRun; }
    // What the debugger does with the command of a stop: show it, and
    // toggle its breakpoint.
    using CommandHandler = std::function<void(CBaseCmd&)>;
    void SetDebuggerHandlers(CommandHandler onPaused, CommandHandler onToggleBreakpoint) {
        mOnPaused = std::move(onPaused);
        mOnToggleBreakpoint = std::move(onToggleBreakpoint);
    }
    void ShowRunSummary(RunStatus status, std::string_view text, MessageIcon icon) override;
    // Shows each would-line in the progress window's status where the run
    // shows labels there, and keeps it.
    void RecordWould(std::string_view action, std::string_view command) override;
    const QStringList& WouldLines() const { return mWouldLines; }
    // After a dry run: its summary and what it would have done.
    void ShowWouldList();

    // Dialogs a run opens belong to its window while there is one, since the
    // main window is disabled then.
    QWidget* DialogParent() const;
    // Brings what the run shows to the front: the modal box or dialog on
    // screen, else the progress window or the debugger.
    void RaiseWindow() const;

  private:
    QPointer<QWidget> mMainWindow;
    QPointer<QWidget> mRunWindow;
    const CScript* mScript = nullptr;
    EditedHandler mOnEdited;
    CommandHandler mOnPaused;
    CommandHandler mOnToggleBreakpoint;
    std::string mPairsBeforeEdit;
    bool mDryRun = false;
    QStringList mWouldLines;
    QString mSummary;  // empty when the script shows none
    MessageIcon mSummaryIcon = MessageIcon::Information;
};

}  // namespace tarn::editor
