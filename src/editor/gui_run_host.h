// The editor's RunHost: Qt windows for everything a run shows.
#pragma once

#include <QPointer>
#include <QWidget>

#include "runtime/run_host.h"

namespace tarn::editor {

class GuiRunHost : public RunHost {
  public:
    // `mainWindow` is disabled while a run's window exists; may be null.
    explicit GuiRunHost(QWidget* mainWindow) : mMainWindow(mainWindow) {}

    void ShowMessage(std::string_view text, MessageIcon icon) override;
    MessageAnswer AskMessage(std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override;
    PromptAnswer ShowErrorPrompt(const ErrorPrompt& prompt) override;
    std::unique_ptr<ProgressWindow> CreateProgressWindow() override;
    std::unique_ptr<DebuggerWindow> CreateDebuggerWindow(const CVariableStore& variables) override;
    void WaitForDebugger() override;

  private:
    // Dialogs a run opens belong to its window while there is one, since the
    // main window is disabled then.
    QWidget* DialogParent() const;

    QPointer<QWidget> mMainWindow;
    QPointer<QWidget> mRunWindow;
};

}  // namespace tarn::editor
