// The editor's RunHost: Qt windows for everything a run shows.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "runtime/run_host.h"

namespace tarn::editor {

class GuiRunHost : public RunHost {
  public:
    // `mainWindow` owns the run's windows and is disabled while one exists;
    // may be null. `onEdited` hears of each command the debugger's Edit
    // changed.
    explicit GuiRunHost(QWidget* mainWindow, std::function<void(CBaseCmd&)> onEdited = {})
        : mMainWindow(mainWindow), mOnEdited(std::move(onEdited)) {}

    void ShowMessage(std::string_view text, MessageIcon icon) override;
    MessageAnswer AskMessage(std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override;
    PromptAnswer ShowErrorPrompt(const ErrorPrompt& prompt) override;
    std::unique_ptr<ProgressWindow> CreateProgressWindow() override;
    std::unique_ptr<DebuggerWindow> CreateDebuggerWindow(const CVariableStore& variables) override;
    void WaitForDebugger() override;
    void CommandEdited(CBaseCmd& cmd) override;

    // Dialogs a run opens belong to its window while there is one, since the
    // main window is disabled then.
    QWidget* DialogParent() const;
    // Brings what the run shows to the front: the modal box or dialog on
    // screen, else the progress window or the debugger.
    void RaiseWindow() const;

  private:
    QPointer<QWidget> mMainWindow;
    QPointer<QWidget> mRunWindow;
    std::function<void(CBaseCmd&)> mOnEdited;
};

}  // namespace tarn::editor
